#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace script {

// One line of a labwork-script script that does something.
struct ScriptAction
{
    enum class Kind { ClickControl, ClickPoint, Key, Shot };

    int line = 0;
    Kind kind = Kind::ClickControl;
    QString name;          // the control (ClickControl), the key (Key) or the file (Shot)
    QPoint point;          // ClickPoint, in window client coordinates
    std::optional<int> at; // sent at the start of that call of ProcessMessages instead of when idle

    bool plain() const { return !at && kind != Kind::Shot; }
};

struct ScriptError
{
    int line = 0;
    QString message;
};

struct Script
{
    std::vector<ScriptAction> actions;
};

// Reads a whole script; on the first bad line, says which and why.
std::optional<Script> parseScript(const QString &text, ScriptError *error);

// The key names a script may use.
QStringList scriptKeyNames();

} // namespace script
