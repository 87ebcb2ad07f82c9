#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

struct GifOptions
{
    // The colour that stands for "not painted": it fills the background and gets a palette entry of
    // its own, named by the graphic control extension.
    std::optional<QRgb> transparentColor;
    int transparentIndex = 0;
    // Colours that must survive quantisation exactly (wire bands, caps and the like).
    std::vector<QRgb> exactColors;
    // Pad the palette to this many entries (GIF tables come in powers of two).
    int paletteEntries = 256;
    // 0 = none, 1 = full Floyd-Steinberg when a picture has more colours than a palette holds.
    float dithering = 0.6f;
};

// Writes one full-size, non-interlaced GIF 89a image with a global colour table. A picture of at most
// 256 colours keeps every colour exactly; a richer one is quantised with libimagequant.
bool writeGif(const QString &path, const QImage &image, const GifOptions &options, QString *error);

// Writes a baseline JPEG.
bool writeJpeg(const QString &path, const QImage &image, int quality, QString *error);
