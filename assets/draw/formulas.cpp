// The laws of the series and of the parallel connection, set as a textbook sets them: serif type,
// italic quantities, upright digits, smaller lowered subscripts and stacked reciprocals.

#include "artwork.h"
#include "drawings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

// Outlines are built at this size and scaled into the picture, so that a capital can be given its
// height to a fraction of a pixel.
constexpr int designSize = 100;
constexpr double subscriptScale = 0.68;
constexpr double subscriptDrop = 0.24; // of the design size, below the baseline
constexpr double signSpace = 0.18;     // natural space either side of = and +, before stretching

QFont serif(bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(designSize);
    font.setItalic(italic);
    return font;
}

QPainterPath textPath(const QString &text, bool italic, double scale = 1.0)
{
    QPainterPath path;
    path.addText(0, 0, serif(italic), text);
    return QTransform::fromScale(scale, scale).map(path);
}

double advanceOf(const QString &text, bool italic, double scale = 1.0)
{
    return QFontMetricsF(serif(italic)).horizontalAdvance(text) * scale;
}

// One piece of a formula in design units, its origin on the baseline at its left.
struct Atom
{
    QPainterPath ink;
    double advance = 0;
    double stretch = 0; // how many units of the formula's free space this piece takes
};

class Formula
{
public:
    // An italic quantity with an optional subscript digit: I, U₁, R₃.
    Formula &quantity(const QString &letter, const QString &subscript = {})
    {
        atoms_.push_back(quantityAtom(letter, subscript));
        return *this;
    }
    Formula &sign(const QString &text)
    {
        space();
        upright(text);
        space();
        return *this;
    }
    Formula &upright(const QString &text)
    {
        atoms_.push_back({textPath(text, false), advanceOf(text, false), 0});
        return *this;
    }
    Formula &space(double weight = 1.0)
    {
        atoms_.push_back({{}, signSpace * designSize * weight, weight});
        return *this;
    }
    // 1 over a quantity: the digit above a bar above the quantity, the bar on the axis of = and +.
    Formula &reciprocal(const QString &letter, const QString &subscript = {})
    {
        const QPainterPath one = textPath(QStringLiteral("1"), false);
        const Atom below = quantityAtom(letter, subscript);
        const QRectF oneInk = one.boundingRect();
        const QRectF belowInk = below.ink.boundingRect();
        const double overhang = 0.05 * designSize;
        const double bar = std::max(oneInk.width(), belowInk.right()) + 2 * overhang;
        const double axis = axisHeight();
        const double thickness = 0.05 * designSize;
        const double gapAbove = 0.055 * designSize;
        const double gapBelow = 0.09 * designSize;

        Atom fraction;
        fraction.ink.addRect(QRectF(0, -axis - thickness / 2, bar, thickness));
        fraction.ink.addPath(one.translated((bar - oneInk.width()) / 2 - oneInk.left(),
                                            -axis - thickness / 2 - gapAbove - oneInk.bottom()));
        fraction.ink.addPath(below.ink.translated((bar - belowInk.right()) / 2,
                                                  -axis + thickness / 2 + gapBelow + capHeight()));
        fraction.advance = bar + 0.04 * designSize;
        atoms_.push_back(fraction);
        return *this;
    }

    // The formula's outline, its gaps stretched so that its ink runs exactly `inkWidth` design units.
    QPainterPath laidOut(double inkWidth) const
    {
        const QRectF tight = layout(0).boundingRect();
        const QRectF loose = layout(1).boundingRect();
        const double perUnit = loose.width() - tight.width();
        const double extra = perUnit > 0 ? (inkWidth - tight.width()) / perUnit : 0;
        return layout(extra);
    }

    static double capHeight() { return -textPath(QStringLiteral("I"), false).boundingRect().top(); }
    static double axisHeight() { return -textPath(QStringLiteral("="), false).boundingRect().center().y(); }

private:
    static Atom quantityAtom(const QString &letter, const QString &subscript)
    {
        Atom atom{textPath(letter, true), advanceOf(letter, true), 0};
        if (!subscript.isEmpty()) {
            // An italic capital leans right at its top only; the subscript tucks in under the lean.
            const double tuck = 0.04 * designSize;
            atom.ink.addPath(textPath(subscript, false, subscriptScale)
                                 .translated(atom.advance - tuck, subscriptDrop * designSize));
            atom.advance += advanceOf(subscript, false, subscriptScale) - tuck;
        }
        return atom;
    }

    QPainterPath layout(double extraPerStretch) const
    {
        QPainterPath path;
        double x = 0;
        for (const Atom &atom : atoms_) {
            path.addPath(atom.ink.translated(x, 0));
            x += atom.advance + atom.stretch * extraPerStretch;
        }
        return path;
    }

    std::vector<Atom> atoms_;
};

// Where a formula's ink lies in the picture: first and last ink column, and the baseline row on which
// its capitals stand.
struct Placement
{
    int left, right;
    int baselineRow;
};

void drawFormula(QPainter &painter, const Formula &formula, const Placement &place, double capPixels)
{
    const double scale = capPixels / Formula::capHeight();
    const QPainterPath outline = formula.laidOut((place.right + 1 - place.left) / scale);
    QTransform toPicture;
    // The bottom edge of the baseline row; the ink's left edge on the first ink column's left edge.
    toPicture.translate(place.left, place.baselineRow + 1);
    toPicture.scale(scale, scale);
    toPicture.translate(-outline.boundingRect().left(), 0);
    painter.fillPath(toPicture.map(outline), Qt::black);
}

// Light-grey specks of a scanned page on the ground, the same every time the picture is drawn.
void speckle(QImage &picture, int count, int faintest, int darkest, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.bounded(picture.width());
        const int y = random.bounded(picture.height());
        if (qGray(picture.pixel(x, y)) < 0xf0)
            continue; // never into the letters
        const int grey = random.bounded(darkest, faintest + 1);
        picture.setPixel(x, y, qRgb(grey, grey, grey));
    }
}

const QString sub1 = QStringLiteral("1");
const QString sub2 = QStringLiteral("2");
const QString sub3 = QStringLiteral("3");
const QString ellipsis = QString(QChar(0x2026));

} // namespace

QImage drawSeriesFormulas()
{
    QImage art = artCanvas(714, 42);
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        const double cap = 16.5;
        Formula current;
        current.quantity("I").sign("=").quantity("I", sub1).sign("=").quantity("I", sub2).upright(",");
        drawFormula(painter, current, {10, 153, 29}, cap);
        Formula voltage;
        voltage.quantity("U").sign("=").quantity("U", sub1).sign("+").quantity("U", sub2).upright(",");
        drawFormula(painter, voltage, {190, 353, 29}, cap);
        Formula resistance;
        resistance.quantity("R").sign("=").quantity("R", sub1).sign("+").quantity("R", sub2).sign("+");
        resistance.quantity("R", sub3).sign("+").upright(ellipsis).space(1.5).upright(".");
        drawFormula(painter, resistance, {400, 701, 29}, cap);
    }
    // Grey ink on a grey ground keeps the picture within one palette, every shade exact.
    QImage picture = flattenOn(art, QColor(0xfe, 0xfe, 0xfe));
    speckle(picture, 220, 0xf9, 0xec, 3);
    return picture;
}

QImage drawParallelFormulas()
{
    QImage art = artCanvas(703, 63);
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        const double cap = 17;
        Formula voltage;
        voltage.quantity("U").sign("=").quantity("U", sub1).sign("=").quantity("U", sub2).upright(".");
        drawFormula(painter, voltage, {20, 181, 37}, cap);
        Formula current;
        current.quantity("I").sign("=").quantity("I", sub1).sign("+").quantity("I", sub2).upright(".");
        drawFormula(painter, current, {223, 365, 37}, cap);
        Formula conductance;
        conductance.reciprocal("R").sign("=").reciprocal("R", sub1).sign("+").reciprocal("R", sub2);
        conductance.sign("+").reciprocal("R", sub3).sign("+").upright(ellipsis).space(1.5).upright(".");
        drawFormula(painter, conductance, {403, 697, 37}, cap);
    }
    QImage picture = flattenOn(art, QColor(0xfe, 0xfe, 0xfe));
    speckle(picture, 120, 0xfc, 0xf9, 5);
    return picture;
}
