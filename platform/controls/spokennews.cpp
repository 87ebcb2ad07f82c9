// How news reach a screen reader through the focused control, knowing nothing of what they say. The
// bench's words are composed in bench/spokenstate.cpp, and the task page (ui/taskpagenames.cpp)
// decides which control tells what, and when.
#include "spokennews.h"

#include "screenreaderevents.h"
#include "systemscreenreader.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {

SpokenNews::SpokenNews(QObject *parent) : QObject(parent) {}

void SpokenNews::watch(QWidget *control)
{
    controls_.push_back(control);
    control->installEventFilter(this);
}

void SpokenNews::tell(const QString &news)
{
    pending_.append(news);
    schedule();
}

void SpokenNews::schedule()
{
    if (scheduled_ || pending_.isEmpty())
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &SpokenNews::tellPending);
}

void SpokenNews::tellPending()
{
    scheduled_ = false;
    if (heldBack_ && heldBack_())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (std::find(controls_.begin(), controls_.end(), focus) != controls_.end())
        setSpokenDescription(focus, pending_.join(QStringLiteral(", ")));
    pending_.clear();
}

bool SpokenNews::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        systemscreenreader::tellFocus(static_cast<QWidget *>(watched));
    if (event->type() == QEvent::FocusOut)
        setSpokenDescription(static_cast<QWidget *>(watched), QString());
    return QObject::eventFilter(watched, event);
}

} // namespace platform
