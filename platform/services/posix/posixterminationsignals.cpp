#include "terminationsignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> caughtSignals{SIGINT, SIGTERM, SIGHUP};

// The one thing a signal handler may touch: the write end of the pipe, -1 while none is installed.
// A lock-free atomic int is safe to read there.
std::atomic<int> signalPipeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void writeSignalToPipe(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = signalPipeWriteEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a signal that will end the program; this one may be lost.
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// nohup starts a program with SIGHUP ignored so that it outlives its terminal, and a shell without
// job control (a script's `labwork &`) starts it with SIGINT ignored so that the Ctrl+C meant for the
// script leaves it running; those choices stand. SIGTERM, which a session's end or a service manager
// sends, is caught whatever was inherited.
bool keptIgnored(int signalNumber)
{
    struct sigaction current
    {
    };
    return (signalNumber == SIGHUP || signalNumber == SIGINT) && sigaction(signalNumber, nullptr, &current) == 0 &&
           current.sa_handler == SIG_IGN;
}

} // namespace

struct TerminationSignals::Handlers
{
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, caughtSignals.size()> previous{};
    std::array<bool, caughtSignals.size()> caught{};
    QSocketNotifier *notifier = nullptr;
    bool installed = false;
    int first = 0;
};

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent), handlers_(std::make_unique<Handlers>())
{
    Handlers &h = *handlers_;
    if (signalPipeWriteEnd.load() >= 0)
        return;
    if (pipe2(h.pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        h.pipe = {-1, -1};
        return;
    }
    signalPipeWriteEnd.store(h.pipe[1]);

    h.notifier = new QSocketNotifier(h.pipe[0], QSocketNotifier::Read, this);
    connect(h.notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (read(handlers_->pipe[0], &byte, 1) == 1) {
            if (handlers_->first == 0)
                handlers_->first = int(byte);
            emit received(int(byte));
        }
    });

    struct sigaction action
    {
    };
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
        if (keptIgnored(caughtSignals[i]))
            continue;
        h.caught[i] = sigaction(caughtSignals[i], &action, &h.previous[i]) == 0;
    }
    h.installed = true;
}

TerminationSignals::~TerminationSignals()
{
    Handlers &h = *handlers_;
    if (h.installed) {
        for (std::size_t i = 0; i < caughtSignals.size(); ++i) {
            if (h.caught[i])
                sigaction(caughtSignals[i], &h.previous[i], nullptr);
        }
        signalPipeWriteEnd.store(-1);
    }
    // The notifier goes before the descriptor it watches.
    delete h.notifier;
    if (h.pipe[0] >= 0) {
        close(h.pipe[0]);
        close(h.pipe[1]);
    }
}

bool TerminationSignals::installed() const
{
    return handlers_->installed;
}

int TerminationSignals::receivedSignal() const
{
    return handlers_->first;
}

void TerminationSignals::endByReceivedSignal()
{
    const int signalNumber = handlers_->first;
    if (signalNumber == 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}

} // namespace platform
