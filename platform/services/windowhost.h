#pragma once

class QWidget;

namespace platform {

class MessagePump;

// Where the main window lives. On a desktop it is the program's own window and the program ends when it
// closes. In a browser it is drawn on a canvas of a web page: the page sets the scale the window is shown
// at, the animations are paced by the browser's own frame clock, and when the work ends the page says so
// and offers to start again, since a page cannot close its tab.
namespace windowhost {

// Called before the application object exists.
void prepareApplication();

// Called once the application object exists, before any window is made.
void applicationReady();

// Called once the main window exists, before it is first shown.
void adoptWindow(QWidget &window, MessagePump &pump);

// Runs the program's message loop until the work ends (MessagePump::Terminate). On a desktop it returns
// then; in a browser the page keeps the program, so the window is closed, the page told, and this never
// returns.
void run(QWidget &window, MessagePump &pump);

} // namespace windowhost
} // namespace platform
