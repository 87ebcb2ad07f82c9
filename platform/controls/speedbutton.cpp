#include "speedbutton.h"

#include "buttonkeys.h"
#include "focusindicator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>

namespace platform {

SpeedButton::SpeedButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    setFlat(false);
}

void SpeedButton::keyPressEvent(QKeyEvent *event)
{
    if (isModifiedSpaceKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held Enter is one press, as a held Space is: each press of a circuit button starts its slides
    // again.
    if (isEnterKey(*event)) {
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void SpeedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event, and by default handles it as a
    // press, which would start a second click when the button is released.
    event->accept();
}

void SpeedButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusIndicator(painter, rect());
    }
}

} // namespace platform
