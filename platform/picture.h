#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QByteArray;

namespace platform {

// A decoded picture as an image control shows it: exact pixel colours, plus the colour that a
// transparent control leaves unpainted, when the picture has one. Decoding happens once; copies share
// the pixels (QImage is implicitly shared), so handing a picture from one control to another is cheap.
class Picture
{
public:
    Picture() = default;
    // A picture drawn at run time (a drawing surface), keyed on `transparentColor` when given.
    static Picture fromImage(const QImage &image, std::optional<QRgb> transparentColor = std::nullopt);

    // Decodes GIF (by its signature) or JPEG data. On failure returns a null picture and says why.
    static Picture decode(const QByteArray &data, QString *error);
    // Decodes a file or a Qt resource (":/..."); the error names the path.
    static Picture load(const QString &path, QString *error);

    bool isNull() const { return keyed_.isNull(); }
    QSize size() const { return keyed_.size(); }
    int width() const { return keyed_.width(); }
    int height() const { return keyed_.height(); }

    // Every pixel opaque, in its own colour (Format_RGB32). A picture with a transparent colour keeps
    // only its keyed form, which is what gets painted, and rebuilds this from it on request.
    QImage image() const;
    std::optional<QRgb> transparentColor() const { return transparentColor_; }
    // The image with alpha 0 on exactly the pixels whose RGB equals the transparent colour and 255
    // elsewhere (premultiplied ARGB32), so that painting it is a plain, exact copy of the rest; the
    // image itself when there is no transparent colour.
    const QImage &keyed() const { return keyed_; }

private:
    Picture(QImage keyed, std::optional<QRgb> transparentColor);

    QImage keyed_;
    std::optional<QRgb> transparentColor_;
};

// Alpha 0 where the RGB equals `key`, 255 elsewhere; the comparison ignores the source's alpha.
QImage keyOut(const QImage &image, QRgb key);

} // namespace platform
