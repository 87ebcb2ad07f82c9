#include "systemscreenreader.h"

// UI Automation on Windows and the browser's accessibility tree ask the controls themselves whenever
// Qt tells them something changed: Qt's own events tell them all they need.
namespace platform::systemscreenreader {

void tellVisible(QWidget *, bool) {}
void tellChildArrived(QWidget *) {}
void tellName(QWidget *) {}
void tellDescription(QWidget *) {}

} // namespace platform::systemscreenreader
