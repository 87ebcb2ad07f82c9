#include "speedbutton.h"

#include <QMouseEvent>

namespace platform {

SpeedButton::SpeedButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setFlat(false);
}

void SpeedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click as this event, and by default handles it as a
    // press, which would start a second click when the button is released.
    event->accept();
}

} // namespace platform
