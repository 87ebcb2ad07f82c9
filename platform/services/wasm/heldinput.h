#pragma once

namespace platform::heldinput {

// The browser can only show a frame while the program has given control back to it: an animation step
// waits for the next frame suspended (Asyncify), with the handlers that run it still on the stack. The
// browser allows one such suspension at a time, so a click or key that arrives meanwhile must not run
// its handler from the browser's event (its own animation would have to suspend as well). It is held,
// and given to the window through Qt's input path once the step goes on: nested in the running handler,
// as a desktop delivers it in the middle of an animation.

// Starts listening, ahead of Qt's own listeners; called before the application object exists.
void install();

// Suspends until the browser's next animation frame, holding what the pupil does meanwhile.
void waitForFrame();

// Gives the held clicks and keys, in the order they came, to the window under the press or the window
// with the focus.
void deliver();

} // namespace platform::heldinput
