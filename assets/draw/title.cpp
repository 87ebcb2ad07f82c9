// The title of the work, two lines of glossy blue letters that the page's white shows around.

#include "artwork.h"
#include "drawings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

constexpr QRgb key = 0xffee1e26;
constexpr int width = 615;
constexpr int height = 84;
constexpr double rimWidth = 0.6;

// Where each line's ink must lie, to the pixel: the page places the picture by its corner and the
// eye reads the title by its margins. Top and bottom are the ink rows of the whole line (capital and
// descenders for the first, lower case and descenders for the second).
struct TitleLine
{
    const char *text;
    int left, right; // first and last ink column
    int top, bottom; // first and last ink row
};

const TitleLine lines[] = {
    {"Последовательное и параллельное", 2, 613, 1, 34},
    {"соединение проводников", 0, 450, 55, 82},
};

// A heavy, wide face: the bold sans is drawn large and then pressed into the line's box, wider than
// it is tall.
QFont titleFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(100);
    font.setWeight(QFont::Black);
    font.setKerning(true);
    return font;
}

struct Glyph
{
    QPainterPath outline;
    double baseline = 0; // of the glyph's line, in the glyph's own coordinates
};

std::vector<Glyph> glyphsOf(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    std::vector<Glyph> glyphs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace())
            continue;
        Glyph glyph;
        glyph.outline.addText(metrics.horizontalAdvance(text.left(i)), 0, font, text.mid(i, 1));
        glyphs.push_back(glyph);
    }
    return glyphs;
}

QRectF boundsOf(const std::vector<Glyph> &glyphs)
{
    QRectF bounds;
    for (const Glyph &glyph : glyphs)
        bounds = bounds.united(glyph.outline.boundingRect());
    return bounds;
}

// The gloss of an enamel sign: medium blue at the top, deepest just above the middle, a sudden
// lighter band below it that fades to almost white at the letter's foot.
QLinearGradient glossFor(const QRectF &letter, double baseline)
{
    QLinearGradient gloss(0, letter.top(), 0, baseline);
    gloss.setColorAt(0.00, QColor(0x3f, 0x6e, 0xc4));
    gloss.setColorAt(0.18, QColor(0x2a, 0x5b, 0xb4));
    gloss.setColorAt(0.44, QColor(0x0a, 0x3e, 0x96));
    gloss.setColorAt(0.52, QColor(0x1c, 0x4c, 0xa4));
    gloss.setColorAt(0.56, QColor(0x78, 0x9b, 0xd2));
    gloss.setColorAt(0.84, QColor(0xb4, 0xc8, 0xea));
    gloss.setColorAt(1.00, QColor(0xe4, 0xec, 0xf9));
    // Descenders mirror the lower band back toward blue, so that they still read on white.
    gloss.setSpread(QGradient::ReflectSpread);
    return gloss;
}

void drawLine(QPainter &painter, const TitleLine &line, const QFont &font)
{
    std::vector<Glyph> glyphs = glyphsOf(QString::fromUtf8(line.text), font);
    const QRectF ink = boundsOf(glyphs);
    // Map the outlines' bounds onto the pixel edges of the wanted ink box, so that the antialiased
    // rim starts exactly on the first ink row and column and ends on the last.
    const QRectF box(line.left, line.top, line.right + 1 - line.left, line.bottom + 1 - line.top);
    QTransform press;
    press.translate(box.left(), box.top());
    press.scale(box.width() / ink.width(), box.height() / ink.height());
    press.translate(-ink.left(), -ink.top());

    const double baseline = press.map(QPointF(0, 0)).y();
    const QColor rim(0x0a, 0x3e, 0x96, 0x70);
    for (const Glyph &glyph : glyphs) {
        const QPainterPath outline = press.map(glyph.outline);
        const QRectF letter = outline.boundingRect();
        painter.fillPath(outline, glossFor(letter, std::max(baseline, letter.top() + 1)));
        // A faint rim keeps the pale feet apart from the page; it lies inside the letter, so the ink
        // keeps its box.
        QPainterPathStroker stroker;
        stroker.setWidth(2 * rimWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.fillPath(stroker.createStroke(outline).intersected(outline), rim);
    }
}

// Coverage too faint to see would still count as ink beside the wanted box; it goes back to nothing.
void dropFaintCoverage(QImage &art)
{
    for (int y = 0; y < art.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(art.scanLine(y));
        for (int x = 0; x < art.width(); ++x)
            if (qAlpha(line[x]) < 10)
                line[x] = 0;
    }
}

} // namespace

QImage drawTitle()
{
    QImage art = artCanvas(width, height);
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = titleFont();
        for (const TitleLine &line : lines)
            drawLine(painter, line, font);
    }
    dropFaintCoverage(art);
    return flattenOnKey(art, key);
}
