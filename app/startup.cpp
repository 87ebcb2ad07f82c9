#include "startup.h"
#include "besidestartup.h"

#include "devicepixels.h"
#include "displaycheck.h"
#include "picturecheck.h"
#include "picturedecoding.h"
#include "platformchoice.h"

#include "applicationicon.h"
#include "accessiblefactory.h"
#include "afterfirstframe.h"
#include "displayguardian.h"
#include "displaymode.h"
#include "fontcatalogue.h"
#include "frameclock.h"
#include "frameextents.h"
#include "guardeddisplaymode.h"
#include "messagepump.h"
#include "sessionbus.h"
#include "screenrefresh.h"
#include "sessionend.h"
#include "showneeds.h"
#include "singleinstance.h"
#include "systemservices.h"
#include "taskbarentry.h"
#include "terminationsignals.h"
#include "textrendering.h"
#include "windowhost.h"
#include "windowloss.h"
#include "mainform.h"

#include <QApplication>

#include <cstdio>
#include <future>
#include <memory>
#include <string>

namespace app {

int runLabwork(const char *programName, const StartupOptions &options)
{
    const auto reached = [&options](const char *step) {
        if (options.stepReached)
            options.stepReached(step);
    };

    const QString requestedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString chosenPlatform = chooseQtPlatform();
    if (const std::optional<QString> problem = displayProblem(chosenPlatform)) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        return 1;
    }

    keepDevicePixels();
    platform::neverStartASessionBus();
    platform::windowhost::prepareApplication();
    PictureDecoding decoding;
    // Started after the pictures' thread, which is the first: the start-up test forces its race.
    const platform::FontCatalogueReading fontCatalogue;

    // Qt reads options of its own from the command line (-display, -platform, -reverse, -stylesheet
    // and more), which would put the window elsewhere than the display mode it switches, or change its
    // look. The program takes no command line, so Qt is given the program's name alone, and the
    // platform chosen for this session where the user has chosen none.
    std::string name = programName && *programName ? programName : "labwork";
    std::string platformOption = "-platform";
    std::string platformValue = chosenPlatform.toStdString();
    int argc = 1;
    char *argv[] = {name.data(), nullptr, nullptr, nullptr};
    if (requestedPlatform.isEmpty() && !chosenPlatform.isEmpty()) {
        argv[argc++] = platformOption.data();
        argv[argc++] = platformValue.data();
    }
    PlatformStartGuard platformGuard(chosenPlatform);
    platform::chooseTextRendering();
    QApplication application(argc, argv);
    if (!platformGuard.opened())
        return 1;
    reached("application");
    decoding.startJpegs();
    platform::windowhost::applicationReady();
    // Before anything on the display changes, and once the program's own fonts (in a browser) are
    // there: a window that cannot be painted as it is drawn is not shown at all.
    for (const std::optional<QString> &problem :
         {platform::coloursProblem(QGuiApplication::primaryScreen()), platform::fontsProblem()}) {
        if (problem) {
            std::fprintf(stderr, "labwork: %s\n", qPrintable(*problem));
            return 1;
        }
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry's name: a desktop finds the menu entry, its name and its icon for the window by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.labwork.Labwork"));
    platform::installAccessibleControls();

    // Held to the end, so that a start while this one gives the display back still finds it running.
    const std::unique_ptr<platform::SystemServices> services =
        platform::SystemServices::forPlatform(QGuiApplication::platformName());
    // The display mode's own connection to the display is opened while the claim is made and the
    // pictures are finished, all of which mostly wait on the display or on the pictures' thread.
    std::future<std::unique_ptr<platform::DisplayMode>> displayModeMade;
    if (options.switchDisplayMode)
        displayModeMade = std::async(besideStartUp(), [&services] { return services->displayMode(); });
    const std::unique_ptr<platform::SingleInstance> instance = services->singleInstance();
    if (!instance->claim()) {
        instance->raiseRunning();
        return 0;
    }

    QString error;
    if (!decoding.finish(&error)) {
        std::fprintf(stderr, "labwork: a picture of the program cannot be read: %s\n", qPrintable(error));
        return 1;
    }
    reached("pictures");

    platform::MessagePump pump;
    PictureCheck pictureCheck(decoding, pump);
    // Declared before the window so that it outlives it: a signal during the window's destruction
    // must not cut short the restoring of the display.
    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, &pump,
                     &platform::MessagePump::Terminate);
    platform::GuardedDisplayMode display(options.switchDisplayMode
                                             ? displayModeMade.get()
                                             : std::make_unique<platform::UnchangeableDisplayMode>(),
                                         services->displayGuardian());
    // Declared before the window: it owns the window on Windows and must outlive it.
    platform::TaskbarEntry taskbarEntry(platform::applicationTitle(QCoreApplication::applicationFilePath()));
    {
        ui::TmainForm mainForm(pump, display, decoding.pictures(), services->frameExtents(),
                               ui::ScreenFit::ScaleDownToWorkArea, ui::HiddenPages::BuiltAfterFirstFrame);
        taskbarEntry.standFor(mainForm);
        // Windows may end the process as soon as the session's end has been told: the display is given
        // back then and there, not when the window would be destroyed.
        platform::SessionEnd sessionEnd;
        QObject::connect(&sessionEnd, &platform::SessionEnd::ending, [&display, &mainForm] {
            display.setResolution(mainForm.SavedScreenWidth, mainForm.SavedScreenHeight);
        });
        reached("window");
        if (options.windowMade)
            options.windowMade(mainForm, pump);
        platform::windowhost::adoptWindow(mainForm, pump);
        // Neither the icon, which stands for the program on the taskbar and in no frame of the window,
        // nor the pixels of the pictures the first frame does not show are read before it is on the
        // screen.
        new platform::AfterFirstFrame(mainForm, [&pictureCheck] {
            QApplication::setWindowIcon(assets::applicationIcon());
            pictureCheck.start();
        });
        mainForm.show();
        // Each step of an animation is a frame of the display the window is on, on the display's own
        // clock where the system tells its frames.
        platform::ScreenRefresh refresh(mainForm, pump);
        if (std::unique_ptr<platform::FrameClock> clock = services->displayClock(mainForm))
            pump.setClock(std::move(clock));
        reached("shown");
        instance->announceWindow(mainForm.winId());
        const std::unique_ptr<platform::WindowLoss> loss = services->windowLoss(mainForm);
        QObject::connect(loss.get(), &platform::WindowLoss::destroyedFromOutside, &mainForm, &QWidget::close);
        platform::windowhost::run(mainForm, pump);
    }
    // The window is gone and the display back: a signal that ended the program ends the process too.
    terminationSignals.endByReceivedSignal();
    return pictureCheck.failed() ? 1 : 0;
}

} // namespace app
