#include "gifwriter.h"

#include <QFile>
#include <QHash>
#include <QImageWriter>

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <memory>

namespace {

struct Indexed {
    std::vector<QRgb> palette;
    std::vector<GifByteType> pixels;
};

struct LiqDeleter {
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Exact palette when the picture already has few enough colours.
std::optional<Indexed> indexExactly(const QImage &image, const GifOptions &options)
{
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
        while (out.palette.size() < size_t(options.transparentIndex))
            out.palette.push_back(filler);
        out.palette.insert(out.palette.begin() + options.transparentIndex, key);
    }
    QHash<QRgb, int> index;
    for (int i = int(out.palette.size()) - 1; i >= 0; --i)
        index.insert(out.palette[size_t(i)], i);
    if (options.transparentColor)
        index.insert(key, options.transparentIndex);
    out.pixels.resize(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.pixels[size_t(y) * size_t(image.width()) + size_t(x)] = GifByteType(index.value(line[x] & RGB_MASK));
    }
    return out;
}

std::optional<Indexed> quantise(const QImage &image, const GifOptions &options, QString *error)
{
    const int w = image.width();
    const int h = image.height();
    const QRgb key = options.transparentColor.value_or(0) & RGB_MASK;
    std::vector<liq_color> rgba(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x] & RGB_MASK;
            const bool transparent = options.transparentColor && c == key;
            rgba[size_t(y) * size_t(w) + size_t(x)] =
                liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), uchar(transparent ? 0 : 255)};
        }
    }
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 256);
    liq_set_quality(attr.get(), 0, 100);
    liq_set_speed(attr.get(), 1);
    std::unique_ptr<liq_image, LiqDeleter> liqImage(liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0));
    if (!liqImage) {
        if (error)
            *error = QStringLiteral("libimagequant could not take the picture");
        return std::nullopt;
    }
    for (QRgb c : options.exactColors)
        liq_image_add_fixed_color(liqImage.get(), liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255});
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
    liq_write_remapped_image(result.get(), liqImage.get(), out.pixels.data(), out.pixels.size());
    const liq_palette *palette = liq_get_palette(result.get());

    // Put the transparent entry at the wanted index and keep its RGB unique in the table.
    std::vector<int> order(palette->count);
    for (unsigned i = 0; i < palette->count; ++i)
        order[i] = int(i);
    int transparentSource = -1;
    for (unsigned i = 0; i < palette->count; ++i)
        if (palette->entries[i].a == 0)
            transparentSource = int(i);
    std::vector<QRgb> colours(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color &c = palette->entries[i];
        QRgb rgb = qRgb(c.r, c.g, c.b);
        if (options.transparentColor && int(i) != transparentSource && rgb == key)
            rgb = qRgb(c.r, c.g, c.b ^ 1); // never a second entry with the key's RGB
        colours[i] = rgb;
    }
    std::vector<int> remap(palette->count);
    if (transparentSource >= 0) {
        colours[size_t(transparentSource)] = key;
        const int wanted = std::min(options.transparentIndex, int(palette->count) - 1);
        std::swap(colours[size_t(transparentSource)], colours[size_t(wanted)]);
        for (unsigned i = 0; i < palette->count; ++i)
            remap[i] = int(i);
        remap[size_t(transparentSource)] = wanted;
        remap[size_t(wanted)] = transparentSource;
        for (auto &p : out.pixels)
            p = GifByteType(remap[p]);
    }
    out.palette = std::move(colours);
    return out;
}

} // namespace

bool writeGif(const QString &path, const QImage &source, const GifOptions &options, QString *error)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::optional<Indexed> indexed = indexExactly(image, options);
    if (!indexed)
        indexed = quantise(image, options, error);
    if (!indexed)
        return false;

    const int entries = std::max<int>(options.paletteEntries, int(indexed->palette.size()));
    int tableSize = 2;
    while (tableSize < entries)
        tableSize *= 2;
    if (tableSize > 256)
        return fail(error, QStringLiteral("%1: more than 256 colours").arg(path));
    std::vector<GifColorType> table(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < indexed->palette.size(); ++i)
        table[i] = GifColorType{GifByteType(qRed(indexed->palette[i])), GifByteType(qGreen(indexed->palette[i])),
                                GifByteType(qBlue(indexed->palette[i]))};
    // Padding entries repeat an artwork colour, never the transparent one.
    GifColorType filler{0, 0, 0};
    for (size_t i = 0; i < indexed->palette.size(); ++i)
        if (!options.transparentColor || int(i) != options.transparentIndex) {
            filler = table[i];
            break;
        }
    for (size_t i = indexed->palette.size(); i < table.size(); ++i)
        table[i] = filler;

    int openError = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &openError);
    if (!gif)
        return fail(error, QStringLiteral("%1: cannot write (%2)").arg(path, QString::fromUtf8(GifErrorString(openError))));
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
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indexed->pixels.data() + size_t(y) * size_t(image.width()), image.width()) == GIF_OK;
    int closeError = 0;
    const int gifError = gif->Error;
    if (EGifCloseFile(gif, &closeError) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    if (!ok)
        return fail(error, QStringLiteral("%1: giflib failed (%2)").arg(path, QString::fromUtf8(GifErrorString(gifError ? gifError : closeError))));
    return true;
}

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
