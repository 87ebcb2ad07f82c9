#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#else
#include <QTextCodec>
#endif

namespace platform {

// Bytes read as UTF-8, or nothing where they are not UTF-8 (a stray byte, an overlong form, a
// surrogate): Qt 6 tells that through QStringDecoder, Qt 5 through its UTF-8 codec's count of invalid
// characters.
inline std::optional<QString> strictUtf8(const QByteArray &bytes)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
#else
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return std::nullopt;
    return text;
#endif
}

} // namespace platform
