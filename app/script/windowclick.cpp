#include "windowclick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace script {
namespace {

QWindow *handleOf(QWidget &window)
{
    window.winId(); // makes sure the native window exists
    return window.windowHandle();
}

// The events go to the native window, as the window system's would: Qt's widget window then picks the
// control under the point, gives a control that takes the focus on a click the focus and keeps the
// release for the control that got the press. They are not spontaneous, so Qt tells no double click from
// them by itself; doubleClickInWindow sends the double click that Qt would make of two near presses.
class WindowMouse
{
public:
    explicit WindowMouse(QWidget &window) : window_(handleOf(window)) {}

    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        const QPointF local(at);
        QMouseEvent event(type, local, local, QPointF(window_->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window_, &event);
    }

private:
    QWindow *window_;
};

} // namespace

void clickInWindow(QWidget &window, QPoint point)
{
    pressAndReleaseInWindow(window, point, point);
}

void pressAndReleaseInWindow(QWidget &window, QPoint pressAt, QPoint releaseAt)
{
    WindowMouse mouse(window);
    mouse.send(QEvent::MouseButtonPress, pressAt, Qt::LeftButton);
    mouse.send(QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
}

void doubleClickInWindow(QWidget &window, QPoint point)
{
    WindowMouse mouse(window);
    mouse.send(QEvent::MouseButtonPress, point, Qt::LeftButton);
    mouse.send(QEvent::MouseButtonRelease, point, Qt::NoButton);
    // The second press within the interval reaches the widgets as a double click alone: Qt's widget
    // window holds back the press that the double click was made of.
    mouse.send(QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    mouse.send(QEvent::MouseButtonRelease, point, Qt::NoButton);
}

} // namespace script
