#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace startup {

// Tells once when a window's first frame is on the screen: the window's first paint event has been
// handled and the backing store flushed, which Qt does in the same turn of the event loop as the paint.
class FirstFrame : public QObject
{
    Q_OBJECT
public:
    FirstFrame(QWidget &window, std::function<void()> painted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    std::function<void()> painted_;
    bool seen_ = false;
};

// Prints the first-frame marker at once (unbuffered, so the harness's clock is not held up by stdio).
void announceFirstFrame();

} // namespace startup
