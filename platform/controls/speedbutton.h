#pragma once

#include <QPushButton>

namespace platform {

// A raised button painted on its page. Tab reaches it, a click does not take the focus (clicking it
// leaves the focus where it was); while it has the focus, Space and Enter press it, and it shows the
// focus indicator (focusindicator.h) as the push buttons do.
// A double click is one click: its second press presses nothing.
class SpeedButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The style's look, and the focus indicator over it while the button has the focus.
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace platform
