#pragma once

#include "script.h"

#include <QObject>

#include <map>
#include <optional>
#include <vector>

class QIODevice;
class QWidget;

namespace platform {
class MessagePump;
}
namespace ui {
class TmainForm;
}

namespace script {

class TraceWriter;

// Plays a script on the real main window: plain actions when the event loop is idle, `at K` actions
// nested inside the K-th call of ProcessMessages after the plain action before them: clicks through
// Qt's input path on the window, keys sent to the control with the focus.
class ScriptDriver : public QObject
{
    Q_OBJECT
public:
    ScriptDriver(ui::TmainForm &form, platform::MessagePump &pump, QIODevice &trace,
                 QObject *parent = nullptr);
    ~ScriptDriver() override;

    // Every named control must exist and every point lie in the client area, before anything runs.
    std::optional<ScriptError> check(const Script &script) const;

    // Plays the script and writes the final line. False when a shot could not be written (*error says
    // why, unwrittenShot() also on which line); the script still runs to its end.
    bool run(const Script &script, QString *error);
    // The first shot of the last run that could not be written: its line and why.
    std::optional<ScriptError> unwrittenShot() const { return shotError_; }
    // False once a line of the trace could not be written.
    bool traceWritten() const;

private:
    void send(const ScriptAction &action);
    void key(const QString &name);
    void shot(const ScriptAction &action);
    void processMessagesCalled(int call);
    void idle();

    ui::TmainForm &form_;
    platform::MessagePump &pump_;
    TraceWriter *trace_; // child
    // By the call that sends them; wider than the call count, so that no `at` number overflows.
    std::multimap<qint64, const ScriptAction *> armed_;
    std::optional<ScriptError> shotError_; // the first shot that could not be written
};

} // namespace script
