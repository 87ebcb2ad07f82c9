#include "firstframe.h"

#include "firstframemarker.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <string>

#include <unistd.h>

namespace startup {

FirstFrame::FirstFrame(QWidget &window, std::function<void()> painted)
    : QObject(&window), window_(window), painted_(std::move(painted))
{
    window_.installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!seen_ && watched == &window_ && event->type() == QEvent::Paint) {
        seen_ = true;
        window_.removeEventFilter(this);
        // The children are painted and the backing store flushed after the window's own paint event,
        // within the repaint that sent it; a zero timer fires only once that repaint has returned.
        QTimer::singleShot(0, this, [this] { painted_(); });
    }
    return QObject::eventFilter(watched, event);
}

void announceFirstFrame()
{
    const std::string line = std::string(firstFrameMarker) + "\n";
    // A pipe write this short is atomic; a failure leaves the harness to time the child out.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

} // namespace startup
