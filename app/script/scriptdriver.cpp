/*
 * Plays a script on the live window by cutting it into groups, each led by one plain action, and
 * working through them in order. For a group the `at` actions are armed under absolute call
 * numbers, the plain action is sent, the pending events are handled and the shots are taken. Armed
 * actions are sent from the pump's hook, so they act while the handlers that called
 * ProcessMessages are still running. A script has to pass check before run, because send relies on
 * each named control being there.
 */
#include "scriptdriver.h"

#include "tracewriter.h"
#include "windowclick.h"

#include "messagepump.h"
#include "mainform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace script {
namespace {

struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Turns a script's key name into what a key event needs. A name that matches none of the tests
// ends as Return, so a new key name needs a test of its own here.
KeyStroke keyStroke(const QString &name)
{
    if (name == QLatin1String("Escape"))
        return {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))};
    if (name == QLatin1String("Tab"))
        return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
    if (name == QLatin1String("Backtab"))
        return {Qt::Key_Backtab, Qt::ShiftModifier, QString()};
    if (name == QLatin1String("space"))
        return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
}

// One plain action with the `at` actions that count from it (those before the first plain action
// count from the start, which no call comes between).
struct Group
{
    // Null only in the first group. The pointers lead into the script, which has to outlive the
    // groups.
    const ScriptAction *plain = nullptr;
    std::vector<const ScriptAction *> nested;
    std::vector<const ScriptAction *> shots; // taken once the plain action's handlers have returned
};

std::vector<Group> groupsOf(const Script &script)
{
    // The first group has no plain action: its shots are taken before anything is sent.
    std::vector<Group> groups(1);
    for (const ScriptAction &action : script.actions) {
        if (action.plain()) {
            Group group;
            group.plain = &action;
            if (groups.size() == 1)
                std::swap(group.nested, groups.front().nested);
            groups.push_back(std::move(group));
        } else if (action.at) {
            groups.back().nested.push_back(&action);
        } else {
            groups.back().shots.push_back(&action);
        }
    }
    return groups;
}

} // namespace

ScriptDriver::ScriptDriver(ui::TmainForm &form, platform::MessagePump &pump, QIODevice &trace,
                           QObject *parent)
    : QObject(parent), form_(form), pump_(pump), trace_(new TraceWriter(form, pump, trace, this))
{
    // Stays set for the driver's whole life; outside run armed_ is empty, so a call then finds
    // nothing to send.
    pump_.setProcessMessagesHook([this](int call) { processMessagesCalled(call); });
}

ScriptDriver::~ScriptDriver()
{
    // The hook holds this driver's address, and the pump, which is only referenced, may live on.
    pump_.setProcessMessagesHook({});
}

std::optional<ScriptError> ScriptDriver::check(const Script &script) const
{
    // Starts at (0, 0) and includes its last column and row: with a width of 800, x may be 0 to
    // 799.
    const QRect client = form_.rect();
    for (const ScriptAction &action : script.actions) {
        if (action.kind == ScriptAction::Kind::ClickControl) {
            const QWidget *control = form_.findChild<QWidget *>(action.name);
            if (control == nullptr)
                return ScriptError{action.line,
                                   QStringLiteral("the window has no control named %1").arg(quoted(action.name))};
            // A holder of pictures is never shown: a click at its place would land on whatever lies
            // there, which is not what the line names.
            if (!control->isVisibleTo(&form_))
                return ScriptError{action.line, QStringLiteral("%1 is a hidden control and cannot be clicked")
                                                    .arg(quoted(action.name))};
        }
        if (action.kind == ScriptAction::Kind::ClickPoint && !client.contains(action.point))
            return ScriptError{action.line,
                               QStringLiteral("(%1, %2) lies outside the window's client area, %3 × %4")
                                   .arg(action.point.x())
                                   .arg(action.point.y())
                                   .arg(client.width())
                                   .arg(client.height())};
    }
    return std::nullopt;
}

bool ScriptDriver::run(const Script &script, QString *error)
{
    shotError_.reset();
    std::vector<int> unsent;
    // Events pending from before the script are handled first, so that their effects come ahead of
    // the first action.
    idle();
    for (const Group &group : groupsOf(script)) {
        if (pump_.Terminated()) {
            // The window has closed: nothing after the close can reach it.
            if (group.plain)
                unsent.push_back(group.plain->line);
            for (const ScriptAction *action : group.nested)
                unsent.push_back(action->line);
            for (const ScriptAction *action : group.shots)
                unsent.push_back(action->line);
            continue;
        }
        // Read before the plain action is sent, as its handlers raise the count. After 12 calls,
        // `at 3` is armed under 15.
        const qint64 base = pump_.processMessagesCalls();
        for (const ScriptAction *action : group.nested)
            armed_.emplace(base + *action->at, action);
        if (group.plain)
            send(*group.plain);
        // The nested actions are still armed here, so a ProcessMessages call made while pending
        // events are handled can send them too.
        idle();
        // What is left was armed for a call that never came. It is cleared as well as reported, or
        // the calls of a later group could reach it.
        for (const auto &[call, left] : armed_)
            unsent.push_back(left->line);
        armed_.clear();
        // An action of this very group may have closed the window, and then its shots count as
        // unsent.
        if (!pump_.Terminated()) {
            for (const ScriptAction *action : group.shots)
                shot(*action);
        } else {
            for (const ScriptAction *action : group.shots)
                unsent.push_back(action->line);
        }
    }
    std::sort(unsent.begin(), unsent.end());
    for (int line : unsent)
        trace_->unsent(line);
    trace_->final(pump_.Terminated());
    if (error)
        *error = shotError_ ? shotError_->message : QString();
    return !shotError_;
}

bool ScriptDriver::traceWritten() const
{
    return trace_->written();
}

void ScriptDriver::processMessagesCalled(int call)
{
    // Taken off the list before they are sent: the handlers they start call ProcessMessages again.
    std::vector<const ScriptAction *> due;
    // A multimap keeps equal keys in the order of insertion, so actions armed for the same call
    // are sent in script order.
    const auto [first, last] = armed_.equal_range(call);
    for (auto it = first; it != last; ++it)
        due.push_back(it->second);
    armed_.erase(first, last);
    for (const ScriptAction *action : due) {
        if (action->kind == ScriptAction::Kind::Shot)
            shot(*action);
        else
            send(*action);
    }
}

void ScriptDriver::idle()
{
    QCoreApplication::sendPostedEvents();
    // Returns once the pending events are handled, without waiting for new ones.
    QCoreApplication::processEvents();
}

void ScriptDriver::send(const ScriptAction &action)
{
    switch (action.kind) {
    case ScriptAction::Kind::ClickControl: {
        const QWidget *control = form_.findChild<QWidget *>(action.name);
        // The centre is taken in the control's own coordinates and then mapped: an 80 × 30 control
        // at (100, 50) in the window is clicked at (139, 64).
        clickInWindow(form_, control->mapTo(&form_, control->rect().center()));
        break;
    }
    case ScriptAction::Kind::ClickPoint:
        clickInWindow(form_, action.point);
        break;
    case ScriptAction::Kind::Key:
        key(action.name);
        break;
    // Both callers pass shots to shot(), so there is nothing to send.
    case ScriptAction::Kind::Shot:
        break;
    }
}

void ScriptDriver::key(const QString &name)
{
    const KeyStroke stroke = keyStroke(name);
    QWidget *target = QApplication::focusWidget();
    // The application may have no focus widget, or one in another window, for instance when this
    // window is not active. The key then goes to the child this window remembers as focused, or
    // else to the window itself.
    if (!target || target->window() != &form_)
        target = form_.focusWidget() ? form_.focusWidget() : &form_;
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    QApplication::sendEvent(target, &press);
    // Goes to the widget chosen before the press, even if the press has moved the focus.
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
    QApplication::sendEvent(target, &release);
}

void ScriptDriver::shot(const ScriptAction &action)
{
    const QImage picture = form_.grab().toImage();
    // The picture is saved before shotError_ is looked at, so after one failure later shots are
    // still written and only the first error is kept.
    if (!picture.save(action.name, "PNG") && !shotError_)
        shotError_ = ScriptError{action.line, QStringLiteral("cannot write the picture %1").arg(quoted(action.name))};
}

} // namespace script
