// The program's own start-up, step for step as its entry does it, except that the display mode is left
// alone: prints the first-frame marker once the main window's first frame is shown, then closes as the
// program does, through the message pump.

#include "firstframe.h"

#include "assets/pictureset.h"
#include "platform/displaymode.h"
#include "platform/messagepump.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/labwork.png")));

    QString error;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadEmbedded(&error);
    if (!pictures) {
        std::fprintf(stderr, "labwork-startup-probe: a picture of the program cannot be read: %s\n",
                     qPrintable(error));
        return 1;
    }

    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    ui::TmainForm mainForm(pump, display, *pictures);
    new startup::FirstFrame(mainForm, [&pump] {
        startup::announceFirstFrame();
        pump.Terminate();
    });
    mainForm.show();
    pump.Run();
    return 0;
}
