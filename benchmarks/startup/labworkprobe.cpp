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
#include <future>

int main(int argc, char *argv[])
{
    const startup::PhaseLog phases = startup::PhaseLog::fromEnvironment();
    phases.mark("main");
    assets::PictureSet pictures;
    QString gifError;
    std::future<bool> gifs = std::async(std::launch::async, [&pictures, &gifError] {
        return pictures.loadEmbedded(assets::PictureSet::Kind::Gif, &gifError);
    });
    QApplication app(argc, argv);
    phases.mark("application");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/labwork.png")));

    QString error;
    const bool decoded = gifs.get() ? pictures.loadEmbedded(assets::PictureSet::Kind::Jpeg, &error) : false;
    if (!decoded) {
        std::fprintf(stderr, "labwork-startup-probe: a picture of the program cannot be read: %s\n",
                     qPrintable(error.isEmpty() ? gifError : error));
        return 1;
    }
    phases.mark("pictures");

    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    ui::TmainForm mainForm(pump, display, pictures);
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
