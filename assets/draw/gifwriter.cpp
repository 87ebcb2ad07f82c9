/*
 * Turns a picture into a GIF or JPEG file. For a GIF, the picture becomes a palette and one index
 * a pixel: its own colours are collected if they fit one table, otherwise libimagequant chooses
 * them. Both ways return the same structure, in which the transparent colour, if set, sits at the
 * requested index and is used by exactly the pixels of that colour. The table is then padded to a
 * power of two and handed to giflib in file order: screen, control extension, image, rows. Failure
 * is reported as false, with a text where the caller supplied a place for it.
 */
#include "gifwriter.h"

#include <QFile>
#include <QHash>
#include <QImageWriter>

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Pixels run row by row without padding, so pixel (x, y) is at y * width + x and its value is a
// position in the palette.
struct Indexed
{
    std::vector<QRgb> palette;
    std::vector<GifByteType> pixels;
};

// One deleter serves all three libimagequant handles; the pointer type selects the matching
// destroy call.
struct LiqDeleter
{
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

// Returning false lets a caller store the reason and leave in one statement. A null error drops
// the text.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Exact palette when the picture already has few enough colours.
std::optional<Indexed> indexExactly(const QImage &image, const GifOptions &options)
{
    // Without a transparent colour this is black, but every use below also checks the option, so
    // black stays an ordinary colour.
    const QRgb key = options.transparentColor.value_or(0) & RGB_MASK;
    std::vector<QRgb> artwork; // every colour but the key, in the order first met
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & RGB_MASK;
            if ((options.transparentColor && c == key) || seen.contains(c))
                continue;
            seen.insert(c, 0);
            artwork.push_back(c);
            // The key takes a place of its own: with one, 255 artwork colours still fit and the
            // 256th sends the picture to quantisation; without one, 256 fit.
            if (artwork.size() + (options.transparentColor ? 1 : 0) > 256)
                return std::nullopt;
        }
    }
    Indexed out;
    out.palette = artwork;
    if (options.transparentColor) {
        // Entries in front of the transparent one that the artwork cannot fill repeat an artwork
        // colour (or black), never the key.
        const QRgb filler = artwork.empty() ? qRgb(0, 0, 0) : artwork.front();
        // With artwork colours a and b and a transparent index of 5, the palette becomes a, b, a,
        // a, a, key.
        while (out.palette.size() < size_t(options.transparentIndex))
            out.palette.push_back(filler);
        out.palette.insert(out.palette.begin() + options.transparentIndex, key);
    }
    QHash<QRgb, int> index;
    // Going backwards lets the lowest position win when fillers repeat a colour: in a, b, a, a, a,
    // key the colour a maps to 0.
    for (int i = int(out.palette.size()) - 1; i >= 0; --i)
        index.insert(out.palette[size_t(i)], i);
    if (options.transparentColor)
        index.insert(key, options.transparentIndex);
    out.pixels.resize(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.pixels[size_t(y) * size_t(image.width()) + size_t(x)] =
                GifByteType(index.value(line[x] & RGB_MASK));
    }
    return out;
}

// Reduces a picture with too many colours, then rebuilds the resulting palette around the key. The
// lines are read as 32-bit pixels, which holds because writeGif converts the picture first.
std::optional<Indexed> quantise(const QImage &image, const GifOptions &options, QString *error)
{
    const int w = image.width();
    const int h = image.height();
    const QRgb key = options.transparentColor.value_or(0) & RGB_MASK;
    // libimagequant reads this buffer through the pointer it is given, so the buffer must outlive
    // liqImage. Being declared earlier, it is destroyed later.
    std::vector<liq_color> rgba(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x] & RGB_MASK;
            // Key pixels go in fully transparent, so that the background colour does not compete
            // with the artwork for opaque entries.
            const bool transparent = options.transparentColor && c == key;
            rgba[size_t(y) * size_t(w) + size_t(x)] =
                liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), uchar(transparent ? 0 : 255)};
        }
    }
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    // With a key, one entry of the table is kept for it.
    liq_set_max_colors(attr.get(), options.transparentColor ? 255 : 256);
    // A minimum quality of 0 means no result is refused as too poor; speed 1 is the slowest and
    // most careful setting.
    liq_set_quality(attr.get(), 0, 100);
    liq_set_speed(attr.get(), 1);
    std::unique_ptr<liq_image, LiqDeleter> liqImage(liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0));
    if (!liqImage) {
        if (error)
            *error = QStringLiteral("libimagequant could not take the picture");
        return std::nullopt;
    }
    for (QRgb c : options.exactColors)
        liq_image_add_fixed_color(liqImage.get(),
                                  liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255});
    liq_result *rawResult = nullptr;
    if (liq_image_quantize(liqImage.get(), attr.get(), &rawResult) != LIQ_OK) {
        if (error)
            *error = QStringLiteral("libimagequant could not quantise the picture");
        return std::nullopt;
    }
    std::unique_ptr<liq_result, LiqDeleter> result(rawResult);
    liq_set_dithering_level(result.get(), options.dithering);
    Indexed out;
    out.pixels.resize(size_t(w) * size_t(h));
    // Remapping comes before the palette is read, because it can still adjust the palette's
    // colours. The palette belongs to result and is valid only as long as that lives.
    liq_write_remapped_image(result.get(), liqImage.get(), out.pixels.data(), out.pixels.size());
    const liq_palette *palette = liq_get_palette(result.get());

    // libimagequant's own transparent entries are not trusted with the background: dithering may
    // spread key pixels onto opaque entries or artwork onto the transparent one. The key gets an entry
    // of its own at the wanted index, and exactly the pixels of the key colour use it.
    std::vector<QRgb> opaque;
    // Maps libimagequant's entry numbers to positions in opaque; -1 marks a transparent entry,
    // which is left out.
    std::vector<int> opaqueOf(palette->count, -1);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color &c = palette->entries[i];
        if (c.a == 0)
            continue;
        QRgb rgb = qRgb(c.r, c.g, c.b);
        if (options.transparentColor && rgb == key)
            rgb = qRgb(c.r, c.g, c.b ^ 1); // never a second entry with the key's RGB
        opaqueOf[i] = int(opaque.size());
        opaque.push_back(rgb);
    }
    // Later code takes the front colour and searches for a nearest one, so the list must not be
    // empty.
    if (opaque.empty())
        opaque.push_back(qRgb(0, 0, 0));
    // Compares squared RGB distances; on a tie the earlier entry wins.
    auto nearestOpaque = [&opaque](QRgb c) {
        int best = 0;
        int bestDistance = INT_MAX;
        for (size_t j = 0; j < opaque.size(); ++j) {
            const int dr = qRed(c) - qRed(opaque[j]);
            const int dg = qGreen(c) - qGreen(opaque[j]);
            const int db = qBlue(c) - qBlue(opaque[j]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(j);
            }
        }
        return best;
    };
    const int keyIndex = options.transparentColor ? options.transparentIndex : -1;
    out.palette = opaque;
    if (options.transparentColor) {
        while (out.palette.size() < size_t(keyIndex))
            out.palette.push_back(opaque.front());
        out.palette.insert(out.palette.begin() + keyIndex, key);
    }
    // Inserting the key moves the entries from its index onward up by one. With the key at 3,
    // opaque entry 2 stays at 2 and entry 3 becomes 4. Without a key nothing moves.
    auto tableIndex = [keyIndex](int opaqueIndex) {
        return keyIndex >= 0 && opaqueIndex >= keyIndex ? opaqueIndex + 1 : opaqueIndex;
    };
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            GifByteType &p = out.pixels[size_t(y) * size_t(w) + size_t(x)];
            const QRgb c = line[x] & RGB_MASK;
            if (options.transparentColor && c == key) {
                p = GifByteType(keyIndex);
                continue;
            }
            // An artwork pixel that landed on a transparent entry takes the opaque colour nearest
            // to its original one; the others keep libimagequant's choice, dithering included.
            const int j = opaqueOf[p] >= 0 ? opaqueOf[p] : nearestOpaque(c);
            p = GifByteType(tableIndex(j));
        }
    }
    return out;
}

} // namespace

bool writeGif(const QString &path, const QImage &source, const GifOptions &options, QString *error)
{
    // Both indexing functions read scan lines as QRgb, so the format must be 32-bit whatever the
    // source was.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::optional<Indexed> indexed = indexExactly(image, options);
    if (!indexed)
        indexed = quantise(image, options, error);
    if (!indexed)
        return false;

    // The requested size is a minimum. With 37 colours and 16 entries requested, 37 counts and the
    // table grows to 64; with 256 requested it is 256.
    const int entries = std::max<int>(options.paletteEntries, int(indexed->palette.size()));
    int tableSize = 2;
    while (tableSize < entries)
        tableSize *= 2;
    if (tableSize > 256)
        return fail(error, QStringLiteral("%1: more than 256 colours").arg(path));
    std::vector<GifColorType> table(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < indexed->palette.size(); ++i)
        table[i] =
            GifColorType{GifByteType(qRed(indexed->palette[i])), GifByteType(qGreen(indexed->palette[i])),
                         GifByteType(qBlue(indexed->palette[i]))};
    // Padding entries repeat an artwork colour, never the transparent one.
    GifColorType filler{0, 0, 0};
    // The first entry that is not the key supplies the padding: entry 1 if the key is at 0,
    // otherwise entry 0.
    for (size_t i = 0; i < indexed->palette.size(); ++i)
        if (!options.transparentColor || int(i) != options.transparentIndex) {
            filler = table[i];
            break;
        }
    for (size_t i = indexed->palette.size(); i < table.size(); ++i)
        table[i] = filler;

    int openError = 0;
    // The false argument lets giflib overwrite an existing file.
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &openError);
    if (!gif)
        return fail(
            error,
            QStringLiteral("%1: cannot write (%2)").arg(path, QString::fromUtf8(GifErrorString(openError))));
    // The graphic control extension written below belongs to GIF 89a, so the version is set before
    // the screen descriptor writes the header.
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(tableSize, table.data());
    bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = options.transparentColor ? options.transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t extensionLength = EGifGCBToExtension(&control, extension);
    // Once a step fails, ok skips the remaining writes, but control still reaches the close and
    // the free below.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indexed->pixels.data() + size_t(y) * size_t(image.width()), image.width()) ==
             GIF_OK;
    int closeError = 0;
    // Closing releases gif, so its error code is saved first. The message prefers this code and
    // falls back on the one from closing.
    const int gifError = gif->Error;
    if (EGifCloseFile(gif, &closeError) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    if (!ok)
        return fail(error,
                    QStringLiteral("%1: giflib failed (%2)")
                        .arg(path, QString::fromUtf8(GifErrorString(gifError ? gifError : closeError))));
    return true;
}

// The RGB32 conversion drops alpha, which JPEG cannot store. If writing fails, the error text
// combines the path with the writer's own message.
bool writeJpeg(const QString &path, const QImage &image, int quality, QString *error)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return fail(error, QStringLiteral("%1: %2").arg(path, writer.errorString()));
    return true;
}
