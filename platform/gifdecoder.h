#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QByteArray;

namespace platform {

struct DecodedGif {
    QImage image; // Format_RGB32, the logical screen's size
    std::optional<QRgb> transparentColor;
    int transparentIndex = -1;
    int paletteSize = 0;
};

// Reads the first image of a GIF through giflib. The transparent colour is the palette entry that the
// image's graphic control extension names, when its transparency flag is set.
std::optional<DecodedGif> decodeGif(const QByteArray &data, QString *error);

} // namespace platform
