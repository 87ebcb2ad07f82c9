#pragma once

#include <QPushButton>

namespace platform {

// A push button that takes the keyboard focus; Space and Enter press it while it has the focus, and
// it shows the focus indicator (focusindicator.h) then.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The style's look, and the focus indicator over it while the button has the focus.
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
