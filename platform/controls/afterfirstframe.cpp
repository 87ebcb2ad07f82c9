#include "afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

AfterFirstFrame::AfterFirstFrame(QWidget &window, std::function<void()> task)
    : QObject(&window), window_(window), task_(std::move(task))
{
    window_.installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        // The window's paint event comes first in the repaint that paints its controls and puts the frame
        // on the screen; a zero timer runs once that repaint has returned.
        QTimer::singleShot(0, this, [this] {
            task_();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
