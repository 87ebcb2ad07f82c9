// labwork: the laboratory work "series and parallel connection of conductors" for grade 11.

#include "displaycheck.h"

#include "assets/pictureset.h"
#include "platform/displaymode.h"
#include "platform/messagepump.h"
#include "platform/terminationsignals.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <future>

int main(int argc, char *argv[])
{
    if (const std::optional<QString> problem = app::displayProblem(qEnvironmentVariable("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        return 1;
    }

    // The GIFs, nearly all of the pictures, decode while Qt connects to the display; the thread is done
    // before the window exists.
    assets::PictureSet pictures;
    QString gifError;
    std::future<bool> gifs = std::async(std::launch::async, [&pictures, &gifError] {
        return pictures.loadEmbedded(assets::PictureSet::Kind::Gif, &gifError);
    });

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/labwork.png")));

    QString error;
    const bool decoded = gifs.get() ? pictures.loadEmbedded(assets::PictureSet::Kind::Jpeg, &error) : false;
    if (!decoded) {
        std::fprintf(stderr, "labwork: a picture of the program cannot be read: %s\n",
                     qPrintable(error.isEmpty() ? gifError : error));
        return 1;
    }

    platform::MessagePump pump;
    // Declared before the window so that it outlives it: a signal during the window's destruction
    // must not cut short the restoring of the display.
    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, &pump,
                     &platform::MessagePump::Terminate);
    std::unique_ptr<platform::DisplayMode> display =
        platform::DisplayMode::forPlatform(QGuiApplication::platformName());
    ui::TmainForm mainForm(pump, *display, pictures);
    mainForm.show();
    pump.Run();
    return 0;
}
