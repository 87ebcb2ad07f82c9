/*
 * Decodes the first image of a GIF held in memory, pulling the bytes through a read callback.
 * decodeGif() walks the records up to the image descriptor, settles the palette, key and
 * background, and then reads the pixel lines in stream order. Its steps follow the order of the
 * file, since the reader only moves forward. The mode decides how far it goes: headers alone,
 * every line checked, or every line also written into the picture.
 */
#include "gifdecoder.h"

#include <QByteArray>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Borrows the bytes, so the array must outlive it; `offset` is the next byte to hand out.
struct MemoryReader
{
    const QByteArray &data;
    qsizetype offset = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *reader = static_cast<MemoryReader *>(gif->UserData);
    const qsizetype available = reader->data.size() - reader->offset;
    // Near the end fewer bytes are given than asked: with 10 bytes and `offset` 8, a request for 5
    // returns 2 and the next returns 0. giflib takes a short read as a failure.
    const int count = int(std::min<qsizetype>(length, available));
    std::memcpy(buffer, reader->data.constData() + reader->offset, size_t(count));
    reader->offset += count;
    return count;
}

// Lets unique_ptr close the giflib handle on every early return of decodeGif().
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
    // giflib returns null for a code it has no text for.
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

    // Declared before the handle, so it is destroyed after it: giflib keeps a pointer to it as
    // UserData.
    MemoryReader reader{data};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif)
        return fail(QStringLiteral("not a GIF picture (%1)").arg(describe(openError)));
    const auto broken = [&] {
        return fail(QStringLiteral("broken GIF picture (%1)").arg(describe(gif->Error)));
    };

    // The records up to the first image, whose graphic control extension comes before it. The image's
    // pixels are read line by line further down, straight into the picture: the whole file is never
    // held decoded, and a check holds no more than one line.
    std::optional<GraphicsControlBlock> control;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK)
            return broken();
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        if (type == TERMINATE_RECORD_TYPE)
            return fail(QStringLiteral("GIF picture without an image"));
        if (type != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK)
            return broken();
        // The block's first byte is its length and the data follows it; a graphic control block
        // has 4 data bytes. If several precede the image, the last one that parses counts.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            GraphicsControlBlock gcb;
            if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                control = gcb;
        }
        // The remaining sub-blocks have to be read through to the terminator, where `block` turns
        // null, or the next record would be looked for in the middle of this one.
        while (block) {
            if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK)
                return broken();
        }
    }
    if (DGifGetImageDesc(gif.get()) != GIF_OK)
        return broken();

    const GifImageDesc &desc = gif->Image;
    // The image's own colour table takes precedence over the screen's.
    const ColorMapObject *palette = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!palette)
        return fail(QStringLiteral("GIF picture without a colour table"));
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || desc.Width <= 0 || desc.Height <= 0)
        return fail(QStringLiteral("GIF picture of no size"));

    DecodedGif result;
    result.paletteSize = palette->ColorCount;
    // An index past the table names no colour, so the picture then counts as having none: index
    // 200 with 16 entries is ignored.
    if (control && control->TransparentColor != NO_TRANSPARENT_COLOR &&
        control->TransparentColor < palette->ColorCount) {
        const GifColorType &c = palette->Colors[control->TransparentColor];
        result.transparentIndex = control->TransparentColor;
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
    // Compares colours, not indices: if entries 3 and 7 hold the same RGB and 3 is the transparent
    // one, pixels of both become 0.
    auto finalColour = [keyed, key](QRgb rgb) {
        return keyed && (rgb & RGB_MASK) == key ? 0u : (rgb | 0xff000000u);
    };
    std::array<QRgb, 256> colours;
    std::array<bool, 256> inTable;
    // All 256 values a pixel byte can take get an entry, so the look-up can't run past the arrays.
    // Those beyond the palette are only marked, and fail when a pixel uses one.
    for (int i = 0; i < 256; ++i) {
        inTable[size_t(i)] = i < palette->ColorCount;
        const GifColorType c = inTable[size_t(i)] ? palette->Colors[i] : GifColorType{0, 0, 0};
        colours[size_t(i)] = finalColour(qRgb(c.Red, c.Green, c.Blue));
    }

    result.size = QSize(gif->SWidth, gif->SHeight);
    if (pixels == GifPixels::Unread)
        return result;
    QImage image;
    if (pixels == GifPixels::Keep) {
        image = QImage(result.size, keyed ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (image.isNull())
            return fail(
                QStringLiteral("GIF picture too large to hold (%1 × %2)").arg(gif->SWidth).arg(gif->SHeight));
        image.fill(finalColour(background));
    }
    // An interlaced image sends its lines in four passes: every 8th from 0, every 8th from 4, every
    // 4th from 2, every 2nd from 1.
    constexpr int passStart[] = {0, 4, 2, 1};
    constexpr int passStep[] = {8, 8, 4, 2};
    // Holds a whole line of the image, even where it is wider than the screen.
    std::vector<GifPixelType> source(size_t(desc.Width));
    int pass = 0;
    int y = desc.Interlace ? passStart[0] : 0;
    for (int line = 0; line < desc.Height; ++line) {
        if (DGifGetLine(gif.get(), source.data(), desc.Width) != GIF_OK)
            return broken();
        const int row = desc.Top + y;
        if (desc.Interlace) {
            y += passStep[pass];
            // Short images can skip whole passes, hence a loop. With a height of 5 the rows come
            // as 0, 4, 2, 1, 3; with a height of 2, row 4 of the second pass and row 2 of the
            // third are both passed over to reach row 1.
            while (pass < 3 && y >= desc.Height)
                y = passStart[++pass];
        } else {
            ++y;
        }
        // Lines off the screen are dropped only after they have been read, because the next line
        // follows them in the stream.
        if (row < 0 || row >= gif->SHeight)
            continue;
        auto *out = image.isNull() ? nullptr : reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 0; x < desc.Width; ++x) {
            const int column = desc.Left + x;
            const int index = source[size_t(x)];
            // A transparent pixel keeps the fill from above, already 0. Without a transparent
            // colour the index is -1, which no pixel matches.
            if (column < 0 || column >= gif->SWidth || index == result.transparentIndex)
                continue;
            // Checked even when nothing is being written, so a check refuses the same pixels as a
            // full decode.
            if (!inTable[size_t(index)])
                return fail(QStringLiteral("GIF pixel outside its colour table"));
            if (out)
                out[column] = colours[size_t(index)];
        }
    }
    result.image = std::move(image);
    return result;
}

} // namespace platform
