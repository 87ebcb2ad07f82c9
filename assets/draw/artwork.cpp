/*
 * Makes transparent canvases and turns finished artwork into opaque pictures, either over a plain
 * ground or with a key colour where nothing was drawn. The keyed way builds on the plain one, and
 * the placeholder picks between them by whether it is given a key.
 */
#include "artwork.h"

#include <QPainter>

#include <optional>

QImage artCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage flattenOn(const QImage &art, QColor ground)
{
    QImage out(art.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter painter(&out);
    painter.drawImage(0, 0, art);
    return out;
}

QImage flattenOnKey(const QImage &art, QRgb key, QColor edge)
{
    const QImage source = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Blending comes first, then the key overwrites pixels of alpha 0 alone; a pixel of alpha 1
    // keeps its blend with the edge colour.
    QImage out = flattenOn(source, edge);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(in[x]) == 0)
                line[x] = key | 0xff000000u;
    }
    return out;
}

QImage placeholderPicture(int width, int height, std::optional<QRgb> key, QColor ink, const char *label)
{
    QImage art = artCanvas(width, height);
    {
        // The inner scope ends the painter before the image is read below.
        QPainter painter(&art);
        painter.setPen(QPen(ink.darker(160), 1));
        painter.setBrush(ink);
        painter.drawRect(
            QRect(0, 0, width - 1, height - 1).adjusted(width / 8, height / 8, -width / 8, -height / 8));
        painter.setPen(Qt::black);
        painter.drawText(art.rect(), Qt::AlignCenter, QString::fromUtf8(label));
    }
    return key ? flattenOnKey(art, *key) : flattenOn(art, ink.lighter(150));
}
