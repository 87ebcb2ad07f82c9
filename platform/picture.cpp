/*
 * Turns GIF or JPEG bytes, or an image drawn at run time, into a Picture. The pixels are held in
 * one stored image, and image() fills the transparent ones back in with the key colour. Failures
 * come back as a null picture, and load() puts the path before the reason that decode() gives.
 */
#include "picture.h"

#include "gifdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace platform {

QImage keyOut(const QImage &image, QRgb key)
{
    // The row pointers below read each pixel as a 32-bit QRgb, so any other format has to be
    // converted first.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage keyed(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Drops the key's alpha: 0xff00ff00 becomes 0x0000ff00, which matches a pixel of that green
    // and not its neighbour 0xff00fe00.
    const QRgb wanted = key & RGB_MASK;
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = (in[x] & RGB_MASK) == wanted ? 0u : (in[x] | 0xff000000u);
    }
    return keyed;
}

Picture::Picture(QImage keyed, std::optional<QRgb> transparentColor)
    : keyed_(std::move(keyed)), transparentColor_(transparentColor)
{
}

QImage Picture::image() const
{
    if (!transparentColor_)
        return keyed_;
    QImage opaque(keyed_.size(), QImage::Format_RGB32);
    // A keyed-out pixel is stored as 0 and has lost its colour, so the key has to supply it again,
    // with full alpha.
    const QRgb key = *transparentColor_ | 0xff000000u;
    const int width = keyed_.width();
    const int height = keyed_.height();
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(keyed_.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = qAlpha(in[x]) == 0 ? key : (in[x] | 0xff000000u);
    }
    return opaque;
}

Picture Picture::fromImage(const QImage &image, std::optional<QRgb> transparentColor)
{
    QImage keyed =
        transparentColor ? keyOut(image, *transparentColor) : image.convertToFormat(QImage::Format_RGB32);
    return Picture(std::move(keyed), transparentColor);
}

Picture Picture::decode(const QByteArray &data, QString *error)
{
    // Six signature bytes decide; everything else, empty data included, goes to the JPEG reader,
    // whose error text therefore mentions both formats.
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
        auto gif = decodeGif(data, error);
        if (!gif)
            return {};
        return Picture(std::move(gif->image), gif->transparentColor);
    }
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error =
                QStringLiteral("neither a GIF nor a readable JPEG picture (%1)").arg(reader.errorString());
        return {};
    }
    return Picture(image.convertToFormat(QImage::Format_RGB32), std::nullopt);
}

Picture Picture::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    // Collected locally, so that decoding has somewhere to write even when the caller passes no
    // `error`.
    QString why;
    Picture picture = decode(file.readAll(), &why);
    if (picture.isNull() && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return picture;
}

} // namespace platform
