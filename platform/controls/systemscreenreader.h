#pragma once

class QRect;
class QWidget;

// The part of screenreaderevents.h that each system does its own way: atspi/ on Linux, where Qt 6.4's
// AT-SPI bridge leaves out what Orca needs, wasm/ in a browser, where Qt has no bridge and the page is
// told, qt/ elsewhere, where Qt's own events say it all.
namespace platform::systemscreenreader {

// The control's "visible" state, beside the "showing" that Qt tells.
void tellVisible(QWidget *control, bool visible);
// The page's window has it among its children, at its place.
void tellChildArrived(QWidget *child);
// The control has the focus now. Qt's bridge tells that itself where Qt has one; a browser has none.
void tellFocus(QWidget *control);
// The control's new name, or description, with its text: the one event a screen reader gets of it
// (Qt's own event for it would be a second one, and on Linux one that Orca cannot speak).
void tellName(QWidget *control);
void tellDescription(QWidget *control);
// Where the screen reader is told that `rect`, in the layout pixels of the desktop that Qt reckons
// `control`'s window in, lies on the screen.
QRect shownRect(const QWidget &control, const QRect &rect);

} // namespace platform::systemscreenreader
