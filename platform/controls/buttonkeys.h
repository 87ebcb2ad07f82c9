#pragma once

class QKeyEvent;

namespace platform {

// Enter or Return, the numeric keypad's too, with no other modifier: outside a dialog Qt presses a
// focused button on Space only, and our buttons take Enter as well.
bool isEnterKey(const QKeyEvent &event);

// Space with no modifier.
bool isSpaceKey(const QKeyEvent &event);

// Space with a modifier (Ctrl+Space, Alt+Space: a desktop's or a screen reader's shortcuts), which Qt's
// buttons would take for a press: the buttons pass it on instead.
bool isModifiedSpaceKey(const QKeyEvent &event);

} // namespace platform
