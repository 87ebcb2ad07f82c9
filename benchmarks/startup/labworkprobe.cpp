// The program's own start-up, step for step as its entry does it, except that the display mode is left
// alone: prints the first-frame marker once the main window's first frame is shown, then closes as the
// program does, through the message pump.

#include "firstframe.h"
#include "phaselog.h"

#include "assets/pictureset.h"
#include "platform/displaymode.h"
#include "platform/messagepump.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    const startup::PhaseLog phases = startup::PhaseLog::fromEnvironment();
    phases.mark("main");
    QApplication app(argc, argv);
    phases.mark("application");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/labwork.png")));

    QString error;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadEmbedded(&error);
    if (!pictures) {
        std::fprintf(stderr, "labwork-startup-probe: a picture of the program cannot be read: %s\n",
                     qPrintable(error));
        return 1;
    }
    phases.mark("pictures");

    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    ui::TmainForm mainForm(pump, display, *pictures);
    phases.mark("window");
    new startup::FirstFrame(mainForm, [&pump, &phases] {
        phases.mark("painted");
        startup::announceFirstFrame();
        pump.Terminate();
    });
    mainForm.show();
    phases.mark("shown");
    pump.Run();
    return 0;
}
