// Tests on the committed meters pictures: the faces' scales measured from their pixels about the
// needle's pivot, the pivot cap's arch and edge, the meter base's plates, and the tables' rules.

#include "dialmarks.h"
#include "gifinspect.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// The needle's length on both meters; its pivot is a pixel corner of the face, where the 2 px pen
// of the needle is centred.
constexpr double needleLength = 83.0;

// A failed read is recorded with EXPECT, as ASSERT cannot be used in a function that returns a
// value. The null image returned then is what each test's opening isNull check stops on. A GIF
// whose first image does not cover the whole screen also comes back null, without an error text.
QImage committedPixels(const char *file)
{
    QString error;
    const auto gif = inspectGif(pictureFilePath(file), &error);
    EXPECT_TRUE(gif) << file << ": " << error.toStdString();
    return gif ? gif->pixels : QImage();
}

// Both ends are allowed values; the tests on tick radii widen them by pixelSlack.
struct Range
{
    double lo;
    double hi;
};

// One face and its expected measurements, with radii in pixels from `pivot`. The labels belong to
// the long ticks, so their number must be (ticks - 1) / longEvery + 1: 20 / 5 + 1 = 5 for the
// ammeter and 12 / 2 + 1 = 7 for the voltmeter.
struct ScaleCase
{
    const char *name;
    const char *file;
    QPointF pivot;
    int ticks;
    int longEvery;
    Range innerAtZero;
    Range innerAtFull;
    Range shortOuter;
    Range longOuter;
    std::vector<const char *> labels;
    QRect unitBox;
};

// GoogleTest prints a parameter through this operator, so a failure names the meter.
std::ostream &operator<<(std::ostream &os, const ScaleCase &c)
{
    return os << c.name;
}

const ScaleCase scaleCases[] = {
    {"Ammeter",
     "ammeter-face.gif",
     {101, 113},
     21,
     5,
     {74, 76},
     {70, 72},
     {78, 80},
     {84, 86},
     {"0", "0,5", "1", "1,5", "2"},
     QRect(QPoint(172, 6), QPoint(190, 26))},
    {"Voltmeter",
     "voltmeter-face.gif",
     {100, 116},
     13,
     2,
     {74, 76},
     {70, 72},
     {81, 83},
     {85, 87},
     {"0", "1", "2", "3", "4", "5", "6"},
     QRect(QPoint(174, 6), QPoint(191, 26))},
};

// The pixels of a tick's ends lie up to half a pixel either side of the drawn end.
constexpr double pixelSlack = 0.75;

class MeterScale : public ::testing::TestWithParam<ScaleCase>
{
protected:
    void SetUp() override { face = committedPixels(GetParam().file); }

    // The scale runs from 60 degrees left at tick 0 to 60 degrees right at the last. On the
    // ammeter's 21 ticks the step is 6 degrees, so tick 5 stands at 30 and tick 10 straight up.
    double tickAngle(int tick) const { return 60.0 - 120.0 * tick / (GetParam().ticks - 1); }
    double halfSpacing() const { return 60.0 / (GetParam().ticks - 1); }
    bool isLong(int tick) const { return tick % GetParam().longEvery == 0; }
    std::vector<InkPixel> tickInk() const
    {
        // The ring takes in the ticks' whole length and leaves out the dome, whose rim above the
        // pivot lies only about 50 px out on the ammeter and 53 on the voltmeter.
        return inkAround(face, faceDialArea, GetParam().pivot, 60.0, 88.0);
    }

    QImage face;
};

// Two checks of aim: each tick alone, with generous limits, and then all of them together through
// the point where their lines come closest to meeting, where the errors of single short ticks
// average out.
TEST_P(MeterScale, TicksPointAtTheirReadingsFromThePivot)
{
    ASSERT_FALSE(face.isNull());
    const auto ink = tickInk();
    // The point nearest to every tick's line, by least squares: where the lines meet.
    double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
    for (int tick = 0; tick < GetParam().ticks; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        // Half a degree less than half the spacing leaves a 1 degree gap between neighbouring
        // windows, so no pixel counts for two ticks. The ammeter's window is 2.5 degrees either
        // side, the voltmeter's 4.5.
        const Mark mark = measureMark(ink, tickAngle(tick), halfSpacing() - 0.5);
        ASSERT_GT(mark.pixels, 10) << "no tick there";
        EXPECT_NEAR(mark.angle, tickAngle(tick), 1.0);
        // A short tick's own axis is only a few pixels long, so each may miss by a little more.
        EXPECT_LE(mark.axisMiss, 2.5) << "the tick's line misses the pivot";
        // The normal n and offset c describe the tick's line as n . p = c. The axis may point
        // either way along the tick, but that flips n and c together and leaves the sums below
        // unchanged.
        const double nx = -mark.axisDirection.y();
        const double ny = mark.axisDirection.x();
        const double c = nx * mark.centroid.x() + ny * mark.centroid.y();
        a11 += nx * nx;
        a12 += nx * ny;
        a22 += ny * ny;
        b1 += nx * c;
        b2 += ny * c;
    }
    // The determinant is zero only when all the lines are parallel, and then they have no single
    // meeting point to solve for.
    const double det = a11 * a22 - a12 * a12;
    ASSERT_GT(det, 0.0);
    const QPointF meet((a22 * b1 - a12 * b2) / det, (a11 * b2 - a12 * b1) / det);
    EXPECT_LE(std::hypot(meet.x(), meet.y()), 1.5)
        << "the ticks' lines meet at (" << meet.x() << ", " << meet.y() << ") from the pivot";
}

TEST_P(MeterScale, TicksSpanTheirRadii)
{
    ASSERT_FALSE(face.isNull());
    const ScaleCase &scale = GetParam();
    const auto ink = tickInk();
    double firstInner = 0, lastInner = 0;
    for (int tick = 0; tick < scale.ticks; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick << (isLong(tick) ? " (long)" : " (short)"));
        const Mark mark = measureMark(ink, tickAngle(tick), halfSpacing() - 0.5);
        const Range outer = isLong(tick) ? scale.longOuter : scale.shortOuter;
        EXPECT_GE(mark.outer, outer.lo - pixelSlack);
        EXPECT_LE(mark.outer, outer.hi + pixelSlack);
        // The inner ends move inward from the zero end to the full end, so a tick in between is
        // held only to the combined range: 70 - 0.75 to 76 + 0.75 on the ammeter. The two end
        // ticks get their own limits after the loop.
        EXPECT_GE(mark.inner, scale.innerAtFull.lo - pixelSlack);
        EXPECT_LE(mark.inner, scale.innerAtZero.hi + pixelSlack);
        // The 83 px needle reaches to or just past a short tick's end and stops 1-4 px short of a long one's.
        if (isLong(tick)) {
            EXPECT_GE(mark.outer - needleLength, 1.0 - pixelSlack);
            EXPECT_LE(mark.outer - needleLength, 4.0 + pixelSlack);
        } else {
            EXPECT_LE(mark.outer, needleLength + pixelSlack);
        }
        if (tick == 0)
            firstInner = mark.inner;
        // Overwritten on each pass, so after the loop it holds the value of the tick at full
        // scale.
        lastInner = mark.inner;
    }
    EXPECT_GE(firstInner, scale.innerAtZero.lo - pixelSlack);
    EXPECT_LE(lastInner, scale.innerAtFull.hi + pixelSlack);
    EXPECT_GT(firstInner, lastInner) << "the inner ends lie further out at the zero end";
}

TEST_P(MeterScale, LabelsStandBeyondTheirLongTicksFacingOutward)
{
    ASSERT_FALSE(face.isNull());
    const ScaleCase &scale = GetParam();
    // The outer limit of 106 px keeps the unit letter out of the labels' ink: the nearest pixel of
    // the ammeter's unit box, (172, 26), is about 112 px from the pivot.
    const auto ink = inkAround(face, faceDialArea, scale.pivot, 87.0, 106.0);
    const double between = 120.0 / (scale.labels.size() - 1);
    for (size_t i = 0; i < scale.labels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "label \"" << scale.labels[i] << "\"");
        const double angle = tickAngle(int(i) * scale.longEvery);
        const bool comma = std::string_view(scale.labels[i]).find(',') != std::string_view::npos;
        // The window stops 1 degree short of half-way to the next label, which is 14 degrees on
        // the ammeter (labels 30 apart) and 9 on the voltmeter (20 apart). The comma affects the
        // height rule alone; its ink still counts toward the angle and centroid.
        const Mark mark = measureMark(ink, angle, between / 2.0 - 1.0, HeightRule{comma ? 2.5 : 0.0});
        ASSERT_GT(mark.pixels, 10) << "no label there";
        EXPECT_NEAR(mark.angle, angle, 1.5) << "not centred on its tick's direction";
        EXPECT_GE(mark.centroidRadius, 92.0);
        EXPECT_LE(mark.centroidRadius, 97.0);
        // Turned so that its upright points away from the pivot, its height lies along the radius.
        EXPECT_GE(mark.radialExtent, 13.0);
        EXPECT_LE(mark.radialExtent, 15.0 + 1.0);
    }
}

// Collects the bounding box of the dark pixels in the corner and holds it between two boxes: it
// may not leave unitBox, and must reach to within 1 px of each of its sides.
TEST_P(MeterScale, UnitLetterFillsItsCorner)
{
    ASSERT_FALSE(face.isNull());
    QRect ink;
    // The corner clear of the labels "1,5" and "5" below and left of it.
    for (int y = 4; y < 34; ++y)
        for (int x = 166; x < 196; ++x)
            if (qGray(face.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    const QRect box = GetParam().unitBox;
    EXPECT_TRUE(box.contains(ink)) << "letter at x " << ink.left() << "-" << ink.right() << ", y "
                                   << ink.top() << "-" << ink.bottom();
    // For the ammeter the shrunken box is x 173-189, y 7-25. A blank corner fails as well, since
    // QRect::contains is false for a null rectangle.
    EXPECT_TRUE(ink.contains(box.adjusted(1, 1, -1, -1)))
        << "letter at x " << ink.left() << "-" << ink.right() << ", y " << ink.top() << "-" << ink.bottom();
}

TEST_P(MeterScale, DialDomeAndBandHaveTheirColours)
{
    ASSERT_FALSE(face.isNull());
    // The pivot cap's edge is blended toward this steel blue: the dome and band must be it under the cap.
    const QColor steel = face.pixel(100, 118);
    EXPECT_NEAR(steel.red(), 0x7e, 6);
    EXPECT_NEAR(steel.green(), 0x9a, 6);
    EXPECT_NEAR(steel.blue(), 0xae, 6);
    for (QPoint p : {QPoint(62, 128), QPoint(139, 128), QPoint(62, 105), QPoint(139, 105), QPoint(10, 115),
                     QPoint(190, 125)}) {
        const QColor c = face.pixel(p);
        // The three channel differences are added up, so a point may be off by 10 in each channel
        // only if one of them is a little less.
        EXPECT_LT(std::abs(c.red() - steel.red()) + std::abs(c.green() - steel.green()) +
                      std::abs(c.blue() - steel.blue()),
                  30)
            << "at (" << p.x() << ", " << p.y() << ")";
    }
    const QColor dial = face.pixel(30, 100);
    EXPECT_GT(dial.red(), 0xe0) << "cream dial";
    EXPECT_GT(dial.green(), 0xe0);
    EXPECT_GT(dial.red(), dial.blue());
    EXPECT_LT(qGray(face.pixel(0, 60)), 60) << "near-black outer line of the frame";
    EXPECT_LT(qGray(face.pixel(100, 64)), 90) << "the dome's rim reaches row 63 at x 100";
    EXPECT_GT(qGray(face.pixel(100, 61)), 180) << "above the dome lies the dial";
}

INSTANTIATE_TEST_SUITE_P(Faces, MeterScale, ::testing::ValuesIn(scaleCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The pivot cap -------------------------------------------------------------------------------------

constexpr QRgb capKey = 0xffed1c24;

class PivotCap : public ::testing::Test
{
protected:
    void SetUp() override { cap = committedPixels("pivot-cap.gif"); }
    // Setting the alpha bits makes the comparison depend on the colour alone, whatever alpha the
    // image reports.
    bool isKey(int x, int y) const { return (cap.pixel(x, y) | 0xff000000u) == capKey; }
    QImage cap;
};

TEST_F(PivotCap, ArchRisesToTheTopWithStraightSidesToTheBottom)
{
    ASSERT_FALSE(cap.isNull());
    // Only the curve's top grazes row 0.
    for (int x = 0; x < cap.width(); ++x) {
        // The circle's top is at 39.7 - 39.5 = 0.2, so within row 0 it spreads about 7.9 px either
        // side of x 38.4. Allowing 9 px exempts columns 29 to 46 and demands the key in the rest
        // of the row.
        if (std::abs(x + 0.5 - 38.4) > 9.0) {
            EXPECT_TRUE(isKey(x, 0)) << "row 0 lies above the arch, at x " << x;
        }
    }
    EXPECT_FALSE(isKey(38, 1)) << "the arch's top";
    for (int y = 36; y < cap.height(); ++y) {
        EXPECT_FALSE(isKey(0, y)) << "left side, row " << y;
        EXPECT_FALSE(isKey(77, y)) << "right side, row " << y;
    }
    // By row 20 the arch has narrowed: the centre of pixel (0, 20) is about 42.5 px from the
    // circle's centre, well outside the 39.5 px radius.
    EXPECT_TRUE(isKey(0, 20));
    EXPECT_TRUE(isKey(77, 20));
    for (int x = 0; x < cap.width(); ++x)
        EXPECT_FALSE(isKey(x, 51)) << "the arch stands on the whole bottom row, x " << x;
}

// Compares every pixel with an ideal circle. Those between 38.5 and 40.5 px from the centre are
// left unjudged above the sides, as the edge may fall on either side of them.
TEST_F(PivotCap, FollowsItsCircle)
{
    ASSERT_FALSE(cap.isNull());
    // Inside the circle by more than a pixel, or below its centre: painted; outside the circle by more
    // than a pixel above its centre: the key.
    const QPointF centre(38.4, 39.7);
    constexpr double radius = 39.5;
    for (int y = 0; y < cap.height(); ++y)
        for (int x = 0; x < cap.width(); ++x) {
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            // True from row 41 down, where the sides run straight and the circle no longer
            // decides. Pixel (77, 51) is about 40.8 px from the centre, outside the circle, yet
            // must be painted.
            const bool onTheSides = y + 0.5 > centre.y() + 1.0;
            if (d < radius - 1.0 || onTheSides) {
                EXPECT_FALSE(isKey(x, y)) << "(" << x << ", " << y << ")";
            } else if (d > radius + 1.0) {
                EXPECT_TRUE(isKey(x, y)) << "(" << x << ", " << y << ")";
            }
        }
}

TEST_F(PivotCap, BeigeInsideADarkOliveOutline)
{
    ASSERT_FALSE(cap.isNull());
    const QColor body = cap.pixel(38, 30);
    EXPECT_NEAR(body.red(), 0xdd, 16);
    EXPECT_NEAR(body.green(), 0xd9, 16);
    EXPECT_NEAR(body.blue(), 0xc3, 20);
    // Two pixels deep at the left, the right and the top; the check of (38, 5) after the loop then
    // shows that the dark line has ended by row 5.
    for (QPoint p :
         {QPoint(0, 45), QPoint(1, 45), QPoint(76, 45), QPoint(77, 45), QPoint(38, 0), QPoint(38, 1)}) {
        const QColor c = cap.pixel(p);
        EXPECT_LT(qGray(c.rgb()), 110) << "outline at (" << p.x() << ", " << p.y() << ")";
    }
    EXPECT_GT(qGray(cap.pixel(38, 5)), 150) << "the outline is about 2 px wide";
}

TEST_F(PivotCap, EdgeBlendsTowardTheDomeNeverTowardTheKey)
{
    ASSERT_FALSE(cap.isNull());
    for (int y = 0; y < cap.height(); ++y)
        for (int x = 0; x < cap.width(); ++x) {
            if (isKey(x, y))
                continue;
            const QColor c = cap.pixel(x, y);
            // The key is a pure red; the cap's colours are beige, olive and steel blue.
            EXPECT_LT(c.red() - c.green(), 40) << "reddish pixel at (" << x << ", " << y << ")";
            EXPECT_LT(c.red() - c.blue(), 60) << "reddish pixel at (" << x << ", " << y << ")";
        }
}

// The meter base ------------------------------------------------------------------------------------

const QColor slate("#3B4753");

class MeterBase : public ::testing::Test
{
protected:
    void SetUp() override { base = committedPixels("meter-base.gif"); }
    QColor at(int x, int y) const { return base.pixel(x, y); }
    // An exact match on purpose: one level off in one channel counts as not slate, so a blended
    // plate edge is not mistaken for panel.
    bool isSlate(int x, int y) const { return at(x, y) == slate; }
    bool isBrass(int x, int y) const
    {
        const QColor c = at(x, y);
        // Brass is recognised by its warmth, with red and green well above blue. Slate, with red
        // 59 and blue 83, and neutral greys fail these differences.
        return c.red() > 120 && c.red() - c.blue() > 50 && c.green() - c.blue() > 30;
    }
    QImage base;
};

// Columns are inclusive pixel positions. Each notch is open to the plate's edge that faces the
// other plate: 53-59 ends at the Minus plate's right edge 59, and 142-148 begins at the Plus
// plate's left edge 142.
struct PlateCase
{
    const char *name;
    int left;
    int right;
    int notchLeft;
    int notchRight;
    QPoint screw;
    int wireColumn; // where the wire's bare end stops, next to the plate
};

std::ostream &operator<<(std::ostream &os, const PlateCase &c)
{
    return os << c.name;
}

class MeterBasePlate : public MeterBase, public ::testing::WithParamInterface<PlateCase>
{
};

// Rows shared by both plates, first and last included, so the notch is 8 rows high.
constexpr int plateTop = 27;
constexpr int plateBottom = 52;
constexpr int notchTop = 36;
constexpr int notchBottom = 43;

// Checks the plate's outline to the pixel: inside its rectangle nothing but the notch is slate,
// and the lines of pixels directly beside, above and below it are all slate. A plate moved or
// grown by one pixel fails.
TEST_P(MeterBasePlate, CoversItsColumnsAndRows)
{
    ASSERT_FALSE(base.isNull());
    const PlateCase &plate = GetParam();
    for (int y = plateTop; y <= plateBottom; ++y) {
        EXPECT_TRUE(isSlate(plate.left - 1, y)) << "left of the plate, row " << y;
        EXPECT_TRUE(isSlate(plate.right + 1, y)) << "right of the plate, row " << y;
        const bool inNotch = y >= notchTop && y <= notchBottom;
        for (int x = plate.left; x <= plate.right; ++x) {
            if (inNotch && x >= plate.notchLeft && x <= plate.notchRight)
                EXPECT_TRUE(isSlate(x, y)) << "the notch at (" << x << ", " << y << ")";
            else
                EXPECT_FALSE(isSlate(x, y)) << "plate at (" << x << ", " << y << ")";
        }
    }
    for (int x = plate.left; x <= plate.right; ++x) {
        EXPECT_TRUE(isSlate(x, plateTop - 1)) << "above the plate, x " << x;
        EXPECT_TRUE(isSlate(x, plateBottom + 1)) << "below the plate, x " << x;
    }
    // Brass between the dark outline and the screw.
    const int side = (plate.left < 100) ? plate.left + 5 : plate.right - 5;
    // The sampled column is 23 on the Minus plate and 178 on the Plus plate, on the side away from
    // the notch.
    EXPECT_TRUE(isBrass(side, 30));
    EXPECT_TRUE(isBrass(side, 48));
}

TEST_P(MeterBasePlate, LeavesTheWireColumnSlate)
{
    ASSERT_FALSE(base.isNull());
    // The wire column touches the plate, being left - 1 (17) for Minus and right + 1 (184) for
    // Plus, so it has to change together with the plate's edges.
    for (int y = 37; y <= 42; ++y)
        EXPECT_TRUE(isSlate(GetParam().wireColumn, y)) << "row " << y;
}

TEST_P(MeterBasePlate, CarriesADarkScrewWithABlackCentre)
{
    ASSERT_FALSE(base.isNull());
    const QPoint screw = GetParam().screw;
    EXPECT_LT(qGray(at(screw.x(), screw.y()).rgb()), 30);
    // Dark 4 px from the centre and brass again at 9 px brackets the head's radius without fixing
    // its exact edge.
    for (QPoint d : {QPoint(-4, 0), QPoint(4, 0), QPoint(0, -4), QPoint(0, 4)})
        EXPECT_LT(qGray(at(screw.x() + d.x(), screw.y() + d.y()).rgb()), 110) << "screw head";
    for (QPoint d : {QPoint(-9, 0), QPoint(9, 0)})
        EXPECT_TRUE(isBrass(screw.x() + d.x(), screw.y() + d.y())) << "the head is about 12 px across";
}

// The plates mirror each other: matching columns add up to 201, as in 18 + 183 and 53 + 148, and
// the screws' to 200. Moving one plate alone breaks that symmetry.
const PlateCase plateCases[] = {
    {"Minus", 18, 59, 53, 59, {38, 38}, 17},
    {"Plus", 142, 183, 142, 148, {162, 38}, 184},
};

INSTANTIATE_TEST_SUITE_P(Plates, MeterBasePlate, ::testing::ValuesIn(plateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MeterBase, PanelLinesAndSigns)
{
    ASSERT_FALSE(base.isNull());
    for (int y = 0; y < 66; ++y) {
        EXPECT_EQ(at(2, y), QColor("#607386")) << "row " << y;
        EXPECT_EQ(at(197, y), QColor("#99A8B7")) << "row " << y;
        EXPECT_EQ(at(198, y), QColor("#99A8B7")) << "row " << y;
    }
    for (int x = 0; x < base.width(); ++x)
        EXPECT_EQ(at(x, 66), QColor(Qt::black)) << "x " << x;
    for (QPoint p : {QPoint(1, 5), QPoint(100, 30), QPoint(10, 60), QPoint(190, 5), QPoint(100, 65)})
        EXPECT_TRUE(isSlate(p.x(), p.y())) << "(" << p.x() << ", " << p.y() << ")";

    // QRect's right and bottom are the last pixels inside, hence the inclusive loops. The minus is
    // thus 19 by 5 px, and the plus has the same bar crossed by one of 5 by 17.
    const auto whiteExactly = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                EXPECT_EQ(at(x, y), QColor(Qt::white)) << "(" << x << ", " << y << ")";
    };
    whiteExactly(QRect(QPoint(33, 10), QPoint(51, 14)));   // minus
    whiteExactly(QRect(QPoint(149, 10), QPoint(167, 14))); // plus, across
    whiteExactly(QRect(QPoint(156, 4), QPoint(160, 20)));  // plus, upright
    // The first four points lie 1 px beyond the minus on each side, and the last two just above
    // and below the plus. (150, 5) and (166, 19) lie between its arms, so a filled square would
    // fail.
    for (QPoint p : {QPoint(32, 12), QPoint(52, 12), QPoint(42, 9), QPoint(42, 15), QPoint(150, 5),
                     QPoint(166, 19), QPoint(158, 3), QPoint(158, 21)})
        EXPECT_TRUE(isSlate(p.x(), p.y())) << "around the signs, (" << p.x() << ", " << p.y() << ")";
}

// The tables ----------------------------------------------------------------------------------------

const QColor tableInk("#0B0C0C");

// Expected rule positions of one table in tables.gif. The first and last entries of `columns` and
// `rows` bound the frame, so both lists must be in ascending order.
struct TableCase
{
    const char *name;
    std::vector<int> columns; // the rules named by their first column, the closing one by its last
    std::vector<int> rows;
    int emptyRow; // a row through the empty row of the table, where only the rules are ink
};

std::ostream &operator<<(std::ostream &os, const TableCase &c)
{
    return os << c.name;
}

class TablesRules : public ::testing::TestWithParam<TableCase>
{
protected:
    void SetUp() override { tables = committedPixels("tables.gif"); }
    bool isInk(int x, int y) const { return QColor(tables.pixel(x, y)) == tableInk; }
    QImage tables;
};

TEST_P(TablesRules, RulesRunAlongTheFrame)
{
    ASSERT_FALSE(tables.isNull());
    const TableCase &table = GetParam();
    const int left = table.columns.front();
    const int right = table.columns.back();
    const int top = table.rows.front();
    const int bottom = table.rows.back();
    for (int x : table.columns)
        for (int y = top; y <= bottom; ++y)
            EXPECT_TRUE(isInk(x, y)) << "rule at x " << x << ", row " << y;
    for (int y : table.rows)
        for (int x = left; x <= right; ++x)
            EXPECT_TRUE(isInk(x, y)) << "rule on row " << y << ", x " << x;
    for (int y = top; y <= bottom; ++y) {
        // Reads one column beyond the frame on both sides, which works because the frame keeps at
        // least a pixel from the picture's edges: the Resistances table starts at column 1.
        EXPECT_FALSE(isInk(left - 1, y)) << "outside the frame, row " << y;
        EXPECT_FALSE(isInk(right + 1, y)) << "outside the frame, row " << y;
    }
}

TEST_P(TablesRules, EmptyRowHoldsOnlyTheRules)
{
    ASSERT_FALSE(tables.isNull());
    const TableCase &table = GetParam();
    std::vector<int> runs; // first column of each run of ink across the empty row
    std::vector<int> widths;
    for (int x = 0; x < tables.width(); ++x) {
        if (!isInk(x, table.emptyRow))
            continue;
        // The last run's start plus its width is the column that would continue it; any other
        // column opens a new run. Ink at 2 and 3 makes one run of width 2, and ink at 100 then
        // starts the next because 2 + 2 is not 100.
        if (runs.empty() || runs.back() + widths.back() != x) {
            runs.push_back(x);
            widths.push_back(0);
        }
        ++widths.back();
    }
    // Fatal, because the loop below pairs runs with columns by index.
    ASSERT_EQ(runs.size(), table.columns.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool closing = i + 1 == runs.size();
        // The closing rule is named by its last column: a 2 px run starting at 767 gives 767 + 2 -
        // 1 = 768.
        EXPECT_EQ(closing ? runs[i] + widths[i] - 1 : runs[i], table.columns[i]) << "rule " << i;
        EXPECT_GE(widths[i], 1) << "rule " << i;
        EXPECT_LE(widths[i], 3) << "rule " << i << " is about 2 px";
    }
}

TEST_P(TablesRules, HeadingsAreCentredInTheirCellsClearOfTheRules)
{
    ASSERT_FALSE(tables.isNull());
    const TableCase &table = GetParam();
    for (size_t i = 0; i + 1 < table.columns.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "heading of column " << i);
        // Between the rules of the cell, which are 2 px wide (the closing one ends on its column).
        const int left = table.columns[i] + 2;
        // The last cell needs one pixel less because its right rule ends on the listed column. In
        // the Readings table the first cell spans 4 to 99, while the last spans 674 to 766 with
        // the rule on 767 and 768.
        const int right =
            (i + 2 == table.columns.size() ? table.columns[i + 1] - 1 : table.columns[i + 1]) - 1;
        const int top = table.rows[0] + 2;
        const int bottom = table.rows[1] - 1;
        QRect ink;
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (qGray(tables.pixel(x, y)) < 100) {
                    ink |= QRect(x, y, 1, 1);
                    ++dark;
                }
        // Guards the checks below as well: without dark pixels the rectangle would be null and its
        // edges would say nothing about a heading.
        ASSERT_GT(dark, 40) << "no heading";
        EXPECT_GE(ink.left() - left, 3) << "the heading runs into the cell's left rule";
        EXPECT_GE(right - ink.right(), 3) << "the heading runs into the cell's right rule";
        EXPECT_GE(ink.top() - top, 2) << "the heading runs into the rule above";
        EXPECT_GE(bottom - ink.bottom(), 2) << "the heading runs into the rule below";
        EXPECT_NEAR(ink.center().x(), (left + right) / 2.0, 4.0) << "not centred across the cell";
        // The formulas share one baseline, so one without a fraction sits a little lower in its cell.
        EXPECT_NEAR(ink.center().y(), (top + bottom) / 2.0, 8.0) << "not centred down the cell";
    }
}

// Both tables lie in the same picture, the second lower down. The empty rows tested, 52 and 182,
// fall between each table's last two horizontal rules.
const TableCase tableCases[] = {
    {"Readings", {2, 100, 195, 290, 386, 481, 577, 672, 768}, {2, 37, 68}, 52},
    {"Resistances", {1, 99, 204, 323, 448, 602, 767}, {76, 166, 197}, 182},
};

INSTANTIATE_TEST_SUITE_P(Tables, TablesRules, ::testing::ValuesIn(tableCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TablesPaper, ScannedGreyWithItsSpecks)
{
    QString error;
    const auto gif = inspectGif(pictureFilePath("tables.gif"), &error);
    ASSERT_TRUE(gif) << error.toStdString();
    for (const char *colour : {"#0B0C0C", "#F4F4F4", "#D6DEDD", "#CAD2D2"})
        EXPECT_TRUE(gif->palette.contains(QColor(colour).rgb())) << colour << " kept exactly";
    int paper = 0, specks = 0, yellowish = 0, total = 0;
    // This block lies inside the first cell of the Readings table's empty row, between the rules
    // at columns 2 and 100 and rows 37 and 68, so it holds only paper. It has 26 * 90 = 2340
    // pixels, of which more than 1872 must be the plain ground.
    for (int y = 40; y < 66; ++y)
        for (int x = 5; x < 95; ++x) {
            const QColor c = gif->pixels.pixel(x, y);
            ++total;
            if (c == QColor("#F4F4F4"))
                ++paper;
            else if (c == QColor("#D6DEDD") || c == QColor("#CAD2D2"))
                ++specks;
            else if (c.red() > c.blue() + 8 && c.green() > c.blue() + 8)
                ++yellowish;
        }
    EXPECT_GT(paper, total * 8 / 10) << "mostly the light grey ground";
    EXPECT_GT(specks, 0);
    EXPECT_GT(yellowish, 0);
}

TEST(MeterBaseFile, KeepsEveryColourExactly)
{
    QString error;
    const auto gif = inspectGif(pictureFilePath("meter-base.gif"), &error);
    ASSERT_TRUE(gif) << error.toStdString();
    // Few enough colours for the palette to hold each one as drawn: the slate must be #3B4753 to the bit.
    EXPECT_TRUE(gif->palette.contains(slate.rgb()));
    EXPECT_LE(gif->palette.size(), 256);
}

} // namespace
