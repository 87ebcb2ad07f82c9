#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>

namespace script {

// One JSON object on one line, its keys in the order they are added (the trace reads best that way).
class JsonLine
{
public:
    JsonLine &add(const char *key, const QString &value);
    JsonLine &add(const char *key, const char *value) { return add(key, QString::fromUtf8(value)); }
    JsonLine &add(const char *key, int value);
    JsonLine &add(const char *key, bool value);
    JsonLine &add(const char *key, QPoint value);
    JsonLine &add(const char *key, std::optional<int> value);
    // A number in the shortest form that reads back as the same double.
    JsonLine &addNumber(const char *key, double value);

    QByteArray text() const { return text_ + "}\n"; }

private:
    void key(const char *name);

    QByteArray text_;
};

} // namespace script
