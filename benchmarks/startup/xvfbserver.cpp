#include "xvfbserver.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace startup {
namespace {

constexpr std::chrono::seconds readyTimeout{10};

} // namespace

std::optional<std::string> findOnPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::istringstream directories(path ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

XvfbServer::XvfbServer(std::unique_ptr<ChildProcess> process, std::string display)
    : process_(std::move(process)), display_(std::move(display))
{
}

XvfbServer::~XvfbServer()
{
    // SIGTERM rather than SIGKILL, so that the server removes its lock file and socket.
    if (process_)
        process_->stop(std::chrono::seconds(2));
}

std::optional<XvfbServer> XvfbServer::start(int first, int last, const std::string &screen,
                                            std::string *error)
{
    const std::optional<std::string> xvfb = findOnPath("Xvfb");
    if (!xvfb) {
        *error = "Xvfb is not on PATH";
        return std::nullopt;
    }
    std::string reasons;
    for (int number = first; number <= last; ++number) {
        const std::string display = ":" + std::to_string(number);
        // -displayfd writes the display number once the server takes connections; a display already
        // in use makes Xvfb exit instead, and the next one is tried. -noreset: between two runs no
        // client is left, and a server resetting then would refuse the next one for a moment.
        auto process = std::make_unique<ChildProcess>(
            std::vector<std::string>{*xvfb, display, "-screen", "0", screen, "-noreset", "-nolisten", "tcp",
                                     "-displayfd", "1"},
            std::vector<std::string>{}, false);
        const auto line = process->readLine(ChildProcess::Clock::now() + readyTimeout);
        if (line && line->text == std::to_string(number))
            return XvfbServer(std::move(process), display);
        const ChildProcess::Exit ended = process->stop(std::chrono::milliseconds(500));
        reasons += " " + display + ": " + (line ? "unexpected answer" : describeStatus(ended.status)) + ";";
    }
    *error = "no display of :" + std::to_string(first) + " to :" + std::to_string(last) + " could be had (" +
             reasons.substr(1, reasons.size() - 2) + ")";
    return std::nullopt;
}

} // namespace startup
