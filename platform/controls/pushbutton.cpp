/*
 * Makes Enter press a QPushButton as well and paints the focus indicator last, over the style's
 * drawing. Keys not dealt with here go on to QPushButton.
 */
#include "pushbutton.h"

#include "buttonkeys.h"
#include "focusindicator.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

PushButton::PushButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // QWidget's handler is called directly, passing over QPushButton's, which would take the Space
    // as a press.
    if (isModifiedSpaceKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (isEnterKey(*event)) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusIndicator(painter, rect());
    }
}

} // namespace platform
