/*
 * Rewrites text containing physics notation as Russian words in one pass from left to right. Each
 * step takes one token (a space, a punctuation mark, a quantity with its index, a sign or a run of
 * other characters), adds its spoken words to a list and moves past it. Two pieces of state, the
 * last whole number and whether a comma came just before, decide if a following word is a unit.
 * Every branch except the one for spaces has to update both, or a unit would be recognised in the
 * wrong place.
 */
#include "spokenforms.h"

#include <QStringList>

#include <array>
#include <utility>

namespace ui {
namespace {

// Only the capitals I, U and R have Russian names here; another Latin letter, small ones included,
// is returned unchanged.
QString letterName(QChar latin)
{
    switch (latin.unicode()) {
    case 'I':
        return QStringLiteral("и");
    case 'U':
        return QStringLiteral("у");
    case 'R':
        return QStringLiteral("эр");
    default:
        return QString(latin);
    }
}

// An index is a small whole number: I1 to I4, R1 to R3.
QString indexName(const QString &digits)
{
    static const std::array<const char *, 10> names{"ноль", "один",  "два",  "три",    "четыре",
                                                    "пять", "шесть", "семь", "восемь", "девять"};
    // Only a single digit has a word, which also keeps the lookup within the ten names: «3» gives
    // «три», while «12» stays in digits.
    if (digits.size() != 1)
        return digits;
    return QString::fromUtf8(names[std::size_t(digits.at(0).digitValue())]);
}

// An empty result means that the character is no sign. The scan relies on that both to recognise a
// sign and to end a word in front of one.
QString signName(QChar sign)
{
    switch (sign.unicode()) {
    case '=':
        return QStringLiteral("равно");
    case '+':
        return QStringLiteral("плюс");
    case '/':
        return QStringLiteral("делить на");
    case u'·':
        return QStringLiteral("умножить на");
    case u'…':
        return QStringLiteral("и так далее");
    case '(':
        return QStringLiteral("скобка открывается");
    case ')':
        return QStringLiteral("скобка закрывается");
    default:
        return {};
    }
}

// «4 ома», «6 ом», «1 ом»: the form that the number before it asks for.
QString ohmsAfter(const QString &number)
{
    bool whole = false;
    const int n = number.toInt(&whole);
    // The tens digit rules out 12 to 14: 4 and 22 give «ома», but 12 has tens digit 1 and gives
    // «ом», as do 6 and 36. Text that is no whole number also gets «ом».
    if (whole && n % 100 / 10 != 1 && n % 10 >= 2 && n % 10 <= 4)
        return QStringLiteral("ома");
    return QStringLiteral("ом");
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isCyrillic(QChar c)
{
    return c.script() == QChar::Script_Cyrillic;
}

} // namespace

QString spokenForm(const QString &written)
{
    // Words as they are said, each with what follows it directly (a comma), joined by single spaces.
    QStringList words;
    const auto attach = [&words](const QString &tail) {
        // Punctuation at the very start has no word to join and becomes the first entry itself.
        if (words.isEmpty())
            words << tail;
        else
            words.back() += tail;
    };
    // What the last word was: a number for the unit after it, a comma for a unit after it.
    QString lastNumber;
    bool afterComma = false;
    for (qsizetype i = 0; i < written.size();) {
        const QChar c = written.at(i);
        // Spaces leave the state alone, so in «U1, В» the comma still counts when «В» is reached,
        // and in «4 Ом» the number does.
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u',' || c == u'.' || c == u';' || c == u':') {
            attach(QString(c));
            afterComma = c == u',';
            lastNumber.clear();
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        if (isLatinLetter(c)) {
            // A quantity: its letter, then its index written straight after it, in digits or in
            // Russian letters.
            words << letterName(c);
            qsizetype indexEnd = end;
            while (indexEnd < written.size() && written.at(indexEnd).isDigit())
                ++indexEnd;
            if (indexEnd > end) {
                words << indexName(written.mid(end, indexEnd - end));
            } else {
                // Without digits, Cyrillic letters directly after the quantity are its index:
                // «Rпос» gives «эр» and «пос». With neither, indexEnd still equals end and the
                // scan moves on by the one letter.
                while (indexEnd < written.size() && isCyrillic(written.at(indexEnd)))
                    ++indexEnd;
                if (indexEnd > end)
                    words << written.mid(end, indexEnd - end);
            }
            i = indexEnd;
            lastNumber.clear();
            afterComma = false;
            continue;
        }
        if (const QString sign = signName(c); !sign.isEmpty()) {
            words << sign;
            i = end;
            lastNumber.clear();
            afterComma = false;
            continue;
        }
        // A full stop does not end the run, so «1.» stays one word; the punctuation branch sees a
        // full stop only where a token starts, as after an index.
        while (end < written.size() && !written.at(end).isSpace() && written.at(end) != u',' &&
               signName(written.at(end)).isEmpty())
            ++end;
        const QString word = written.mid(i, end - i);
        // «Ом» counts as a unit after a comma or a whole number, but «А» and «В» only after a
        // comma, because they are also ordinary Russian words. «R1, 4 Ом» becomes «эр один, 4
        // ома»: the 4 clears the comma and is itself remembered.
        if (word == QStringLiteral("Ом") && (afterComma || !lastNumber.isEmpty()))
            words << (lastNumber.isEmpty() ? QStringLiteral("ом") : ohmsAfter(lastNumber));
        else if (word == QStringLiteral("А") && afterComma)
            words << QStringLiteral("ампер");
        else if (word == QStringLiteral("В") && afterComma)
            words << QStringLiteral("вольт");
        else
            words << word;
        bool number = false;
        word.toInt(&number);
        lastNumber = number ? word : QString();
        afterComma = false;
        i = end;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace ui
