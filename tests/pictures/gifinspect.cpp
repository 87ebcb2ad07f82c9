/*
 * Reads a GIF twice, once as raw bytes for the version in its header and once through giflib for
 * the structure, palette and raster. The first image alone supplies the frame facts and pixels,
 * though the image count is reported too. Failures give an empty optional and a message in
 * `error`, which must therefore point to a string.
 */
#include "gifinspect.h"

#include <QByteArray>
#include <QFile>

#include <gif_lib.h>

#include <cstdlib>

QString pictureFilePath(const char *file)
{
    const char *root = std::getenv("LABWORK_SOURCE_DIR");
    // Without the environment variable the path is relative to the working directory, so the tests
    // must then run from the source root.
    return QStringLiteral("%1/assets/pictures/%2")
        .arg(QString::fromLocal8Bit(root ? root : "."), QLatin1String(file));
}

std::optional<GifFacts> inspectGif(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    int openError = 0;
    GifFileType *gif = DGifOpenFileName(path.toLocal8Bit().constData(), &openError);
    if (!gif) {
        *error = QString::fromUtf8(GifErrorString(openError));
        return std::nullopt;
    }
    GifFacts facts;
    // The header's first six bytes are "GIF" and the version, so skipping three of "GIF89a" leaves
    // "89a".
    facts.version = QString::fromLatin1(bytes.mid(3, 3));
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        *error = QStringLiteral("cannot read the image");
        // From here on the handle is open, so each return has to close it first.
        DGifCloseFile(gif, &openError);
        return std::nullopt;
    }
    facts.width = gif->SWidth;
    facts.height = gif->SHeight;
    facts.imageCount = gif->ImageCount;
    const SavedImage &image = gif->SavedImages[0];
    facts.interlaced = image.ImageDesc.Interlace;
    facts.fullSize = image.ImageDesc.Left == 0 && image.ImageDesc.Top == 0 &&
                     image.ImageDesc.Width == gif->SWidth && image.ImageDesc.Height == gif->SHeight;
    facts.hasGlobalPalette = gif->SColorMap != nullptr;
    facts.hasLocalPalette = image.ImageDesc.ColorMap != nullptr;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType &c = gif->SColorMap->Colors[i];
            facts.palette << qRgb(c.Red, c.Green, c.Blue);
        }
    GraphicsControlBlock control;
    // Without a graphics control block the index keeps its default of -1.
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK)
        facts.transparentIndex = control.TransparentColor;
    // A local colour table takes precedence over the global one, as GIF decoders apply it.
    const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (facts.fullSize && map) {
        facts.indices = QImage(facts.width, facts.height, QImage::Format_Indexed8);
        facts.pixels = QImage(facts.width, facts.height, QImage::Format_RGB32);
        for (int y = 0; y < facts.height; ++y)
            for (int x = 0; x < facts.width; ++x) {
                const int index = image.RasterBits[y * facts.width + x];
                facts.indices.scanLine(y)[x] = uchar(index);
                // An index beyond the table is shown in entry 0's colour, while `indices` keeps
                // the number as stored.
                const GifColorType &c = map->Colors[index < map->ColorCount ? index : 0];
                facts.pixels.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
    }
    DGifCloseFile(gif, &openError);
    return facts;
}
