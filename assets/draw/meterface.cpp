// The ammeter and voltmeter faces: one drawing, two scales.
//
// The needle is drawn at run time on an overlay whose pivot falls on a fixed face point, so every tick
// and label is placed by exact trigonometry around that point; a tick a degree off would make the
// needle read wrong.

#include "drawings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int faceWidth = 200;
constexpr int faceHeight = 133;

const QColor dialCream("#F2EED2");
const QColor dialSpecks[] = {QColor("#E8ECD2"), QColor("#F7E8CB"), QColor("#EFE5CB")};
const QColor steelBlue("#7E9AAE");
const QColor ink(Qt::black);

// The dome's fill edge is a circle of radius 54; its shaded rim lies outside that, to row 63 at the top.
const QPointF domeCentre(99.0, 121.0);
constexpr double domeOuterRadius = 58.0;

constexpr int dialBottomRow = 106;
constexpr int greyLineRow = 107;
constexpr int darkLineRow = 108;
constexpr int bandTopRow = 109;
constexpr int bandBottomRow = 128;

struct Scale
{
    QPointF pivot; // the face point under the needle's pivot (a pixel corner, as the needle's pen sees it)
    int ticks;     // from zero (60° left of straight up) to full scale (60° right)
    int longEvery; // every n-th tick is long and labelled
    double innerAtZero;   // inner ends sit a little further out at the zero end ...
    double innerAtFull;   // ... than at full scale
    double shortOuter;    // the 83 px needle reaches to or just past these
    double longOuter;     // and stops 1-4 px short of these
    double labelDistance; // centre of each label, seen from the pivot
    QStringList labels;   // one for each long tick
    QString unit;
    QRectF unitBox; // the unit letter fills exactly this box
};

constexpr double scaleHalfSweep = 60.0; // degrees either side of straight up

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Direction from the pivot at angle θ (degrees from straight up, positive to the left), in picture
// coordinates where y grows downward.
QPointF direction(double degrees)
{
    const double a = radians(degrees);
    return {-std::sin(a), -std::cos(a)};
}

double tickAngle(const Scale &scale, int tick)
{
    return scaleHalfSweep - 2.0 * scaleHalfSweep * tick / (scale.ticks - 1);
}

void paintFrame(QImage &image)
{
    // Near-black outer line, brown body, light tan inner line: a moulded bezel four pixels deep.
    const QColor lines[] = {QColor("#1F1815"), QColor("#56423A"), QColor("#76523E"), QColor("#C6AA87")};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int inset = 0; inset < 4; ++inset) {
        painter.setPen(lines[inset]);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(inset, inset, faceWidth - 1 - 2 * inset, faceHeight - 1 - 2 * inset));
    }
}

// The bezel stands a little proud of the dial: a soft shadow falls from its top and left edges.
void paintBezelShadow(QImage &image)
{
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const QColor shadows[] = {QColor(60, 40, 20, 46), QColor(60, 40, 20, 22), QColor(60, 40, 20, 9)};
    for (int depth = 0; depth < 3; ++depth) {
        painter.fillRect(QRect(4 + depth, 4 + depth, faceWidth - 8 - depth, 1), shadows[depth]);
        painter.fillRect(QRect(4 + depth, 5 + depth, 1, dialBottomRow - 4 - depth), shadows[depth]);
    }
}

void paintDial(QImage &image)
{
    // A fixed seed: the dither must come out the same every time the pictures are drawn again.
    std::mt19937 noise(0x6d657465u);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int y = 4; y <= dialBottomRow; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 4; x < faceWidth - 4; ++x) {
            const int p = pick(noise);
            line[x] = (p < 64 ? dialCream : dialSpecks[p % 3]).rgb();
        }
    }
}

void paintBandAndDome(QImage &image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(4, greyLineRow, faceWidth - 8, 1), QColor("#8E969B"));
    painter.fillRect(QRect(4, darkLineRow, faceWidth - 8, 1), QColor("#4D5D6B"));
    painter.fillRect(QRect(4, bandTopRow, faceWidth - 8, bandBottomRow - bandTopRow + 1), QColor("#6F8A9E"));
    painter.fillRect(QRect(5, bandTopRow, faceWidth - 10, bandBottomRow - bandTopRow + 1), steelBlue);
    // A soft shadow under the bezel's bottom edge keeps the band from looking pasted on.
    painter.fillRect(QRect(5, bandBottomRow, faceWidth - 10, 1), QColor("#7590A4"));

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(QRect(4, 4, faceWidth - 8, bandTopRow - 4));
    QRadialGradient rim(domeCentre, domeOuterRadius);
    rim.setColorAt(0.0, steelBlue);
    rim.setColorAt(50.0 / domeOuterRadius, steelBlue);
    rim.setColorAt(53.0 / domeOuterRadius, QColor("#657B8B"));
    rim.setColorAt(55.5 / domeOuterRadius, QColor("#465561"));
    rim.setColorAt(1.0, QColor("#3B3E40"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(domeCentre, domeOuterRadius, domeOuterRadius);

    // A faint sheen on the upper left of the dome, where the classroom light falls on the glass.
    QRadialGradient sheen(domeCentre + QPointF(-22.0, -30.0), 26.0);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 46));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setClipRegion(
        QRegion(QRect(4, 4, faceWidth - 8, bandTopRow - 4)) &
        QRegion(QRectF(domeCentre.x() - 50, domeCentre.y() - 50, 100, 100).toRect(), QRegion::Ellipse));
    painter.setBrush(sheen);
    painter.drawEllipse(domeCentre, 50.0, 50.0);
}

void paintTicks(QPainter &painter, const Scale &scale)
{
    painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
    for (int tick = 0; tick < scale.ticks; ++tick) {
        const double along = double(tick) / (scale.ticks - 1);
        const double inner = scale.innerAtZero + (scale.innerAtFull - scale.innerAtZero) * along;
        const double outer = tick % scale.longEvery == 0 ? scale.longOuter : scale.shortOuter;
        const QPointF u = direction(tickAngle(scale, tick));
        painter.drawLine(scale.pivot + inner * u, scale.pivot + outer * u);
    }
}

QFont labelFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40); // drawn as outlines and scaled down, so a large size keeps the shapes true
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Each label is turned about its centre so that its upright points away from the pivot; in "0,5" and
// "1,5" the comma rather than the middle of the text sits on the tick's direction.
void paintLabels(QPainter &painter, const Scale &scale)
{
    constexpr double digitHeight = 14.0;
    const QFont font = labelFont();
    QPainterPath digit;
    digit.addText(0, 0, font, QStringLiteral("0"));
    const QRectF digitBox = digit.boundingRect();
    const double size = digitHeight / digitBox.height();

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int i = 0; i < scale.labels.size(); ++i) {
        const QString &text = scale.labels.at(i);
        QPainterPath path;
        path.addText(0, 0, font, text);
        double middle = path.boundingRect().center().x();
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            QPainterPath mark;
            mark.addText(0, 0, font, QStringLiteral(","));
            middle =
                QFontMetricsF(font).horizontalAdvance(text.left(comma)) + mark.boundingRect().center().x();
        }
        const double angle = tickAngle(scale, i * scale.longEvery);
        const QPointF centre = scale.pivot + scale.labelDistance * direction(angle);
        painter.save();
        painter.translate(centre);
        painter.rotate(-angle);
        painter.scale(size, size);
        painter.translate(-middle, -digitBox.center().y());
        painter.drawPath(path);
        painter.restore();
    }
}

void paintUnit(QPainter &painter, const Scale &scale)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(60);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath letter;
    letter.addText(0, 0, font, scale.unit);
    const QRectF box = letter.boundingRect();
    painter.save();
    painter.translate(scale.unitBox.topLeft());
    painter.scale(scale.unitBox.width() / box.width(), scale.unitBox.height() / box.height());
    painter.translate(-box.topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(letter);
    painter.restore();
}

QImage drawFace(const Scale &scale)
{
    QImage image(faceWidth, faceHeight, QImage::Format_RGB32);
    image.fill(dialCream);
    paintDial(image);
    paintBezelShadow(image);
    paintBandAndDome(image);
    paintFrame(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintTicks(painter, scale);
    paintLabels(painter, scale);
    paintUnit(painter, scale);
    return image;
}

} // namespace

QImage drawAmmeterFace()
{
    const Scale ammeter{
        .pivot = {101.0, 113.0},
        .ticks = 21,
        .longEvery = 5,
        .innerAtZero = 74.0,
        .innerAtFull = 70.0,
        .shortOuter = 79.5,
        .longOuter = 85.0,
        .labelDistance = 96.5,
        .labels = {QStringLiteral("0"), QStringLiteral("0,5"), QStringLiteral("1"), QStringLiteral("1,5"),
                   QStringLiteral("2")},
        .unit = QStringLiteral("A"),
        .unitBox = QRectF(172, 6, 19, 21),
    };
    return drawFace(ammeter);
}

QImage drawVoltmeterFace()
{
    const Scale voltmeter{
        .pivot = {100.0, 116.0},
        .ticks = 13,
        .longEvery = 2,
        .innerAtZero = 76.0,
        .innerAtFull = 72.0,
        .shortOuter = 82.0,
        .longOuter = 86.0,
        .labelDistance = 95.5,
        .labels = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        .unit = QStringLiteral("V"),
        .unitBox = QRectF(174, 6, 18, 21),
    };
    return drawFace(voltmeter);
}
