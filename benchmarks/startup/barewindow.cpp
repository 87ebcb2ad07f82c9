// The yardstick for the program's start-up: a Qt window of the same size, flags and colour as the
// program's main window, with nothing in it. Prints the first-frame marker once its first frame is shown,
// then quits (unless LABWORK_STARTUP_STAY_OPEN is set).

#include "firstframe.h"
#include "phaselog.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int outerWidth = 1600;
constexpr int outerHeight = 800;

} // namespace

int main(int argc, char *argv[])
{
    const startup::PhaseLog phases = startup::PhaseLog::fromEnvironment();
    phases.mark("main");
    QApplication app(argc, argv);
    phases.mark("application");
    QWidget window(nullptr, Qt::Window);
    window.setWindowTitle(QString::fromUtf8("Лабораторные работы, 11класс"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(outerWidth, outerHeight);
    phases.mark("window");

    // Timed from outside, the window stays, as labwork's does, until the harness ends it.
    const bool stayOpen = qEnvironmentVariableIsSet("LABWORK_STARTUP_STAY_OPEN");
    new startup::FirstFrame(window, [&phases, stayOpen] {
        phases.mark("painted");
        startup::announceFirstFrame();
        if (!stayOpen)
            QApplication::quit();
    });
    window.show();
    phases.mark("shown");
    return app.exec();
}
