#pragma once

#include <QPoint>
#include <QString>

class QIODevice;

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

// A script comes from a file or a pipe, and endless input must not exhaust memory: it is read line by
// line, and a line longer than this, or a script with more lines, is refused.
inline constexpr qsizetype maxScriptLineBytes = 4096;
inline constexpr int maxScriptLines = 100000;

// Reads a whole script, line by line; on the first bad line, says which and why.
std::optional<Script> readScript(QIODevice &in, ScriptError *error);
std::optional<Script> parseScript(const QString &text, ScriptError *error);

// `text` between double quotes, with every character that could act on a terminal (controls, format
// characters) and the quote and backslash written as escapes, so a bad line is shown as it is.
QString quoted(const QString &text);

// The key names a script may use.
QStringList scriptKeyNames();

} // namespace script
