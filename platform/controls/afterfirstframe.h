#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace platform {

// Runs a task once, as soon as the window's first frame is on the screen: what the first frame does not
// show waits until then, so that the pupil sees the window sooner. Made a child of the window; it goes
// once the task has run.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget &window, std::function<void()> task);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    std::function<void()> task_;
};

} // namespace platform
