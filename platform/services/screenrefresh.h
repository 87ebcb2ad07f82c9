#pragma once

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <optional>

class QScreen;
class QWidget;

namespace platform {

class MessagePump;

// Keeps the pump's frame at the refresh period of the screen the window is on: read when the window
// is shown, and again when the window moves to another screen or the screen changes its mode. Made
// after the window, and gone before it.
class ScreenRefresh : public QObject
{
    Q_OBJECT
public:
    ScreenRefresh(QWidget &window, MessagePump &pump);

    // The frame of a screen refreshing `hertz` times a second; nothing for a rate no display has
    // (a platform that does not know it says 0).
    static std::optional<std::chrono::nanoseconds> frameOf(double hertz);

private:
    void followScreen(QScreen *screen);
    void readRefresh();

    MessagePump &pump_;
    QScreen *screen_ = nullptr;
    QMetaObject::Connection rateChanged_;
};

} // namespace platform
