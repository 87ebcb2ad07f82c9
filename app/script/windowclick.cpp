#include "windowclick.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace script {
namespace {

QWindow *handleOf(QWidget &window)
{
    window.winId(); // makes sure the native window exists
    return window.windowHandle();
}

// Qt Test keeps the time of its events. A press comes this long after the event before it, so that
// it never makes a double click with an earlier press, not even with the press of a click whose
// handler is still running (the time moves on only once a release has been handled).
int pauseBeforePress()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}

} // namespace

void clickInWindow(QWidget &window, QPoint point)
{
    pressAndReleaseInWindow(window, point, point);
}

void pressAndReleaseInWindow(QWidget &window, QPoint pressAt, QPoint releaseAt)
{
    QWindow *handle = handleOf(window);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, pressAt, pauseBeforePress());
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, releaseAt);
}

void doubleClickInWindow(QWidget &window, QPoint point)
{
    QTest::mouseDClick(handleOf(window), Qt::LeftButton, Qt::NoModifier, point, pauseBeforePress());
}

} // namespace script
