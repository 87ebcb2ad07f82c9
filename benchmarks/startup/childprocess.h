#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace startup {

// A program run by the harness, its stdout on a pipe the harness reads. It is killed, with its process
// group, when this object goes, and also if the harness itself dies, so nothing outlives a run.
class ChildProcess
{
public:
    using Clock = std::chrono::steady_clock;

    struct Exit
    {
        int status = 0; // as wait4 gives it
        rusage usage{};
    };

    // `environment` holds NAME=VALUE entries that replace or add to the harness's own. The child's
    // stderr is the harness's when `showErrors`, otherwise /dev/null. Throws std::system_error when
    // no process can be made; a program that cannot be executed exits with status 127. Non-empty
    // `cores` hold the child (and what it starts) to those cores.
    ChildProcess(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                 bool showErrors, const std::vector<int> &cores = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The moment just before the process was made.
    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }

    // The next line of the child's stdout, without its newline, and the moment it was read; nothing
    // when the deadline passes or the child closes its stdout first.
    struct Line
    {
        std::string text;
        Clock::time_point at;
    };
    std::optional<Line> readLine(Clock::time_point deadline);

    // Waits for the child to end; nothing when the deadline passes first (the child then still runs).
    std::optional<Exit> wait(Clock::time_point deadline);

    // Asks the child to end (SIGTERM); SIGKILL once `grace` has passed; always reaps it.
    Exit stop(std::chrono::milliseconds grace);

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string pending_;
    Clock::time_point started_;
    std::optional<Exit> exit_;
};

// A readable account of a wait4 status ("exit status 1", "killed by signal 9").
std::string describeStatus(int status);

} // namespace startup
