/*
 * Decodes the first image of a GIF held in memory with giflib. The data is read and unpacked
 * whole, then the colour table and transparent colour are settled, and then the frame's pixels are
 * looked up in that table. Depending on the GifPixels argument they are written to an image of the
 * screen's size or only checked. Each failure goes through fail(), which fills in the error text
 * if one is wanted and returns nullopt.
 */
#include "gifdecoder.h"

#include <QByteArray>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct MemoryReader
{
    const QByteArray &data;
    qsizetype offset = 0;
};

// giflib's read callback. It hands over what is left when that is less than asked: with 5 bytes
// left, a request for 8 returns 5, and at the end 0, which giflib treats as a failed read.
int readFromMemory(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *reader = static_cast<MemoryReader *>(gif->UserData);
    const qsizetype available = reader->data.size() - reader->offset;
    const int count = int(std::min<qsizetype>(length, available));
    std::memcpy(buffer, reader->data.constData() + reader->offset, size_t(count));
    reader->offset += count;
    return count;
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

QString describe(int giflibError)
{
    const char *text = GifErrorString(giflibError);
    return text ? QString::fromUtf8(text) : QStringLiteral("giflib error %1").arg(giflibError);
}

} // namespace

std::optional<DecodedGif> decodeGif(const QByteArray &data, QString *error, GifPixels pixels)
{
    auto fail = [error](const QString &why) -> std::optional<DecodedGif> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    // Declared before gif and so destroyed after it: giflib holds a pointer to the reader for as
    // long as the GIF is open.
    MemoryReader reader{data};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif)
        return fail(QStringLiteral("not a GIF picture (%1)").arg(describe(openError)));
    if (DGifSlurp(gif.get()) != GIF_OK)
        return fail(QStringLiteral("broken GIF picture (%1)").arg(describe(gif->Error)));
    if (gif->ImageCount < 1)
        return fail(QStringLiteral("GIF picture without an image"));

    const SavedImage &frame = gif->SavedImages[0];
    const GifImageDesc &desc = frame.ImageDesc;
    // The image's own colour table takes precedence over the screen's.
    const ColorMapObject *palette = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!palette)
        return fail(QStringLiteral("GIF picture without a colour table"));
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || desc.Width <= 0 || desc.Height <= 0)
        return fail(QStringLiteral("GIF picture of no size"));

    DecodedGif result;
    result.paletteSize = palette->ColorCount;
    GraphicsControlBlock control;
    // A transparent index past the table, such as 20 in a table of 16, has no colour to key on, so
    // the picture is then decoded as one without transparency.
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK &&
        control.TransparentColor != NO_TRANSPARENT_COLOR && control.TransparentColor < palette->ColorCount) {
        const GifColorType &c = palette->Colors[control.TransparentColor];
        result.transparentIndex = control.TransparentColor;
        result.transparentColor = qRgb(c.Red, c.Green, c.Blue);
    }

    // Pixels outside the image's own rectangle show the background: the transparent colour when there
    // is one, so that they stay unpainted, the screen's background colour otherwise.
    QRgb background = qRgb(255, 255, 255);
    if (result.transparentColor)
        background = *result.transparentColor;
    else if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType &c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = qRgb(c.Red, c.Green, c.Blue);
    }

    // The colour of every palette index, keyed already: decoding then is one table look-up a pixel.
    const bool keyed = result.transparentColor.has_value();
    const QRgb key = keyed ? (*result.transparentColor & RGB_MASK) : 0;
    // Keys by colour and not by index: if entries 3 and 7 are the same red and 3 is the
    // transparent one, pixels of entry 7 turn transparent too. 0 is a fully transparent
    // premultiplied pixel; other colours get full alpha.
    auto finalColour = [keyed, key](QRgb rgb) {
        return keyed && (rgb & RGB_MASK) == key ? 0u : (rgb | 0xff000000u);
    };
    // Both arrays cover all values a one-byte pixel can take, so a pixel indexes them without a
    // range check. Entries past the colour table are filled with black, and inTable tells them
    // from real ones.
    std::array<QRgb, 256> colours;
    std::array<bool, 256> inTable;
    for (int i = 0; i < 256; ++i) {
        inTable[size_t(i)] = i < palette->ColorCount;
        const GifColorType c = inTable[size_t(i)] ? palette->Colors[i] : GifColorType{0, 0, 0};
        colours[size_t(i)] = finalColour(qRgb(c.Red, c.Green, c.Blue));
    }

    result.size = QSize(gif->SWidth, gif->SHeight);
    QImage image;
    if (pixels == GifPixels::Keep) {
        image = QImage(result.size, keyed ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // QImage comes back null when its memory cannot be had.
        if (image.isNull())
            return fail(
                QStringLiteral("GIF picture too large to hold (%1 × %2)").arg(gif->SWidth).arg(gif->SHeight));
        // The background passes through the same keying, so the area round the frame is
        // transparent when there is a transparent colour.
        image.fill(finalColour(background));
    }
    for (int y = 0; y < desc.Height; ++y) {
        const int row = desc.Top + y;
        if (row < 0 || row >= gif->SHeight)
            continue;
        // Without an image there is no line to write to, but the loop still runs, so a bad pixel
        // index fails the decoding in either mode.
        auto *line = image.isNull() ? nullptr : reinterpret_cast<QRgb *>(image.scanLine(row));
        const GifByteType *source = frame.RasterBits + qsizetype(y) * desc.Width;
        for (int x = 0; x < desc.Width; ++x) {
            const int column = desc.Left + x;
            const int index = source[x];
            // Clips the frame to the screen: with Left 90 and Width 20 on a screen 100 wide, x
            // from 0 to 9 is kept. Transparent pixels leave the background filled in above.
            if (column < 0 || column >= gif->SWidth || index == result.transparentIndex)
                continue;
            if (!inTable[size_t(index)])
                return fail(QStringLiteral("GIF pixel outside its colour table"));
            if (line)
                line[column] = colours[size_t(index)];
        }
    }
    result.image = std::move(image);
    return result;
}

} // namespace platform
