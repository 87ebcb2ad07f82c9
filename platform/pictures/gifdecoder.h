#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QByteArray;

namespace platform {

struct DecodedGif
{
    // The logical screen's size. Format_RGB32 when there is no transparent colour; otherwise premultiplied
    // ARGB32 with alpha 0 on exactly the pixels whose RGB is the transparent colour (whichever palette
    // entry they use) and 255 on the rest, the form a colour-keyed control paints.
    QImage image;
    QSize size;
    std::optional<QRgb> transparentColor;
    int transparentIndex = -1;
    int paletteSize = 0;
};

enum class GifPixels { Keep, Check, Unread };

// Reads the first image of a GIF through giflib. The transparent colour is the palette entry that the
// image's graphic control extension names, when its transparency flag is set. With GifPixels::Check
// every pixel is read and checked as for Keep, but `image` stays null and only `size` is given; with
// GifPixels::Unread the records up to the image are read, not its pixels.
std::optional<DecodedGif> decodeGif(const QByteArray &data, QString *error,
                                    GifPixels pixels = GifPixels::Keep);

} // namespace platform
