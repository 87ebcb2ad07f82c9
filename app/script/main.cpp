// labwork-script: plays a script of clicks and keys on labwork's real main window, off screen and
// unpaced, and prints what the bench did as JSON Lines. A tool for tests, developers and teachers who
// check an installed program (man labwork-script).
//
//   labwork-script [SCRIPT]     reads the script from SCRIPT, or from standard input without one
//
// A script has at most 100000 lines of at most 4096 bytes each, in UTF-8.
//
// Script lines ('#' at the start of a line or after a space starts a comment):
//   click NAME        a left click at the centre of the named control
//   click X Y         a left click at a point of the window's client area
//   key NAME          Escape, Tab, Backtab, space or Return, to the control with the focus
//   shot FILE.png     a picture of the window's client area
//   at K LINE         LINE sent at the start of the K-th ProcessMessages call after the plain line
//                     before it, nested in the animation that makes that call
// Plain lines are sent when every handler has returned. The trace ends with a "final" line; lines
// that could not be sent (their call never came, or the window had closed) are reported "unsent".
//
// Exit status: 0 done, 1 a file could not be read or written (the trace included) or no font can draw
// the window's texts, 2 a bad script line.

#include "offscreennotices.h"
#include "script.h"
#include "scriptdriver.h"

#include "pictureset.h"
#include "displaymode.h"
#include "messagepump.h"
#include "mainform.h"
#include "systemservices.h"
#include "frameextents.h"
#include "showneeds.h"
#include "utf8text.h"

#include <QGuiApplication>
#include <QApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int exitFileError = 1;
constexpr int exitBadScript = 2;

#ifdef _WIN32
constexpr int openFlags = O_RDONLY | O_BINARY;
#else
constexpr int openFlags = O_RDONLY | O_CLOEXEC;
#endif

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "labwork-script: %s\n", qPrintable(message));
    return status;
}

// A file name as the system gives it, shown as text: bytes that are no UTF-8 are written \xNN, so
// that a name in another encoding still tells which file it was.
QString shownName(const char *name)
{
    const QByteArray bytes(name);
    if (const std::optional<QString> text = platform::strictUtf8(bytes))
        return *text;
    QString shown;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return shown;
}

} // namespace

int main(int argc, char *argv[])
{
    // The window is never shown on a screen: it lives on Qt's offscreen platform, whatever the
    // environment says, and Qt sees no argument but the program's name, so that no -platform (nor
    // -display, -reverse, -stylesheet) given on the command line takes effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    script::dropOffscreenNotices();
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    if (argc > 2)
        return fail(exitBadScript, QStringLiteral("usage: labwork-script [SCRIPT]"));
    // The script is read through its descriptor, never a C stream, whose line reading ends a line at a
    // NUL byte; a file is opened by the bytes of its name, which need not be text in the locale's
    // encoding.
    QFile file;
    const bool fromStdin = argc < 2;
    const QString source = fromStdin ? QStringLiteral("<stdin>") : shownName(argv[1]);
    const int fd = fromStdin ? STDIN_FILENO : ::open(argv[1], openFlags);
    struct stat status
    {
    };
    // A folder opens on Linux and fails only at its first read, with the system's "Is a directory";
    // on Windows it does not open at all ("Permission denied"). Either way, say it plainly.
    const bool opened = fd >= 0 && fstat(fd, &status) == 0;
    const int openError = errno;
    if ((opened || (!fromStdin && ::stat(argv[1], &status) == 0)) && S_ISDIR(status.st_mode))
        return fail(exitFileError, QStringLiteral("%1: is a folder, not a script").arg(source));
    if (!opened)
        return fail(exitFileError, QStringLiteral("%1: %2").arg(source, QString::fromLocal8Bit(std::strerror(openError))));
    if (!file.open(fd, QIODevice::ReadOnly, fromStdin ? QFileDevice::DontCloseHandle : QFileDevice::AutoCloseHandle))
        return fail(exitFileError, QStringLiteral("%1: %2").arg(source, file.errorString()));

    script::ScriptError error;
    const std::optional<script::Script> parsed = script::readScript(file, &error);
    if (file.error() != QFileDevice::NoError)
        return fail(exitFileError, QStringLiteral("%1: cannot read the script: %2").arg(source, file.errorString()));
    if (!parsed)
        return fail(exitBadScript,
                    QStringLiteral("%1:%2: %3").arg(source).arg(error.line).arg(error.message));

    if (const std::optional<QString> problem = platform::fontsProblem())
        return fail(exitFileError, *problem);

    QString why;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadAllEmbedded(&why);
    if (!pictures)
        return fail(exitFileError, QStringLiteral("a picture of the program cannot be read: %1").arg(why));

    platform::MessagePump pump;
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    platform::UnchangeableDisplayMode display;
    ui::TmainForm mainForm(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
    mainForm.show();

    QFile trace;
    if (!trace.open(stdout, QIODevice::WriteOnly))
        return fail(exitFileError, QStringLiteral("cannot write the standard output"));
    script::ScriptDriver driver(mainForm, pump, trace);
    if (const auto bad = driver.check(*parsed))
        return fail(exitBadScript, QStringLiteral("%1:%2: %3").arg(source).arg(bad->line).arg(bad->message));
    const bool written = driver.run(*parsed, &why);
    // A full disk shows only when the buffered trace is flushed.
    const bool traced = trace.flush() && driver.traceWritten();
    if (!traced)
        return fail(exitFileError, QStringLiteral("cannot write the trace: %1").arg(trace.errorString()));
    if (!written) {
        const script::ScriptError unwritten = driver.unwrittenShot().value_or(script::ScriptError{0, why});
        return fail(exitFileError, QStringLiteral("%1:%2: %3").arg(source).arg(unwritten.line).arg(unwritten.message));
    }
    return 0;
}
