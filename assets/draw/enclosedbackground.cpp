/*
 * Separates background from enclosed pockets by flooding key-coloured pixels inward from the
 * picture's four edges, then painting the key pixels the flood missed. Alpha is ignored in
 * comparisons, and painted pixels become opaque.
 */
#include "enclosedbackground.h"

#include <QPoint>

#include <vector>

void fillEnclosedBackground(QImage &picture, QRgb key, QRgb fill)
{
    const int w = picture.width();
    const int h = picture.height();
    key &= RGB_MASK;
    std::vector<char> reached(size_t(w) * size_t(h), 0);
    std::vector<QPoint> todo;
    // Marking a pixel before it is queued keeps it from being queued twice. Steps go sideways and
    // up or down, so a pocket touching the background only at a corner counts as enclosed.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y) * size_t(w) + size_t(x)])
            return;
        if ((picture.pixel(x, y) & RGB_MASK) != key)
            return;
        reached[size_t(y) * size_t(w) + size_t(x)] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!reached[size_t(y) * size_t(w) + size_t(x)] && (picture.pixel(x, y) & RGB_MASK) == key)
                picture.setPixel(x, y, fill | 0xff000000u);
}
