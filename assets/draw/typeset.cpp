/*
 * Lays runs of text end to end on one baseline and paints them as outlines. Measuring and drawing
 * both take their font from fontFor and advance by its horizontalAdvance, so width matches the
 * distance draw moves, which drawCentred relies on to find the left end.
 */
#include "typeset.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
// Subscripts at 70 % of the body size, their baseline a quarter of the body size lower: a textbook's
// proportions, readable at the sizes of the tables.
constexpr double subscriptScale = 0.7;
constexpr double subscriptDrop = 0.24;
} // namespace

Typeset::Typeset(double pixelSize) : pixelSize_(pixelSize) {}

QFont Typeset::fontFor(const TextRun &run) const
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(qRound(run.subscript ? pixelSize_ * subscriptScale : pixelSize_));
    font.setItalic(run.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double Typeset::lift(const TextRun &run) const
{
    // Positive means up. draw subtracts this from y, which grows downwards, so at 20 px a
    // subscript's baseline lands 4.8 px lower.
    return run.subscript ? -pixelSize_ * subscriptDrop : 0.0;
}

double Typeset::width(const Runs &runs) const
{
    double total = 0.0;
    for (const TextRun &run : runs)
        total += QFontMetricsF(fontFor(run)).horizontalAdvance(run.text);
    return total;
}

double Typeset::draw(QPainter &painter, QPointF origin, const Runs &runs) const
{
    double x = origin.x();
    for (const TextRun &run : runs) {
        const QFont font = fontFor(run);
        QPainterPath path;
        // As a path, the glyphs are filled with the painter's brush and outlined with its pen.
        path.addText(x, origin.y() - lift(run), font, run.text);
        painter.drawPath(path);
        x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    return x;
}

void Typeset::drawCentred(QPainter &painter, QPointF centre, const Runs &runs) const
{
    draw(painter, QPointF(centre.x() - width(runs) / 2.0, centre.y()), runs);
}

double Typeset::axis() const
{
    return QFontMetricsF(fontFor(TextRun{})).xHeight() / 2.0;
}
