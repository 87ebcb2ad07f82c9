// Starts a program and sends it a signal the moment the X display tells of the first change of its
// screen (a RandR screen-change event): the moment a program that switches the display is in the
// middle of its switch. Prints the program's end ("signal N" or "exit N").
//
// usage: labwork-signal-on-screen-change SIGNAL_NUMBER PROGRAM [ARGUMENT...]
// Exits 0 once the program has ended after the signal; 3 where it ended before any change of the
// screen; 2 on bad arguments or no display; 4 where no change came within the time limit.

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Long enough for a start on a loaded machine; the test waits on this program, not the other way.
constexpr int timeLimitMs = 60000;
constexpr int pollStepMs = 20;

void printEnd(int status)
{
    if (WIFSIGNALED(status))
        std::printf("signal %d\n", WTERMSIG(status));
    else
        std::printf("exit %d\n", WEXITSTATUS(status));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: labwork-signal-on-screen-change SIGNAL_NUMBER PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    char *end = nullptr;
    const long signalNumber = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || signalNumber <= 0 || signalNumber >= NSIG) {
        std::fprintf(stderr, "labwork-signal-on-screen-change: not a signal number: %s\n", argv[1]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XRRQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "labwork-signal-on-screen-change: no X display with RandR\n");
        return 2;
    }
    // Listening before the program starts, so that no change can come unseen.
    XRRSelectInput(display, DefaultRootWindow(display), RRScreenChangeNotifyMask);
    XSync(display, False);

    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "labwork-signal-on-screen-change: cannot start %s: %s\n", argv[2],
                     std::strerror(errno));
        _exit(127);
    }

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (int waited = 0; waited < timeLimitMs;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + RRScreenChangeNotify)
                continue;
            kill(child, int(signalNumber));
            int status = 0;
            waitpid(child, &status, 0);
            printEnd(status);
            return 0;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr,
                         "labwork-signal-on-screen-change: the program ended before the screen changed: ");
            std::fflush(stdout);
            printEnd(status);
            return 3;
        }
        if (poll(&connection, 1, pollStepMs) == 0)
            waited += pollStepMs;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::fprintf(stderr, "labwork-signal-on-screen-change: no change of the screen within %d ms\n",
                 timeLimitMs);
    return 4;
}
