#include "pushbutton.h"

#include <QKeyEvent>

namespace platform {

PushButton::PushButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // Outside a dialog Qt presses a focused button on Space only; Enter presses it here too.
    // The Enter of the numeric keypad comes with the keypad modifier; it presses the button all the same.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
