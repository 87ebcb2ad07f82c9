// The tables picture: the two ruled tables of the textbook page into which the pupil writes the
// readings and the resistances, with the look of a scanned page.

#include "drawings.h"
#include "typeset.h"

#include "tablerules.h"

#include <QPainter>

#include <array>
#include <random>

namespace {

// Draws a picture of two ruled tables on speckled paper and returns it as an opaque image.
// `drawTables` lays the layers down in a fixed order: paper pixels first, then the rules of both
// tables, then the headings, each layer over the one before. The rule positions in `readings` and
// `resistances` steer both the ruling and the headings, because `cellMiddle` centres each heading
// between two neighbouring rules. Headings are built as `Runs` and measured and drawn by
// `Typeset`; their baselines are fixed numbers here, so moving the row rules does not move the
// text.
constexpr int tablesWidth = 771;
constexpr int tablesHeight = 200;

const QColor paper("#F4F4F4");
const QColor printInk("#0B0C0C");
constexpr int ruleWidth = assets::tableRuleWidth;

// The closing rules end on their x, so each table's frame spans exactly its outer columns and rows.
struct Table
{
    // Must be in ascending order and not empty, as the first and last entries are taken as the
    // frame; n rules enclose n - 1 columns.
    std::vector<int> columns; // rules, left to right; the last one closes the frame
    std::array<int, 3> rows;  // top, below the heading, bottom (closing)
};

const Table readings{{assets::readingsColumnRules.begin(), assets::readingsColumnRules.end()},
                     assets::readingsRowRules};
const Table resistances{{assets::resistancesColumnRules.begin(), assets::resistancesColumnRules.end()},
                        assets::resistancesRowRules};

// Writes QRgb values straight into the scan lines, so the image must have 32-bit pixels and
// measure at least `tablesWidth` by `tablesHeight`.
void paintPaper(QImage &image)
{
    image.fill(paper);
    // A fixed seed: the speckle of the scan must come out the same every time the pictures are drawn.
    std::mt19937 noise(0x7461626cu);
    std::uniform_int_distribution<int> pick(0, 999);
    const QRgb dust = QColor("#D6DEDD").rgb();
    const QRgb grit = QColor("#CAD2D2").rgb();
    const QRgb flecks[] = {QColor("#F1EFD9").rgb(), QColor("#EEEBCF").rgb(), QColor("#F3F1E0").rgb()};
    for (int y = 0; y < tablesHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < tablesWidth; ++x) {
            // One draw settles the pixel: of 1000 values, 22 give dust, 8 grit and 6 a fleck. The
            // rest write nothing, which lets a streak begun further left survive.
            const int p = pick(noise);
            if (p < 22)
                line[x] = dust;
            else if (p < 30)
                line[x] = grit;
            else if (p < 36) {
                // Yellowish flecks of the old paper come in little streaks, not single dots.
                const QRgb fleck = flecks[p % 3];
                // The same draw picks colour and length: 30 gives the first colour and one pixel,
                // 32 the third colour and three pixels. The second condition stops a streak at the
                // right border.
                for (int dx = 0; dx < 1 + p % 3 && x + dx < tablesWidth; ++dx)
                    line[x + dx] = fleck;
            }
        }
    }
}

void paintRules(QPainter &painter, const Table &table)
{
    const int left = table.columns.front();
    const int right = table.columns.back();
    const int top = table.rows.front();
    const int bottom = table.rows.back();
    // A rule normally grows right or down from its coordinate; the closing one is pulled back to
    // end on it. With a width of 2, a closing rule at 100 covers 99 and 100.
    const auto start = [](int at, int closing) { return at == closing ? at - ruleWidth + 1 : at; };
    for (int x : table.columns)
        painter.fillRect(QRect(start(x, right), top, ruleWidth, bottom - top + 1), printInk);
    for (int y : table.rows)
        painter.fillRect(QRect(left, start(y, bottom), right - left + 1, ruleWidth), printInk);
}

// Averages the inner edge of the column's left rule and the coordinate of the next: rules at 10
// and 50 with a width of 2 give 31. `column + 1` must be a valid index; nothing checks it.
double cellMiddle(const Table &table, size_t column)
{
    return (table.columns[column] + ruleWidth + table.columns[column + 1]) / 2.0;
}

TextRun italic(const QString &text)
{
    return {text, true, false};
}
TextRun upright(const QString &text)
{
    return {text, false, false};
}
TextRun sub(const QString &text)
{
    return {text, false, true};
}

Runs quantity(const QString &letter, const QString &index)
{
    return {italic(letter), sub(index)};
}

// Takes `a` by value, so joining runs leaves the operands unchanged and they can be reused in
// several formulas.
Runs operator+(Runs a, const Runs &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void paintReadingHeadings(QPainter &painter)
{
    const Typeset type(22.0);
    constexpr double baseline = 27.0;
    for (size_t i = 0; i < 8; ++i) {
        const QString index = QString::number(i / 2 + 1);
        const Runs heading =
            i % 2 == 0 ? quantity(QStringLiteral("I"), index) + Runs{upright(QStringLiteral(", А"))}
                       : quantity(QStringLiteral("U"), index) + Runs{upright(QStringLiteral(", В"))};
        type.drawCentred(painter, QPointF(cellMiddle(readings, i), baseline), heading);
    }
}

struct Formula
{
    Runs left;
    Runs numerator; // empty: the right side is written inline, in `denominator`
    Runs denominator;
};

void paintFormula(QPainter &painter, const Typeset &type, double middle, double baseline,
                  const Formula &formula)
{
    const Runs equals{upright(QStringLiteral(" = "))};
    const Runs comma{upright(QStringLiteral(","))};
    constexpr double barOverhang = 2.0;
    const bool stacked = !formula.numerator.empty();
    // The bar is as wide as the wider part plus an overhang at both ends: parts of 20 and 30 give
    // 34.
    const double rightWidth =
        stacked ? std::max(type.width(formula.numerator), type.width(formula.denominator)) + 2 * barOverhang
                : type.width(formula.denominator);
    // The comma counts too, so the formula is centred together with it.
    const double total = type.width(formula.left) + type.width(equals) + rightWidth + type.width(comma);
    double x = middle - total / 2.0;
    x = type.draw(painter, QPointF(x, baseline), formula.left);
    x = type.draw(painter, QPointF(x, baseline), equals);
    if (stacked) {
        const double bar = baseline - type.axis();
        painter.fillRect(QRectF(x, bar - 0.6, rightWidth, 1.2), printInk);
        const double centre = x + rightWidth / 2.0;
        type.drawCentred(painter, QPointF(centre, bar - 5.0), formula.numerator);
        type.drawCentred(painter, QPointF(centre, bar + 19.0), formula.denominator);
        // `drawCentred` returns no end position, so the pen position is advanced by hand past the
        // fraction.
        x += rightWidth;
    } else {
        x = type.draw(painter, QPointF(x, baseline), formula.denominator);
    }
    type.draw(painter, QPointF(x, baseline), comma);
}

void paintResistanceHeadings(QPainter &painter)
{
    const Typeset type(22.0);
    constexpr double baseline = 117.0;
    constexpr double unitBaseline = 156.0;
    const QString series = QStringLiteral("пос");
    const QString parallel = QStringLiteral("пар");
    const Runs R1 = quantity(QStringLiteral("R"), QStringLiteral("1"));
    const Runs R2 = quantity(QStringLiteral("R"), QStringLiteral("2"));
    const Runs plus{upright(QStringLiteral(" + "))};
    // One entry per column, in column order. `+` here only joins runs: `R1 + R2` prints the two
    // side by side as a product, while a printed sum needs `plus` between them.
    const std::array<Formula, 6> formulas{{
        {R1, quantity(QStringLiteral("U"), QStringLiteral("1")),
         quantity(QStringLiteral("I"), QStringLiteral("1"))},
        {R2, quantity(QStringLiteral("U"), QStringLiteral("2")),
         quantity(QStringLiteral("I"), QStringLiteral("2"))},
        {quantity(QStringLiteral("R"), series), quantity(QStringLiteral("U"), QStringLiteral("3")),
         quantity(QStringLiteral("I"), QStringLiteral("3"))},
        {quantity(QStringLiteral("R"), parallel), quantity(QStringLiteral("U"), QStringLiteral("4")),
         quantity(QStringLiteral("I"), QStringLiteral("4"))},
        {quantity(QStringLiteral("R"), series), {}, R1 + plus + R2},
        {quantity(QStringLiteral("R"), parallel), R1 + R2, R1 + plus + R2},
    }};
    for (size_t i = 0; i < formulas.size(); ++i) {
        const double middle = cellMiddle(resistances, i);
        paintFormula(painter, type, middle, baseline, formulas[i]);
        type.drawCentred(painter, QPointF(middle, unitBaseline), Runs{upright(QStringLiteral("Ом"))});
    }
}

} // namespace

QImage drawTables()
{
    QImage image(tablesWidth, tablesHeight, QImage::Format_RGB32);
    paintPaper(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintRules(painter, readings);
    paintRules(painter, resistances);
    // Glyphs and the 1.2 pixel fraction bar fall between whole pixels and need smoothing, unlike
    // the rules, which lie on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(printInk);
    paintReadingHeadings(painter);
    paintResistanceHeadings(painter);
    return image;
}
