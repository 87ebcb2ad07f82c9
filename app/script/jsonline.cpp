/*
 * Builds one JSON object as UTF-8 bytes: the add functions write the name through key(), then the
 * value, and text() supplies the closing brace.
 */
#include "jsonline.h"

#include <array>
#include <charconv>

namespace script {

void JsonLine::key(const char *name)
{
    // Empty text_ means no key yet, so the first key opens the object and later ones follow a
    // comma: {"a":1,"b":2.
    text_ += text_.isEmpty() ? "{\"" : ",\"";
    // The name is not escaped, so it must hold no quote, backslash or control character.
    text_ += name;
    text_ += "\":";
}

JsonLine &JsonLine::add(const char *name, const QString &value)
{
    key(name);
    text_ += '"';
    for (QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            text_ += '\\';
            text_ += char(c.unicode());
        } else if (c.unicode() < 0x20) {
            text_ += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
        } else {
            text_ += QString(c).toUtf8();
        }
    }
    text_ += '"';
    return *this;
}

JsonLine &JsonLine::add(const char *name, int value)
{
    key(name);
    text_ += QByteArray::number(value);
    return *this;
}

JsonLine &JsonLine::add(const char *name, bool value)
{
    key(name);
    text_ += value ? "true" : "false";
    return *this;
}

JsonLine &JsonLine::add(const char *name, QPoint value)
{
    key(name);
    text_ += '[' + QByteArray::number(value.x()) + ',' + QByteArray::number(value.y()) + ']';
    return *this;
}

JsonLine &JsonLine::add(const char *name, std::optional<int> value)
{
    if (value)
        return add(name, *value);
    key(name);
    text_ += "null";
    return *this;
}

JsonLine &JsonLine::addNumber(const char *name, double value)
{
    key(name);
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // to_chars writes no terminating null, so the length comes from result.ptr.
    text_.append(digits.data(), result.ptr - digits.data());
    return *this;
}

} // namespace script
