#pragma once

#include <QPushButton>

namespace platform {

// A raised button painted on its page that never takes the keyboard focus, so clicking it leaves the
// focus where it was.
// A double click is one click: its second press presses nothing.
class SpeedButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace platform
