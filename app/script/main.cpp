// labwork-script: plays a script of clicks and keys on labwork's real main window, off screen and
// unpaced, and prints what the bench did as JSON Lines. A tool for tests, developers and teachers who
// check an installed program (man labwork-script).
//
//   labwork-script [SCRIPT]     reads the script from SCRIPT, or from standard input without one
//
// A script has at most 100000 lines of at most 4096 bytes each, in UTF-8.
//
// Script lines ('#' starts a comment):
//   click NAME        a left click at the centre of the named control
//   click X Y         a left click at a point of the window's client area
//   key NAME          Escape, Tab, Backtab, space or Return, to the control with the focus
//   shot FILE.png     a picture of the window's client area
//   at K LINE         LINE sent at the start of the K-th ProcessMessages call after the plain line
//                     before it, nested in the animation that makes that call
// Plain lines are sent when every handler has returned. The trace ends with a "final" line; lines
// that could not be sent (their call never came, or the window had closed) are reported "unsent".
//
// Exit status: 0 done, 1 a file could not be read or written (the trace included), 2 a bad script line.

#include "offscreennotices.h"
#include "script.h"
#include "scriptdriver.h"

#include "pictureset.h"
#include "displaymode.h"
#include "messagepump.h"
#include "mainform.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int exitFileError = 1;
constexpr int exitBadScript = 2;

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "labwork-script: %s\n", qPrintable(message));
    return status;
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

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() > 2)
        return fail(exitBadScript, QStringLiteral("usage: labwork-script [SCRIPT]"));
    QFile file;
    const bool fromStdin = arguments.size() < 2;
    if (fromStdin) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return fail(exitFileError, QStringLiteral("cannot read the standard input"));
    } else {
        file.setFileName(arguments[1]);
        if (!file.open(QIODevice::ReadOnly))
            return fail(exitFileError, QStringLiteral("%1: %2").arg(arguments[1], file.errorString()));
    }
    const QString source = fromStdin ? QStringLiteral("<stdin>") : arguments[1];

    script::ScriptError error;
    const std::optional<script::Script> parsed = script::readScript(file, &error);
    if (!parsed)
        return fail(exitBadScript,
                    QStringLiteral("%1:%2: %3").arg(source).arg(error.line).arg(error.message));

    QString why;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadAllEmbedded(&why);
    if (!pictures)
        return fail(exitFileError, QStringLiteral("a picture of the program cannot be read: %1").arg(why));

    platform::MessagePump pump;
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    platform::UnchangeableDisplayMode display;
    ui::TmainForm mainForm(pump, display, *pictures);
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
    if (!written)
        return fail(exitFileError, why);
    return 0;
}
