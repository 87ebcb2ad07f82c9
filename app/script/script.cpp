#include "script.h"

#include <QRegularExpression>
#include <QStringList>

namespace script {
namespace {

std::optional<int> wholeNumber(const QString &word)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Parses a line without its `at K` prefix. On failure sets *why.
std::optional<ScriptAction> parseCommand(const QStringList &words, const QString &rest, QString *why)
{
    ScriptAction action;
    const QString &command = words.front();
    if (command == QLatin1String("click")) {
        if (words.size() == 2) {
            action.kind = ScriptAction::Kind::ClickControl;
            action.name = words[1];
            return action;
        }
        if (words.size() == 3) {
            const auto x = wholeNumber(words[1]);
            const auto y = wholeNumber(words[2]);
            if (!x || !y) {
                *why = QStringLiteral("\"click X Y\" needs two whole numbers, got \"%1 %2\"")
                           .arg(words[1], words[2]);
                return std::nullopt;
            }
            action.kind = ScriptAction::Kind::ClickPoint;
            action.point = QPoint(*x, *y);
            return action;
        }
        *why = QStringLiteral("\"click\" takes a control name or two coordinates");
        return std::nullopt;
    }
    if (command == QLatin1String("key")) {
        if (words.size() != 2 || !scriptKeyNames().contains(words[1])) {
            *why = QStringLiteral("\"key\" takes one of %1").arg(scriptKeyNames().join(QStringLiteral(", ")));
            return std::nullopt;
        }
        action.kind = ScriptAction::Kind::Key;
        action.name = words[1];
        return action;
    }
    if (command == QLatin1String("shot")) {
        const QString file = rest.trimmed();
        if (file.isEmpty() || !file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            *why = QStringLiteral("\"shot\" takes the name of a .png file");
            return std::nullopt;
        }
        action.kind = ScriptAction::Kind::Shot;
        action.name = file;
        return action;
    }
    *why = QStringLiteral("unknown command \"%1\" (expected click, key, shot or at)").arg(command);
    return std::nullopt;
}

} // namespace

QStringList scriptKeyNames()
{
    return {QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("Backtab"),
            QStringLiteral("space"), QStringLiteral("Return")};
}

std::optional<Script> parseScript(const QString &text, ScriptError *error)
{
    Script script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        QString line = lines[index];
        const qsizetype comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;

        QStringList words = line.split(spaces, Qt::SkipEmptyParts);
        std::optional<int> at;
        QString why;
        if (words.front() == QLatin1String("at")) {
            const std::optional<int> call = words.size() > 1 ? wholeNumber(words[1]) : std::nullopt;
            if (!call || *call < 1) {
                why = QStringLiteral("\"at\" needs a call number of 1 or more");
            } else if (words.size() < 3) {
                why = QStringLiteral("\"at %1\" needs a command after it").arg(*call);
            } else if (words[2] == QLatin1String("at")) {
                why = QStringLiteral("\"at\" cannot follow \"at\"");
            }
            if (why.isEmpty()) {
                at = call;
                words.remove(0, 2);
                line = line.section(spaces, 2);
            }
        }
        std::optional<ScriptAction> action;
        if (why.isEmpty())
            action = parseCommand(words, line.section(spaces, 1), &why);
        if (!action) {
            if (error)
                *error = {lineNumber, why};
            return std::nullopt;
        }
        action->line = lineNumber;
        action->at = at;
        script.actions.push_back(*action);
    }
    return script;
}

} // namespace script
