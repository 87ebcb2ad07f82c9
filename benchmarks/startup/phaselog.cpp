/*
 * Reads the environment once, when the log is made; from then on each mark either returns at once
 * or samples the clock and memory and writes one line straight to stdout.
 */
#include "phaselog.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace startup {
namespace {

// A "VmRSS:    1234 kB" figure of /proc/self/status, in KiB; 0 where there is none.
long statusKibibytes(const std::string &status, const std::string &field)
{
    const auto at = status.find(field + ":");
    // strtol skips the blanks after the colon and stops at the one before "kB".
    return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + field.size() + 1, nullptr, 10);
}

} // namespace

PhaseLog PhaseLog::fromEnvironment()
{
    // Only presence counts: an empty value or "0" turns the log on too.
    return PhaseLog(std::getenv("LABWORK_STARTUP_PHASES") != nullptr);
}

void PhaseLog::mark(const char *phase) const
{
    if (!enabled_)
        return;
    // The clock is read first, so that this mark's own reading of the status file does not count
    // towards its moment.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::ifstream file("/proc/self/status");
    const std::string status((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string line =
        std::string(phaseLinePrefix) + phase + " " +
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + " " +
        std::to_string(statusKibibytes(status, "VmRSS")) + " " +
        std::to_string(statusKibibytes(status, "VmHWM")) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

} // namespace startup
