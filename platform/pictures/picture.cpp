/*
 * Makes pictures that keep their encoded bytes, and their decoded pixels only when asked to.
 * decode() picks the GIF or JPEG path, records the size and key colour, and stores the data once
 * it has been accepted. keyed() hands out the stored pixels or decodes the data again, and image()
 * builds the opaque form on top of that. Pictures made by fromImage() have pixels and no data.
 */
#include "picture.h"

#include "gifdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace platform {
namespace {

bool isGif(const QByteArray &data)
{
    return data.startsWith("GIF87a") || data.startsWith("GIF89a");
}

// The format is named outright, so other kinds of image are refused. A null `error` is allowed,
// which keyed() relies on when it reads the data again.
QImage readJpeg(const QByteArray &data, QString *error)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error =
                QStringLiteral("neither a GIF nor a readable JPEG picture (%1)").arg(reader.errorString());
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The size a JPEG's header gives, without reading its pixels; empty, and why, where there is none.
QSize jpegSize(const QByteArray &data, QString *error)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    // The caller treats an empty size as failure, so the reason is given under the same condition.
    if (size.isEmpty() && error)
        *error = QStringLiteral("neither a GIF nor a readable JPEG picture (%1)").arg(reader.errorString());
    return size;
}

} // namespace

QImage keyOut(const QImage &image, QRgb key)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage keyed(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Only the RGB part takes part in the match: a key of 0x00ff00ff and one of 0xffff00ff both
    // remove the same magenta pixels. Premultiplied form needs 0 in every channel of a removed
    // pixel, and leaves opaque ones unchanged.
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

// Stored pixels are returned as they are. Otherwise each call decodes afresh and stores nothing,
// so a caller that paints repeatedly should hold on to the result. A picture with neither pixels
// nor data gives a null image.
QImage Picture::keyed() const
{
    if (!drawn_.isNull() || data_.isEmpty())
        return drawn_;
    // The data was read in full when the picture was made, so it reads again.
    if (isGif(data_)) {
        auto gif = decodeGif(data_, nullptr);
        return gif ? std::move(gif->image) : QImage();
    }
    return readJpeg(data_, nullptr);
}

QImage Picture::image() const
{
    // Fetched once, as every call to keyed() may mean a full decode.
    const QImage keyedImage = keyed();
    if (!transparentColor_ || keyedImage.isNull())
        return keyedImage;
    QImage opaque(keyedImage.size(), QImage::Format_RGB32);
    const QRgb key = *transparentColor_ | 0xff000000u;
    const int width = keyedImage.width();
    const int height = keyedImage.height();
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(keyedImage.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        // Alpha 0 marks the key's pixels, whose own colour is gone; the key, made opaque, takes
        // their place.
        for (int x = 0; x < width; ++x)
            out[x] = qAlpha(in[x]) == 0 ? key : (in[x] | 0xff000000u);
    }
    return opaque;
}

Picture Picture::fromImage(const QImage &image, std::optional<QRgb> transparentColor)
{
    Picture picture;
    picture.drawn_ =
        transparentColor ? keyOut(image, *transparentColor) : image.convertToFormat(QImage::Format_RGB32);
    picture.size_ = picture.drawn_.size();
    picture.transparentColor_ = transparentColor;
    return picture;
}

Picture Picture::decode(const QByteArray &data, QString *error, Pixels pixels)
{
    Picture picture;
    if (isGif(data)) {
        // Any mode other than Kept or Unread becomes a check: each line is read and verified, but
        // no pixels are held.
        const GifPixels read = pixels == Pixels::Kept    ? GifPixels::Keep
                               : pixels == Pixels::Unread ? GifPixels::Unread
                                                          : GifPixels::Check;
        auto gif = decodeGif(data, error, read);
        if (!gif)
            return {};
        picture.size_ = gif->size;
        picture.transparentColor_ = gif->transparentColor;
        // Null unless the pixels were to be kept, which is what later sends keyed() back to the
        // data.
        picture.drawn_ = std::move(gif->image);
    } else if (pixels == Pixels::Unread) {
        const QSize size = jpegSize(data, error);
        if (size.isEmpty())
            return {};
        picture.size_ = size;
    } else {
        // Decoded in full even when the pixels won't be kept, so that unreadable data is refused
        // here and not at the first paint.
        QImage image = readJpeg(data, error);
        if (image.isNull())
            return {};
        picture.size_ = image.size();
        if (pixels == Pixels::Kept)
            picture.drawn_ = std::move(image);
    }
    // Reached only after success, so a failed decode returns a picture without data. QByteArray
    // shares its bytes, so this doesn't duplicate them.
    picture.data_ = data;
    return picture;
}

Picture Picture::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QString why;
    Picture picture = decode(file.readAll(), &why);
    // The reason gets the path in front, as with a file that can't be opened.
    if (picture.isNull() && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return picture;
}

} // namespace platform
