// The program's own start-up, through the function its entry calls, except that the display mode is
// left alone: prints the first-frame marker once the main window's first frame is shown, then closes
// as the program does, through the message pump.

#include "firstframe.h"
#include "phaselog.h"

#include "startup.h"
#include "messagepump.h"
#include "mainform.h"

int main(int argc, char *argv[])
{
    const startup::PhaseLog phases = startup::PhaseLog::fromEnvironment();
    phases.mark("main");
    app::StartupOptions options;
    options.switchDisplayMode = false;
    options.stepReached = [&phases](const char *step) { phases.mark(step); };
    options.windowMade = [&phases](ui::TmainForm &window, platform::MessagePump &pump) {
        new startup::FirstFrame(window, [&pump, &phases] {
            phases.mark("painted");
            startup::announceFirstFrame();
            pump.Terminate();
        });
    };
    return app::runLabwork(argc > 0 ? argv[0] : nullptr, options);
}
