#pragma once

#include <functional>

namespace platform {
class MessagePump;
}
namespace ui {
class TmainForm;
}

namespace app {

// What a start may do differently from the program's own: the start-up benchmark leaves the display
// mode alone and watches the steps. The program itself runs with the defaults.
struct StartupOptions
{
    // False leaves the display at the size it has (a display service that changes nothing).
    bool switchDisplayMode = true;
    // Called as each step is reached: "application" (Qt's application object made), "pictures"
    // (all decoded), "window" (the main window made), "shown" (asked to show).
    std::function<void(const char *step)> stepReached;
    // Called with the main window once it exists, before it is first shown.
    std::function<void(ui::TmainForm &window, platform::MessagePump &pump)> windowMade;
};

// The whole program, from the start of the process to the end of its window: checks for a display,
// decodes the pictures, opens the main window and runs its message loop until it closes. The program
// takes no command line: `programName` is argv[0], the only argument Qt sees. Returns the exit status.
int runLabwork(const char *programName, const StartupOptions &options = {});

} // namespace app
