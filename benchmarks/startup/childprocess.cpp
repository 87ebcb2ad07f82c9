/*
 * Launches a program with fork and execve, its stdout on a pipe, and then follows it to its end.
 * readLine takes text off the pipe through a buffer kept between calls, wait polls for the end,
 * and stop signals the child's process group and reaps it. Once the child is reaped, exit_ holds
 * the result, and both wait and stop answer from it without touching the pid again.
 */
#include "childprocess.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace startup {
namespace {

// Inherited entries whose name is overridden are dropped before the overrides are appended: with
// PATH=/a inherited and PATH=/b given, the child gets only PATH=/b.
std::vector<std::string> mergedEnvironment(const std::vector<std::string> &overrides)
{
    std::vector<std::string> merged;
    for (char **entry = environ; *entry; ++entry) {
        const std::string current(*entry);
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string &override : overrides)
            replaced = replaced || override.substr(0, override.find('=')) == name;
        if (!replaced)
            merged.push_back(current);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The result points into the strings' own storage, so they must outlive it unchanged; execve needs
// the closing null pointer.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

[[noreturn]] void execChild(int stdoutWrite, int stderrTarget, pid_t parent, const cpu_set_t *cores,
                            char *const *argv, char *const *envp)
{
    // Only async-signal-safe calls between fork and exec. A process group of its own, so that stopping
    // the child also stops whatever it started.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid reveals that.
    if (::getppid() != parent)
        ::_exit(127);
    if (cores && ::sched_setaffinity(0, sizeof *cores, cores) != 0)
        ::_exit(127);
    ::dup2(stdoutWrite, STDOUT_FILENO);
    if (stderrTarget >= 0)
        ::dup2(stderrTarget, STDERR_FILENO);
    ::execve(argv[0], argv, envp);
    const char message[] = "labwork-startup-benchmark: cannot execute a measured program\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(127);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &arguments,
                           const std::vector<std::string> &environment, bool showErrors,
                           const std::vector<int> &cores)
{
    cpu_set_t coreSet;
    CPU_ZERO(&coreSet);
    for (int core : cores)
        CPU_SET(core, &coreSet);
    // Built before the fork, because allocating memory is not async-signal-safe in the child.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environmentCopy = mergedEnvironment(environment);
    std::vector<char *> argv = pointers(argumentCopy);
    std::vector<char *> envp = pointers(environmentCopy);

    // Close-on-exec keeps the original descriptors out of the program; the copies dup2 makes lack
    // the flag and stay open.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const int devNull = showErrors ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t parent = ::getpid();

    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0)
        execChild(fds[1], devNull, parent, cores.empty() ? nullptr : &coreSet, argv.data(), envp.data());
    // Saved first, since the closes may change errno. The parent's write end must go, or its reads
    // would never meet end of file.
    const int forkError = errno;
    ::close(fds[1]);
    if (devNull >= 0)
        ::close(devNull);
    // The destructor does not run when a constructor throws, so the read end is closed here.
    if (pid_ < 0) {
        ::close(fds[0]);
        throw std::system_error(forkError, std::generic_category(), "fork");
    }
    // Also here, so that the group exists before any signal is sent to it.
    ::setpgid(pid_, pid_);
    stdout_ = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (!exit_)
        stop(std::chrono::milliseconds(0));
    if (stdout_ >= 0)
        ::close(stdout_);
}

// One read may bring several lines: after "a\nb\nc" this call returns "a", the next returns "b"
// without reading, and "c" waits for its newline.
std::optional<ChildProcess::Line> ChildProcess::readLine(Clock::time_point deadline)
{
    for (;;) {
        if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
            Line line{pending_.substr(0, newline), Clock::now()};
            pending_.erase(0, newline + 1);
            return line;
        }
        // Rounded up, so that 0.3 ms left still polls for 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || stdout_ < 0)
            return std::nullopt;
        pollfd poller{stdout_, POLLIN, 0};
        const int ready = ::poll(&poller, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[256];
        const ssize_t got = ::read(stdout_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file or a read error; the -1 makes later calls return at once and keeps the
        // destructor from closing the descriptor twice.
        if (got <= 0) {
            ::close(stdout_);
            stdout_ = -1;
            return std::nullopt;
        }
        pending_.append(buffer, size_t(got));
    }
}

std::optional<ChildProcess::Exit> ChildProcess::wait(Clock::time_point deadline)
{
    if (exit_)
        return exit_;
    // wait4 has no timeout; the ends waited for here are not timed, so polling each millisecond is fine.
    for (;;) {
        Exit result;
        const pid_t got = ::wait4(pid_, &result.status, WNOHANG, &result.usage);
        if (got == pid_) {
            exit_ = result;
            return exit_;
        }
        // Nothing can be reaped, so a default Exit is recorded, which also ends the polling.
        if (got < 0 && errno != EINTR) {
            exit_ = Exit{};
            return exit_;
        }
        // Checked after wait4, so even a deadline already past gets one look at the child.
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ChildProcess::Exit ChildProcess::stop(std::chrono::milliseconds grace)
{
    if (exit_)
        return *exit_;
    if (grace.count() > 0) {
        ::kill(-pid_, SIGTERM);
        if (auto ended = wait(Clock::now() + grace))
            return *ended;
    }
    ::kill(-pid_, SIGKILL);
    Exit result;
    // May block, as SIGKILL cannot be caught; repeated only when a signal interrupts it.
    while (::wait4(pid_, &result.status, 0, &result.usage) < 0 && errno == EINTR) {
    }
    exit_ = result;
    return result;
}

// On Linux a status of 256 gives "exit status 1", and 9 gives "killed by signal 9" with the
// signal's description.
std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) +
               ")";
    return "status " + std::to_string(status);
}

} // namespace startup
