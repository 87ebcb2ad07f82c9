#include "script.h"

#include "utf8text.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace script {
namespace {

// A sign is accepted, so "-5" gives -5, while "1.5" and "3000000000" (past the int range) give
// nothing.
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
    // words must not be empty: readScript() skips blank lines and refuses an `at K` with nothing
    // after it.
    const QString &command = words.front();
    if (command == QLatin1String("click")) {
        // The word count alone decides: "click 10" names a control called 10, "click 10 20" is a
        // point.
        if (words.size() == 2) {
            action.kind = ScriptAction::Kind::ClickControl;
            action.name = words[1];
            return action;
        }
        if (words.size() == 3) {
            const auto x = wholeNumber(words[1]);
            const auto y = wholeNumber(words[2]);
            if (!x || !y) {
                *why = QStringLiteral("\"click X Y\" needs two whole numbers, got %1")
                           .arg(quoted(words[1] + QLatin1Char(' ') + words[2]));
                return std::nullopt;
            }
            // Negative or too large coordinates pass here; ScriptDriver::check() compares them
            // with the window.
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
        // Taken from the text and not from words, so a file name keeps its spaces: "shot my
        // page.png" writes "my page.png".
        const QString file = rest.trimmed();
        if (file.isEmpty() || !file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            *why = QStringLiteral("\"shot\" takes the name of a .png file");
            return std::nullopt;
        }
        action.kind = ScriptAction::Kind::Shot;
        action.name = file;
        return action;
    }
    *why = QStringLiteral("unknown command %1 (expected click, key, shot or at)").arg(quoted(command));
    return std::nullopt;
}

} // namespace

QStringList scriptKeyNames()
{
    // keyStroke() in the driver must know each name listed here, as it takes a name it does not
    // know for Return.
    return {QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("Backtab"),
            QStringLiteral("space"), QStringLiteral("Return")};
}

std::optional<Script> readScript(QIODevice &in, ScriptError *error)
{
    Script script;
    const QRegularExpression spaces(QStringLiteral("\\s+"));
    const auto bad = [error](int line, const QString &why) {
        if (error)
            *error = {line, why};
        return std::nullopt;
    };
    for (int lineNumber = 1;; ++lineNumber) {
        // One byte more than a line may hold, and its end of line: enough to tell a line too long.
        QByteArray bytes = in.readLine(maxScriptLineBytes + 2);
        if (bytes.isEmpty())
            break;
        if (lineNumber > maxScriptLines)
            return bad(lineNumber, QStringLiteral("a script has at most %1 lines").arg(maxScriptLines));
        // A script is text: a NUL byte would end a file name where the system reads it, so that
        // "shot x.txt<NUL>.png" writes x.txt, and it ends the line where C strings read it.
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
            return bad(lineNumber, QStringLiteral("column %1 holds a NUL byte: a script is text").arg(nul + 1));
        const bool ended = bytes.endsWith('\n');
        if (ended)
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A file saved with old Macintosh line ends reads as one line: say so rather than misread it.
        if (bytes.contains('\r'))
            return bad(lineNumber, QStringLiteral("the line holds a carriage return (CR) that ends no line: "
                                                  "lines end in LF or CR LF"));
        if (bytes.size() > maxScriptLineBytes)
            return bad(lineNumber,
                       QStringLiteral("the line is longer than %1 bytes").arg(maxScriptLineBytes));
        const std::optional<QString> text = platform::strictUtf8(bytes);
        if (!text)
            return bad(lineNumber, QStringLiteral("the line is not UTF-8 text"));
        QString line = *text;

        // A comment starts at a '#' that begins the line or follows a space, so that a '#' inside a
        // word, as in "shot page#1.png", stays part of it.
        for (qsizetype column = 0; column < line.size(); ++column) {
            if (line.at(column) == QLatin1Char('#') && (column == 0 || line.at(column - 1).isSpace())) {
                line.truncate(column);
                break;
            }
        }
        // Words are parted by plain spaces and tabs; another space, such as a word processor's
        // non-breaking one, would glue two words into one that no command knows.
        for (qsizetype column = 0; column < line.size(); ++column) {
            const QChar c = line.at(column);
            if (c.isSpace() && c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                return bad(lineNumber,
                           QStringLiteral("column %1 holds the space character U+%2, not a plain space: "
                                          "words are parted by plain spaces")
                               .arg(column + 1)
                               .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
        line = line.trimmed();
        if (line.isEmpty())
            continue;

        QStringList words = line.split(spaces, Qt::SkipEmptyParts);
        std::optional<int> at;
        QString why;
        if (words.front() == QLatin1String("at")) {
            // toInt() refuses a number past the int range, as it refuses one that is no number.
            const std::optional<int> call = words.size() > 1 ? wholeNumber(words[1]) : std::nullopt;
            if (!call || *call < 1) {
                why = QStringLiteral("\"at\" needs a call number from 1 to %1, got %2")
                          .arg(std::numeric_limits<int>::max())
                          .arg(words.size() > 1 ? quoted(words[1]) : QStringLiteral("nothing"));
            } else if (words.size() < 3) {
                why = QStringLiteral("\"at %1\" needs a command after it").arg(*call);
            } else if (words[2] == QLatin1String("at")) {
                why = QStringLiteral("\"at\" cannot follow \"at\"");
            }
            if (why.isEmpty()) {
                at = call;
                words.erase(words.begin(), words.begin() + 2);
                line = line.section(spaces, 2);
            }
        }
        std::optional<ScriptAction> action;
        if (why.isEmpty())
            action = parseCommand(words, line.section(spaces, 1), &why);
        if (!action)
            return bad(lineNumber, why);
        action->line = lineNumber;
        action->at = at;
        script.actions.push_back(*action);
        if (!ended)
            break;
    }
    return script;
}

std::optional<Script> parseScript(const QString &text, ScriptError *error)
{
    // The buffer reads from bytes without owning it, so bytes must live until readScript()
    // returns.
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readScript(buffer, error);
}

QString quoted(const QString &text)
{
    QString result(QLatin1Char('"'));
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            result += c;
        } else if (c.isPrint()) {
            result += c;
        } else {
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return result + QLatin1Char('"');
}

} // namespace script
