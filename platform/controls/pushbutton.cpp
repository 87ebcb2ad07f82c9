#include "pushbutton.h"

#include "buttonkeys.h"

#include <QKeyEvent>

namespace platform {

PushButton::PushButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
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

} // namespace platform
