#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QRawFont>
#include <QtEndian>
#endif

namespace platform {

// How far a font reaches above and below its baseline, in pixels at its size, as its designer set it
// (the font's hhea table), unrounded. Qt 6 reports exactly that; Qt 5's FreeType engine rounds each
// up to a whole pixel when the font is hinted, which set every line of Liberation Sans 1 or 2 px
// taller (16 px: 15 + 4 against 14.48 + 3.39) and so every label taller than its place.
struct FontHeights
{
    qreal ascent = 0;
    qreal descent = 0;
};

inline FontHeights fontHeights(const QFont &font)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QFontMetricsF metrics(font);
    return {metrics.ascent(), metrics.descent()};
#else
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
    if (hhea.size() < 8 || raw.unitsPerEm() <= 0) {
        const QFontMetricsF metrics(font);
        return {metrics.ascent(), metrics.descent()};
    }
    const auto *table = reinterpret_cast<const uchar *>(hhea.constData());
    const qreal scale = raw.pixelSize() / raw.unitsPerEm();
    return {qFromBigEndian<qint16>(table + 4) * scale, -qFromBigEndian<qint16>(table + 6) * scale};
#endif
}

// The whole pixels a line of the font takes as Qt 6's QFontMetrics::height() gives them: the ascent
// and the descent each rounded.
inline int fontPixelHeight(const QFont &font)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontMetrics(font).height();
#else
    const FontHeights heights = fontHeights(font);
    return qRound(heights.ascent) + qRound(heights.descent);
#endif
}

} // namespace platform
