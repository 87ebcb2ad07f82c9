#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

// A picture as an image control shows it: exact pixel colours, plus the colour that a transparent
// control leaves unpainted, when the picture has one. A picture read from GIF or JPEG data keeps that
// data (shared, not copied: the program's own pictures stay where they are embedded) and its size and
// transparent colour, not its pixels. The control that shows it decodes it into the form it paints;
// a hidden holder, which is only ever copied, holds no pixels at all. Copies share the data.
class Picture
{
public:
    Picture() = default;
    // A picture drawn at run time (a drawing surface), keyed on `transparentColor` when given; it
    // keeps its pixels, as it has no other form.
    static Picture fromImage(const QImage &image, std::optional<QRgb> transparentColor = std::nullopt);

    // How much of its data a picture is read from: every pixel, checked and then dropped (Checked);
    // every pixel, kept (Kept), so that a picture shown in the window's first frame is painted without
    // being read a second time, from the very pixels (shared) that its control goes on painting; or
    // only what comes before the pixels, its size and transparent colour (Unread), for a picture whose
    // pixels are checked later (Checked again) and read when a control first shows it.
    enum class Pixels { Checked, Kept, Unread };

    // Reads GIF (by its signature) or JPEG data, by default every pixel of it, so that a picture that
    // cannot be shown is known now. On failure returns a null picture and says why.
    static Picture decode(const QByteArray &data, QString *error, Pixels pixels = Pixels::Checked);
    // Reads a file or a Qt resource (":/..."); the error names the path.
    static Picture load(const QString &path, QString *error);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    std::optional<QRgb> transparentColor() const { return transparentColor_; }

    // The image with alpha 0 on exactly the pixels whose RGB equals the transparent colour and 255
    // elsewhere (premultiplied ARGB32), so that painting it is a plain, exact copy of the rest; the
    // image itself (RGB32) when there is no transparent colour. Decoded from the data on each call
    // unless the picture kept its pixels: whoever paints it keeps it.
    QImage keyed() const;
    // Every pixel opaque, in its own colour (Format_RGB32).
    QImage image() const;

private:
    QByteArray data_;
    QImage drawn_; // drawn at run time, or read and kept (Pixels::Kept)
    QSize size_;
    std::optional<QRgb> transparentColor_;
};

// Alpha 0 where the RGB equals `key`, 255 elsewhere; the comparison ignores the source's alpha.
QImage keyOut(const QImage &image, QRgb key);

} // namespace platform
