#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

// News for a pupil who listens to a screen reader, told by the control that has the focus: its
// accessible description takes the news, which a screen reader speaks at once for the focused
// control without the pupil moving, and is cleared when the focus leaves it, so that old news is
// not read again later. News that come together are told as one (a later message would cut the
// earlier short in the speech), at the next round of the event loop once nothing holds them back.
class SpokenNews : public QObject
{
    Q_OBJECT
public:
    explicit SpokenNews(QObject *parent);

    // A control that tells news while it has the focus; news while none of them has it are dropped.
    void watch(QWidget *control);
    void tell(const QString &news);
    // While this says so (an animation under way), news wait; schedule() looks again.
    void setHeldBack(std::function<bool()> heldBack) { heldBack_ = std::move(heldBack); }
    void schedule();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellPending();

    std::vector<QWidget *> controls_;
    QStringList pending_;
    std::function<bool()> heldBack_;
    bool scheduled_ = false;
};

} // namespace platform
