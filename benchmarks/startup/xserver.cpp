#include "xserver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace startup {
namespace {

constexpr std::chrono::seconds readyTimeout{10};


std::string coreList(const std::vector<int> &cores)
{
    std::string list;
    for (int core : cores)
        list += (list.empty() ? "" : ",") + std::to_string(core);
    return list;
}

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

XServer::XServer(std::unique_ptr<ChildProcess> process, std::string display, std::string description,
                 std::string folder)
    : process_(std::move(process)), display_(std::move(display)), description_(std::move(description)),
      folder_(std::move(folder))
{
}

XServer::~XServer()
{
    // SIGTERM rather than SIGKILL, so that the server removes its lock file and socket.
    if (process_)
        process_->stop(std::chrono::seconds(5));
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::optional<XServer> XServer::start(Kind kind, int first, int last, const std::vector<int> &cores,
                                      std::string *error)
{
    const bool xorg = kind == Kind::XorgDummy;
    const std::optional<std::string> server = findOnPath(xorg ? "Xorg" : "Xvfb");
    if (!server) {
        *error = std::string(xorg ? "Xorg" : "Xvfb") + " is not on PATH";
        return std::nullopt;
    }
    std::string folder;
    if (xorg) {
        if (::geteuid() != 0) {
            *error = "Xorg with a configuration of the harness's own needs root";
            return std::nullopt;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "labwork-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            *error = "no temporary folder for Xorg's configuration";
            return std::nullopt;
        }
        folder = pattern;
        // The server's configuration is the one file the outside check starts its Xorg from too.
        std::ifstream configuration(LABWORK_STARTUP_XORG_CONF);
        if (!configuration || !(std::ofstream(folder + "/xorg.conf") << configuration.rdbuf())) {
            *error = "could not read " LABWORK_STARTUP_XORG_CONF;
            return std::nullopt;
        }
    }
    std::string reasons;
    for (int number = first; number <= last; ++number) {
        const std::string display = ":" + std::to_string(number);
        // -displayfd writes the display number once the server takes connections; a display already
        // in use makes the server exit instead, and the next one is tried. -noreset: between two runs
        // no client is left, and a server resetting then would refuse the next one for a moment.
        std::vector<std::string> arguments{*server, display, "-noreset", "-nolisten", "tcp", "-displayfd", "1"};
        if (xorg) {
            arguments.insert(arguments.end(),
                             {"-config", folder + "/xorg.conf", "-logfile", folder + "/xorg.log"});
        } else {
            arguments.insert(arguments.end(), {"-screen", "0", "1600x900x24"});
        }
        auto process = std::make_unique<ChildProcess>(arguments, std::vector<std::string>{}, false, cores);
        const auto line = process->readLine(ChildProcess::Clock::now() + readyTimeout);
        if (line && line->text == std::to_string(number)) {
            std::string description = xorg ? "Xorg " + display + " (dummy driver, 1600x900 at 60 Hz)"
                                           : "Xvfb " + display + " (1600x900x24)";
            if (!cores.empty())
                description += ", on core(s) " + coreList(cores);
            return XServer(std::move(process), display, description, folder);
        }
        const ChildProcess::Exit ended = process->stop(std::chrono::milliseconds(500));
        reasons += " " + display + ": " + (line ? "unexpected answer" : describeStatus(ended.status)) + ";";
    }
    *error = "no display of :" + std::to_string(first) + " to :" + std::to_string(last) + " could be had (" +
             reasons.substr(1, reasons.size() - 2) + ")" + (xorg ? "; Xorg's log: " + folder + "/xorg.log" : "");
    // The log is kept for the reason.
    return std::nullopt;
}

} // namespace startup
