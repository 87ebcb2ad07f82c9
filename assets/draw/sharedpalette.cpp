/*
 * Reduces several pictures to one common palette. paletteFor stacks them into a single image and
 * has libimagequant choose the colours, leaving out the key. quantiseTogether then replaces each
 * pixel that is not the key with its nearest palette colour, and keeps every choice in a table
 * shared by all the pictures, so a given colour ends up the same wherever it occurs.
 */
#include "sharedpalette.h"

#include <QHash>

#include <libimagequant.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

struct LiqDeleter
{
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

int distance(QRgb a, QRgb b)
{
    // Weighted like the eye's sensitivity, enough to choose among nearby shades.
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // A squared distance, so only comparisons between its values mean anything. A difference of 10
    // counts 400 in green but 200 in blue. The largest result, 9 * 255 * 255 = 585225, fits an
    // int.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The key must arrive without its alpha bits, since it is compared with masked pixels. If the
// quantiser fails, the exact colours alone are returned, which may be an empty list.
std::vector<QRgb> paletteFor(const std::vector<QImage> &pictures, QRgb key,
                             const std::vector<QRgb> &exactColors)
{
    int width = 0;
    int height = 0;
    for (const QImage &picture : pictures) {
        width = std::max(width, picture.width());
        height += picture.height();
    }
    // All pictures stacked into one, so that one palette serves them all.
    std::vector<liq_color> rgba(size_t(width) * size_t(height), liq_color{0, 0, 0, 0});
    int top = 0;
    for (const QImage &picture : pictures) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y) & RGB_MASK;
                if (c != key)
                    rgba[size_t(top + y) * size_t(width) + size_t(x)] =
                        liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255};
            }
        top += picture.height();
    }
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 255);
    // With a minimum quality of 0 the quantiser does not give up because the match is too poor.
    liq_set_quality(attr.get(), 0, 100);
    liq_set_speed(attr.get(), 1);
    // libimagequant may read the pixels from our buffer until the image is destroyed, so rgba is
    // declared first and outlives it.
    std::unique_ptr<liq_image, LiqDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
    std::vector<QRgb> palette(exactColors.begin(), exactColors.end());
    if (!image)
        return palette;
    for (QRgb c : exactColors)
        liq_image_add_fixed_color(image.get(),
                                  liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255});
    liq_result *raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return palette;
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    // The entries belong to the result, so they are copied out while it is still alive.
    const liq_palette *entries = liq_get_palette(result.get());
    palette.clear();
    for (unsigned i = 0; i < entries->count; ++i) {
        const liq_color &c = entries->entries[i];
        if (c.a == 0)
            continue;
        QRgb rgb = qRgb(c.r, c.g, c.b);
        // Flipping the lowest blue bit moves the colour by one step, 02a2ea to 02a2eb for
        // instance, so a drawn pixel cannot turn into background.
        if ((rgb & RGB_MASK) == key)
            rgb ^= 1; // the key's RGB belongs to the background alone
        palette.push_back(rgb);
    }
    for (QRgb c : exactColors)
        if (std::find(palette.begin(), palette.end(), c | 0xff000000u) == palette.end())
            palette.push_back(c | 0xff000000u);
    return palette;
}

} // namespace

std::vector<QImage> quantiseTogether(const std::vector<QImage> &pictures, QRgb key,
                                     const std::vector<QRgb> &exactColors)
{
    key &= RGB_MASK;
    const std::vector<QRgb> palette = paletteFor(pictures, key, exactColors);
    QHash<QRgb, QRgb> nearest;
    std::vector<QImage> out;
    for (const QImage &picture : pictures) {
        QImage reduced = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < reduced.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(reduced.scanLine(y));
            for (int x = 0; x < reduced.width(); ++x) {
                const QRgb c = line[x] & RGB_MASK;
                if (c == key)
                    continue;
                auto found = nearest.constFind(c);
                if (found == nearest.constEnd()) {
                    // With an empty palette the colour stays as it is. Otherwise the strict
                    // comparison below gives a tie to the earlier palette entry, which keeps the
                    // choice repeatable.
                    QRgb best = palette.empty() ? c : palette.front();
                    int bestDistance = std::numeric_limits<int>::max();
                    for (QRgb p : palette) {
                        const int d = distance(c | 0xff000000u, p);
                        if (d < bestDistance) {
                            bestDistance = d;
                            best = p;
                        }
                    }
                    found = nearest.insert(c, best | 0xff000000u);
                }
                line[x] = *found;
            }
        }
        out.push_back(reduced);
    }
    return out;
}
