#include "taskbarentry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform {

// The stand-in is a window of Qt's own, so that Qt makes it the main window's owner each time it shows
// that window (an owner set behind Qt's back is taken away then). It is shown, so that the taskbar lists
// it, but takes one transparent pixel; an owned window gets no taskbar button of its own.
struct TaskbarEntry::Native : QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The taskbar's "close window" comes to the stand-in; the main window closes as by its close box.
        if (watched == &standIn && event->type() == QEvent::Close && mainWindow) {
            event->ignore();
            mainWindow->close();
            return true;
        }
        return false;
    }

    QWindow standIn;
    QWidget *mainWindow = nullptr;
};

TaskbarEntry::TaskbarEntry(const QString &title)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    native_ = std::make_unique<Native>();
    QWindow &standIn = native_->standIn;
    standIn.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    standIn.setTitle(title);
    standIn.setGeometry(0, 0, 1, 1);
    standIn.setOpacity(0.0);
    standIn.installEventFilter(native_.get());
}

TaskbarEntry::~TaskbarEntry() = default;

void TaskbarEntry::standFor(QWidget &mainWindow)
{
    if (!native_)
        return;
    native_->mainWindow = &mainWindow;
    native_->standIn.show();
    mainWindow.winId();
    mainWindow.windowHandle()->setTransientParent(&native_->standIn);
    // A click on the taskbar entry activates the stand-in; the main window takes that over.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, native_.get(),
                     [native = native_.get()](QWindow *window) {
                         if (window == &native->standIn && native->mainWindow)
                             native->mainWindow->activateWindow();
                     });
}

} // namespace platform
