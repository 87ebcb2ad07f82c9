#include "posixdisplayguardian.h"

#include "displayguardian.h"
#include "displaylayout.h"
#include "displaymode.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

// The guardian is this same program started again, told apart by this variable naming the descriptor
// of the read end of a pipe whose write end only the program holds. The program writes the two sizes
// and the layouts before and as planned into the pipe before it switches, and the layout the switch
// left once it is done; its end, however it comes, closes the write end, and the guardian reads the
// end of the pipe. Being the same binary, the guardian cannot be missing or of another version, and the
// kernel names it (/proc/self/exe) wherever it was installed.
constexpr const char *guardianVariable = "LABWORK_DISPLAY_GUARDIAN_FD";
constexpr int guardianFd = 3;
constexpr const char *recordTag = "labwork-display-guardian";
// The name it shows in ps, top and the system monitor. It holds no "labwork", so that a teacher's
// `pkill -9 labwork` or `killall labwork`, meant to end a stuck program, leaves the one process that
// gives the display back afterwards.
constexpr const char *guardianName = "display-guard";
constexpr std::size_t recordLimit = 128;

// Every monitor's layout before the switch and as planned, each on a line of its own after the sizes;
// the one the switch left follows once it is done.
constexpr const char *savedLayoutTag = "saved";
constexpr const char *plannedLayoutTag = "planned";
constexpr const char *setLayoutTag = "set";
constexpr std::size_t layoutLimit = 16384;

std::string layoutLine(const char *tag, const QByteArray &layout)
{
    return std::string(tag) + ' ' + layout.toStdString() + '\n';
}

std::string record(QSize saved, QSize set, const QByteArray &savedLayout, const QByteArray &plannedLayout)
{
    std::array<char, recordLimit> line{};
    std::snprintf(line.data(), line.size(), "%s %d %d %d %d\n", recordTag, saved.width(), saved.height(),
                  set.width(), set.height());
    return line.data() + layoutLine(savedLayoutTag, savedLayout) +
           layoutLine(plannedLayoutTag, plannedLayout);
}

// A layout line: its tag, a space and the layout; nothing where the line is not that.
std::optional<QByteArray> parseLayout(const std::string &line, const char *tag)
{
    const std::string prefix = std::string(tag) + ' ';
    if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0 || line.back() != '\n')
        return std::nullopt;
    return QByteArray::fromStdString(line.substr(prefix.size(), line.size() - prefix.size() - 1));
}

bool parseRecord(const std::string &line, QSize *saved, QSize *set)
{
    std::array<char, recordLimit> tag{};
    int values[4] = {};
    char end = 0;
    if (std::sscanf(line.c_str(), "%127s %d %d %d %d%c", tag.data(), &values[0], &values[1], &values[2],
                    &values[3], &end) != 6 ||
        std::strcmp(tag.data(), recordTag) != 0 || end != '\n')
        return false;
    *saved = QSize(values[0], values[1]);
    *set = QSize(values[2], values[3]);
    return true;
}

bool writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Whether a line of the guardian's pipe must be there already or is waited for.
enum class RecordWait { AlreadyThere, UntilSent };

// The next line of the pipe, up to its newline; empty where the pipe ends before one, it is longer
// than `limit`, or (AlreadyThere) it is not all there yet. The program writes the whole record of
// what it found and plans before it starts the guardian, so a pipe that makes that reader wait is
// someone else's; only the layout set follows later, once the switch is done.
std::string readRecord(int fd, std::size_t limit = recordLimit, RecordWait wait = RecordWait::AlreadyThere)
{
    std::string line;
    char c = 0;
    while (line.size() < limit) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, wait == RecordWait::UntilSent ? -1 : 0);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled != 1)
            return {};
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        line.push_back(c);
        if (c == '\n')
            return line;
    }
    return {};
}

void waitForEnd(int fd)
{
    std::array<char, 64> buffer{};
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n == 0 || (n < 0 && errno != EINTR))
            return;
    }
}

class SpawnActions
{
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions &) = delete;
    SpawnActions &operator=(const SpawnActions &) = delete;
    posix_spawn_file_actions_t *get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes
{
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes &) = delete;
    SpawnAttributes &operator=(const SpawnAttributes &) = delete;
    posix_spawnattr_t *get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

class PosixDisplayGuardian : public DisplayGuardian
{
public:
    PosixDisplayGuardian() = default;
    ~PosixDisplayGuardian() override
    {
        // The guardian sees the end now: the program has given the display back or never will.
        stopWatching();
        if (writeEnd_ >= 0)
            close(writeEnd_);
    }
    PosixDisplayGuardian(const PosixDisplayGuardian &) = delete;
    PosixDisplayGuardian &operator=(const PosixDisplayGuardian &) = delete;

    bool guard(QSize saved, QSize set, const QByteArray &savedLayout,
               const QByteArray &plannedLayout) override
    {
        if (writeEnd_ >= 0)
            return true;
        record_ = record(saved, set, savedLayout, plannedLayout);
        return start();
    }

    void switched(const QByteArray &setLayout) override
    {
        const std::string line = layoutLine(setLayoutTag, setLayout);
        // Kept with the rest, for a guardian started again later.
        record_ += line;
        if (writeEnd_ >= 0)
            writeAll(writeEnd_, line);
    }

private:
    bool start()
    {
        std::array<int, 2> ends{-1, -1};
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            return false;
        // Written before the guardian starts: the pipe holds it however soon the program ends.
        // A pipe holds 64 KiB before a write blocks, far more than the record.
        const pid_t pid = writeAll(ends[1], record_) ? spawn(ends[0]) : -1;
        close(ends[0]);
        if (pid <= 0) {
            close(ends[1]);
            return false;
        }
        writeEnd_ = ends[1];
        watch(pid);
        return true;
    }

    // A guardian that ends while the program runs (killed from a task manager, say) would leave the next
    // crash without one: the program learns of its end and starts another with the same record.
    void watch(pid_t pid)
    {
        pid_ = pid;
        pidFd_ = pidfd_open(pid, 0);
        if (pidFd_ < 0)
            return; // a kernel before 5.3: the guardian is started once, as before
        watcher_ = std::make_unique<QSocketNotifier>(pidFd_, QSocketNotifier::Read);
        QObject::connect(watcher_.get(), &QSocketNotifier::activated, watcher_.get(), [this] { guardianEnded(); });
    }

    void stopWatching()
    {
        watcher_.reset();
        if (pidFd_ >= 0)
            close(pidFd_);
        pidFd_ = -1;
    }

    void guardianEnded()
    {
        // Called from the event loop's dispatch of this very notifier: it is deleted later, not here.
        QSocketNotifier *notifier = watcher_.release();
        notifier->setEnabled(false);
        notifier->deleteLater();
        stopWatching();
        waitpid(pid_, nullptr, 0);
        close(writeEnd_);
        writeEnd_ = -1;
        if (start())
            std::fprintf(stderr, "labwork: the process that gives the display back ended; another one is started\n");
        else
            std::fprintf(stderr, "labwork: the process that gives the display back ended, and no other could be "
                                 "started\n");
    }

    static pid_t spawn(int readEnd)
    {
        SpawnActions actions;
        // The read end as descriptor 3 (a dup2 onto itself clears its close-on-exec flag), nothing
        // else inherited past the standard three, and no terminal input or output.
        posix_spawn_file_actions_adddup2(actions.get(), readEnd, guardianFd);
        posix_spawn_file_actions_addclosefrom_np(actions.get(), guardianFd + 1);
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

        // A session of its own: the terminal's Ctrl+C or hang-up, meant for the program, must not take
        // the guardian with it. Every signal back at its default, none blocked.
        SpawnAttributes attributes;
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(attributes.get(), &none);
        posix_spawnattr_setsigdefault(attributes.get(), &all);
        posix_spawnattr_setflags(attributes.get(),
                                 POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        // Appended in place: GCC 12 takes the temporaries of `a + "=" + b`, inlined at -O2, for a copy
        // past their end (-Warray-bounds, a false alarm) wherever <string> comes in precompiled.
        std::string marker = guardianVariable;
        marker += '=';
        marker += std::to_string(guardianFd);
        std::vector<char *> environment;
        const std::size_t nameLength = std::strlen(guardianVariable);
        for (char **entry = environ; *entry; ++entry) {
            if (std::strncmp(*entry, guardianVariable, nameLength) != 0 || (*entry)[nameLength] != '=')
                environment.push_back(*entry);
        }
        environment.push_back(const_cast<char *>(marker.c_str()));
        environment.push_back(nullptr);
        std::string name = guardianName;
        char *arguments[] = {name.data(), nullptr};

        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", actions.get(), attributes.get(), arguments, environment.data()) != 0)
            return -1;
        return pid;
    }

    std::string record_;
    int writeEnd_ = -1;
    pid_t pid_ = -1;
    int pidFd_ = -1;
    std::unique_ptr<QSocketNotifier> watcher_;
};

} // namespace

std::unique_ptr<DisplayGuardian> createPosixDisplayGuardian()
{
    return std::make_unique<PosixDisplayGuardian>();
}

std::optional<int> servePosixDisplayGuardian(const std::function<std::unique_ptr<DisplayMode>()> &openDisplay)
{
    const char *value = std::getenv(guardianVariable);
    if (!value)
        return std::nullopt;
    const std::string given = value;
    unsetenv(guardianVariable);
    // What only the program's own start of a guardian has: the variable naming descriptor 3, a pipe,
    // and a session of its own. A variable left in an environment by accident, with a descriptor 3 of
    // another kind or a start from a shell, is said and ignored, and the program starts as usual; it
    // must not sit there as a guardian with no window.
    const auto stray = [&given](const char *why) -> std::optional<int> {
        std::fprintf(stderr,
                     "labwork: %s=%s is set, but this is no display guard that labwork started (%s); "
                     "the variable is ignored\n",
                     guardianVariable, given.c_str(), why);
        return std::nullopt;
    };
    struct stat status
    {
    };
    if (given != std::to_string(guardianFd))
        return stray("it names no descriptor but 3");
    if (fstat(guardianFd, &status) != 0 || !S_ISFIFO(status.st_mode))
        return stray("descriptor 3 is no pipe");
    if (getsid(0) != getpid())
        return stray("it has no session of its own");
    // Started as the program starts its guardian, but without the whole record waiting in the pipe:
    // something else started it, or the program went wrong. Either way this is not the place for a
    // second window; say so and end.
    const auto unrecorded = [](const char *what) {
        std::fprintf(stderr, "labwork: the display guard found no record of %s in its pipe; it ends\n", what);
        return 2;
    };
    QSize saved;
    QSize set;
    if (!parseRecord(readRecord(guardianFd), &saved, &set))
        return unrecorded("the display's sizes");
    const std::optional<QByteArray> savedLayout = parseLayout(readRecord(guardianFd, layoutLimit), savedLayoutTag);
    const std::optional<QByteArray> plannedLayout =
        parseLayout(readRecord(guardianFd, layoutLimit), plannedLayoutTag);
    if (!savedLayout || !plannedLayout)
        return unrecorded("the monitors' layout");

    // Named in ps and top for what it does; the kernel would call it "exe".
    prctl(PR_SET_NAME, guardianName);
    // Sent once the switch is done, and so waited for; missing where the program ended during the
    // switch: then the plan stands for what it set.
    const std::optional<QByteArray> setLayout =
        parseLayout(readRecord(guardianFd, layoutLimit, RecordWait::UntilSent), setLayoutTag);
    waitForEnd(guardianFd);
    close(guardianFd);

    const std::unique_ptr<DisplayMode> display = openDisplay();
    if (!display)
        return 0;
    // Every monitor must still stand as the program set it, or on the way between that and as it
    // found them (the program ended in the middle of a switch, or of giving it back): a mode or a place
    // that someone else chose meanwhile is left alone.
    if (!shouldGiveBackLayout(*savedLayout, setLayout.value_or(*plannedLayout), display->layout()))
        return 0;
    display->restoreLayout(*savedLayout);
    if (display->layout() == *savedLayout)
        std::fprintf(
            stderr,
            "labwork: the program ended without giving the display back its size; %dx%d is set again\n",
            saved.width(), saved.height());
    else
        std::fprintf(
            stderr,
            "labwork: the program ended without giving the display back its size, and %dx%d cannot be "
            "set again\n",
            saved.width(), saved.height());
    return 0;
}

} // namespace platform
