/*
 * A greedy wrap in one pass: each word is measured together with the line so far and either joins
 * it or starts the next line. Empty text gives one empty line.
 */
#include "textwrap.h"

namespace platform {

QStringList wrapAtSpaces(const QString &text, int maxWidth,
                         const std::function<int(const QString &)> &widthOf)
{
    QStringList lines;
    QString line;
    qsizetype i = 0;
    // The first word keeps the spaces that lead the text.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        line += text.at(i++);
    bool lineHasWord = false;
    while (i < text.size()) {
        QString gap;
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            gap += text.at(i++);
        QString word;
        while (i < text.size() && text.at(i) != QLatin1Char(' '))
            word += text.at(i++);
        if (word.isEmpty()) {
            // Added without measuring, so the last line may end up wider than `maxWidth`.
            line += gap; // trailing spaces of the whole text
            break;
        }
        if (!lineHasWord) {
            line += gap + word;
            lineHasWord = true;
            continue;
        }
        const QString candidate = line + gap + word;
        if (widthOf(candidate) <= maxWidth) {
            line = candidate;
        } else {
            // With one unit a character and `maxWidth` 5, "ab cd ef" keeps "ab cd" (5), then "ab
            // cd ef" (8) is too wide, so "ef" starts a line and its gap is dropped.
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

} // namespace platform
