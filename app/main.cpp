// labwork: the laboratory work "series and parallel connection of conductors" for grade 11.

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
        std::fprintf(stderr, "labwork: a picture of the program cannot be read: %s\n", qPrintable(error));
        return 1;
    }

    platform::MessagePump pump;
    std::unique_ptr<platform::DisplayMode> display = platform::DisplayMode::forPlatform(QGuiApplication::platformName());
    ui::TmainForm mainForm(pump, *display, *pictures);
    mainForm.show();
    pump.Run();
    return 0;
}
