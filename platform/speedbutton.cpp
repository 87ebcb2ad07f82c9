/*
 * A push button that starts without focus, auto-default or flat look.
 */
#include "speedbutton.h"

namespace platform {

SpeedButton::SpeedButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setFlat(false);
}

} // namespace platform
