// Tests on the committed wiring pictures: every run of band with its six colours in order across it, every
// cap and bare end on its pixels, the junction coils, the gaps left empty for the resistors, and nothing
// drawn anywhere else. Positions are on the page; the pictures lie at (18, 51).

#include "gifinspect.h"

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Subtracting this turns a page point into a picture pixel: page (19, 52) is pixel (1, 1). With
// the 954 by 458 size asserted further down, the pictures cover page columns 18 to 971 and rows 51
// to 508, and the positions in the tables have to stay inside that.
constexpr QPoint origin{18, 51};
// Compared as a whole QRgb, alpha included, so the decoded pixels must carry the key as an opaque
// colour. A pixel delivered as transparent would count as drawn in the tests that look for empty
// places.
constexpr QRgb key = 0xff22b14c;

// Across the band from its lit edge to its dark edge.
constexpr std::array<QRgb, 6> band{0xfffe0202, 0xfffea202, 0xfffe6202, 0xfffe0202, 0xffbe0202, 0xff8a0606};
constexpr QRgb cap = 0xff880015;
// One step off pure black on purpose for these checks: a lookup outside the picture gives 0 and
// prints as #000000, which still differs from this, and the coil test can tell this line from the
// coil's outlines by its exact value.
constexpr QRgb bareBlack = 0xff010101;
constexpr QRgb bareLight = 0xffd3d3d3;
constexpr QRgb bareGrey = 0xff6a6a6a;
constexpr QRgb slate = 0xff3b4753;

// One bit for each picture, so a table row can name several and a test picks its files with `&`. A
// row marked Unbroken (3) is checked in One (3 & 1) and Series (3 & 2), and skipped for Parallel
// (3 & 4 is 0).
enum Wiring { One = 1, Series = 2, Parallel = 4, Unbroken = One | Series, All = One | Series | Parallel };

struct WiringFile
{
    // A single bit, never a combination: it is masked against the rows' `wirings` and also selects
    // which areas drawnAreas() gathers.
    Wiring wiring;
    const char *file;
};
// The one-resistor picture has to stay first, because the comparison of the wirings at the end
// takes element 0 as its reference and checks elements 1 and 2 against it.
constexpr std::array<WiringFile, 3> wiringFiles{{
    {One, "wiring-one-resistor.gif"},
    {Series, "wiring-series.gif"},
    {Parallel, "wiring-parallel.gif"},
}};

void PrintTo(const WiringFile &file, std::ostream *os)
{
    *os << file.file;
}

// A picture that can't be read is reported here as a non-fatal failure and comes back as a null
// image. The callers carry on: at() then gives 0 for every point, and loops over the picture's own
// width and height do nothing, so this report may be the only sign of the failure.
QImage pixelsOf(const char *file)
{
    QString error;
    const auto gif = inspectGif(pictureFilePath(file), &error);
    EXPECT_TRUE(gif) << file << ": " << error.toStdString();
    return gif ? gif->pixels : QImage();
}

// Takes page coordinates. Outside the picture the result is 0, which is neither the key nor any
// colour the tables expect, so a misplaced table entry fails its test instead of reading out of
// range.
QRgb at(const QImage &picture, QPoint page)
{
    const QPoint p = page - origin;
    return picture.rect().contains(p) ? picture.pixel(p) : 0;
}

std::string hex(QRgb c)
{
    // Exactly '#', six digits and the terminating zero. The mask drops the alpha byte, without
    // which an opaque colour would need eight digits and be cut short; texts compared through this
    // function therefore ignore alpha.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", c & RGB_MASK);
    return text;
}

std::string where(QPoint p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// A point of a band: `along` on its axis, `across` its row (horizontal) or column (vertical).
QPoint point(Qt::Orientation o, int along, int across)
{
    // Lets the same loops serve both directions: point(Qt::Vertical, 58, 404) is page (404, 58),
    // while point(Qt::Horizontal, 58, 404) is (58, 404).
    return o == Qt::Horizontal ? QPoint(along, across) : QPoint(across, along);
}

// ---------------------------------------------------------------------------------------------------------
// Runs of band. `first` is the band's first row or column; the lit edge (#FE0202 first) is there when
// `litFirst`, else on the band's last row or column. `from`–`to` is the run's course without its caps.

struct Stretch
{
    const char *name;
    int wirings;
    Qt::Orientation orientation;
    // The smallest row or column of the six, whichever side is lit; `litFirst` alone decides the
    // direction in which the colours are read.
    int first;
    bool litFirst;
    // Both ends are inclusive. At a turn the course runs right through the corner, so two joining
    // runs both cover the same 6 by 6 square.
    int from;
    int to;
    // Positions along the run where the full colour order must hold. They have to keep clear of
    // the corner squares, where the order turns: the run down the left starts at row 52 and shares
    // rows 52 to 57 with the top run, so its first sample is 58.
    std::vector<int> samples;
};

void PrintTo(const Stretch &c, std::ostream *os)
{
    *os << c.name;
}

// These rows serve twice: as test parameters, and in drawnAreas() as the places where drawing is
// allowed. Making a run longer here therefore also widens what the stray-pixel test accepts.
const Stretch stretches[] = {
    {"Run1UpFromBatteryMinus", All, Qt::Vertical, 399, false, 52, 64, {58, 61, 64}},
    {"Run1AlongTheTop", All, Qt::Horizontal, 52, true, 19, 404, {25, 200, 398}},
    {"Run1DownTheLeft", All, Qt::Vertical, 19, true, 52, 439, {58, 250, 433}},
    {"Run1AlongTheBottomToJ1", All, Qt::Horizontal, 434, false, 19, 46, {25, 36, 46}},
    {"Run2UpFromBatteryPlus", All, Qt::Vertical, 449, true, 52, 64, {58, 61, 64}},
    {"Run2AlongTheTop", All, Qt::Horizontal, 52, true, 449, 546, {455, 500, 540}},
    {"Run2DownToTheKey", All, Qt::Vertical, 541, false, 52, 153, {58, 100, 147}},
    {"Run2AlongToTheKey", All, Qt::Horizontal, 148, true, 541, 575, {547, 565, 575}},
    {"Run3KeyToRheostat", All, Qt::Horizontal, 148, true, 733, 759, {733, 746, 759}},
    {"Run4FromRheostat", All, Qt::Horizontal, 168, true, 951, 971, {951, 958, 965}},
    {"Run4DownTheRight", All, Qt::Vertical, 966, false, 168, 439, {174, 300, 433}},
    {"Run4AlongToAmmeterPlus", All, Qt::Horizontal, 434, false, 861, 971, {861, 910, 965}},
    {"Run5AmmeterMinusToJ2", All, Qt::Horizontal, 434, false, 631, 684, {631, 660, 684}},
    {"Run6FromVoltmeterMinus", All, Qt::Horizontal, 314, true, 49, 132, {55, 90, 132}},
    {"Run6DownToJ1", All, Qt::Vertical, 49, true, 314, 429, {320, 380, 429}},
    {"Run7FromVoltmeterPlus", All, Qt::Horizontal, 314, true, 309, 614, {309, 450, 608}},
    {"Run7DownToJ2", All, Qt::Vertical, 609, false, 314, 429, {320, 380, 429}},
    {"J1ToTheResistor", Unbroken, Qt::Horizontal, 434, false, 71, 123, {71, 100, 123}},
    {"OneResistorToJ2", One, Qt::Horizontal, 434, false, 326, 606, {326, 460, 606}},
    {"SeriesLinkR1ToR2", Series, Qt::Horizontal, 434, false, 326, 371, {326, 350, 371}},
    {"SeriesR2ToJ2", Series, Qt::Horizontal, 434, false, 574, 606, {574, 590, 606}},
    {"ParallelJ1ToJ3", Parallel, Qt::Horizontal, 434, false, 71, 99, {71, 85, 99}},
    {"ParallelJ3UpToR1", Parallel, Qt::Vertical, 104, true, 402, 433, {408, 420, 433}},
    {"ParallelAlongToR1", Parallel, Qt::Horizontal, 402, true, 104, 123, {110, 117, 123}},
    {"ParallelJ3DownToR2", Parallel, Qt::Vertical, 104, true, 455, 484, {455, 466, 478}},
    {"ParallelAlongToR2", Parallel, Qt::Horizontal, 479, false, 104, 123, {110, 117, 123}},
    {"ParallelR1ToJ4", Parallel, Qt::Horizontal, 402, true, 326, 345, {326, 333, 339}},
    {"ParallelDownToJ4", Parallel, Qt::Vertical, 340, false, 402, 433, {408, 420, 433}},
    {"ParallelR2ToJ4", Parallel, Qt::Horizontal, 479, false, 326, 345, {326, 333, 339}},
    {"ParallelUpToJ4", Parallel, Qt::Vertical, 340, false, 455, 484, {455, 466, 478}},
    {"ParallelJ4ToJ2", Parallel, Qt::Horizontal, 434, false, 350, 606, {350, 480, 606}},
};

// QRect built from two points includes both, so adding 5 gives the six lines of the band. The run
// along the top becomes (19, 52) to (404, 57), which is 386 by 6 pixels.
QRect bandRect(const Stretch &s)
{
    return s.orientation == Qt::Horizontal ? QRect(QPoint(s.from, s.first), QPoint(s.to, s.first + 5))
                                           : QRect(QPoint(s.first, s.from), QPoint(s.first + 5, s.to));
}

class WireRun : public ::testing::TestWithParam<Stretch>
{
};

// Checks the order of the colours, but only at the sampled positions; the next test covers the
// whole course without regard to order.
TEST_P(WireRun, HasTheSixBandColoursInOrderFromItsLitEdge)
{
    const Stretch &s = GetParam();
    for (const WiringFile &file : wiringFiles) {
        if (!(s.wirings & file.wiring))
            continue;
        const QImage picture = pixelsOf(file.file);
        for (int along : s.samples)
            for (int i = 0; i < 6; ++i) {
                // Index 0 is the lit edge in both cases. With `first` 434 and the lit edge last, i
                // = 0 reads row 439 and i = 5 reads row 434; with `first` 52 and the lit edge
                // first, they read rows 52 and 57.
                const int across = s.litFirst ? s.first + i : s.first + 5 - i;
                const QPoint p = point(s.orientation, along, across);
                EXPECT_EQ(hex(at(picture, p)), hex(band[size_t(i)])) << file.file << " at " << where(p);
            }
    }
}

// Accepts any of the band's colours at any pixel, because the rectangle takes in the corner
// squares, where the colours do not follow this run's order. It finds gaps, caps and foreign
// pixels within the course.
TEST_P(WireRun, IsBandAllAlongItsCourse)
{
    const Stretch &s = GetParam();
    const QRect r = bandRect(s);
    for (const WiringFile &file : wiringFiles) {
        if (!(s.wirings & file.wiring))
            continue;
        const QImage picture = pixelsOf(file.file);
        int wrong = 0;
        QPoint firstWrong;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = at(picture, QPoint(x, y));
                // The count goes up only when the colour was not found, since && stops before it
                // otherwise; the old value 0 marks the first bad pixel. This gives one message for
                // each picture instead of one for each pixel.
                if (std::find(band.begin(), band.end(), c) == band.end() && wrong++ == 0)
                    firstWrong = QPoint(x, y);
            }
        EXPECT_EQ(wrong, 0) << file.file << ": not band colour, first at " << where(firstWrong);
    }
}

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores. The same goes for the other tables named in this way.
INSTANTIATE_TEST_SUITE_P(Wiring, WireRun, ::testing::ValuesIn(stretches),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// The lit edge keeps to its side of the tube round the corners.

struct CornerPixel
{
    const char *name;
    int wirings;
    QPoint page;
    QRgb color;
};

void PrintTo(const CornerPixel &c, std::ostream *os)
{
    *os << c.name;
}

// Where a run turns, the colours bend with it. In the turn to the key the lit edge is on the
// inside: (546, 148) is lit and (541, 153) dark. At (543, 150) the vertical run would give index
// 3, counted back from column 546, and the horizontal one index 2 from row 148; the picture is
// expected to have index 3.
const CornerPixel cornerPixels[] = {
    {"Run1TopLeftOuterIsLit", All, {19, 52}, band[0]},
    {"Run1TopLeftInnerIsDark", All, {24, 57}, band[5]},
    {"Run1BottomLeftOuterIsLit", All, {19, 439}, band[0]},
    {"Run1OverBatteryOuterIsLit", All, {404, 52}, band[0]},
    {"Run1OverBatteryInnerIsDark", All, {399, 57}, band[5]},
    {"Run2OverBatteryOuterIsLit", All, {449, 52}, band[0]},
    {"Run2TopRightOuterIsLit", All, {546, 52}, band[0]},
    {"Run2TurnToKeyInnerIsLit", All, {546, 148}, band[0]},
    {"Run2TurnToKeyOuterIsDark", All, {541, 153}, band[5]},
    {"Run2TurnToKeyMiddle", All, {543, 150}, band[3]},
    {"Run4TopRightOuterIsLit", All, {971, 168}, band[0]},
    {"Run4BottomRightOuterIsLit", All, {971, 439}, band[0]},
    {"Run4BottomRightInnerIsDark", All, {966, 434}, band[5]},
    {"Run6TopLeftOuterIsLit", All, {49, 314}, band[0]},
    {"Run7TopRightOuterIsLit", All, {614, 314}, band[0]},
    {"ParallelJ3TopOuterIsLit", Parallel, {104, 402}, band[0]},
    {"ParallelJ3BottomOuterIsLit", Parallel, {104, 484}, band[0]},
    {"ParallelJ4TopOuterIsLit", Parallel, {345, 402}, band[0]},
    {"ParallelJ4BottomInnerIsDark", Parallel, {340, 479}, band[5]},
};

class WireCorner : public ::testing::TestWithParam<CornerPixel>
{
};

TEST_P(WireCorner, KeepsTheLitEdgeOnItsSide)
{
    const CornerPixel &c = GetParam();
    for (const WiringFile &file : wiringFiles)
        if (c.wirings & file.wiring) {
            EXPECT_EQ(hex(at(pixelsOf(file.file), c.page)), hex(c.color)) << file.file;
        }
}

INSTANTIATE_TEST_SUITE_P(Wiring, WireCorner, ::testing::ValuesIn(cornerPixels),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Wire ends: the cap across the band on `capAt`, then the bare conductor `bareFrom`–`bareTo` along the wire
// within the band's middle four lines: black on `blackLine` (the band's dark side), one line left open, then
// light grey and grey; beyond it the wire stops. A plain end at a rheostat knob has neither; the column
// after it is empty. In a junction the coil lies over the overlapping bare ends.

struct WireEnd
{
    const char *name;
    int wirings;
    Qt::Orientation orientation;
    int first; // the band's first row or column
    // The row or column that the cap fills across all six lines. It lies right next to the bare
    // conductor, on the side away from the terminal or junction.
    int capAt; // -1: a plain end
    // The lower and upper end on the page, both included, not the direction in which the wire
    // runs: at the key's right nut the conductor leaves the cap at 732 leftward, yet is entered as
    // 729 to 731.
    int bareFrom;
    int bareTo;
    // For an end with a cap this is `first` + 1 or `first` + 4, and it fixes the places of the
    // open, light grey and grey lines as well.
    int blackLine;
    // The outermost two of the six lines beside the bare conductor are then slate instead of key
    // colour, as at the voltmeter's plates.
    bool onSlate;
    bool intoJunction; // the coil lies over the bare conductor, so only the cap shows for sure
};

void PrintTo(const WireEnd &c, std::ostream *os)
{
    *os << c.name;
}

const WireEnd wireEnds[] = {
    {"BatteryMinusClip", All, Qt::Vertical, 399, 65, 66, 74, 400, false, false},
    {"BatteryPlusClip", All, Qt::Vertical, 449, 65, 66, 74, 453, false, false},
    {"KeyLeftNut", All, Qt::Horizontal, 148, 576, 577, 580, 152, false, false},
    {"KeyRightNut", All, Qt::Horizontal, 148, 732, 729, 731, 152, false, false},
    {"AmmeterMinusPlate", All, Qt::Horizontal, 434, 685, 686, 689, 435, false, false},
    {"AmmeterPlusPlate", All, Qt::Horizontal, 434, 860, 856, 859, 435, false, false},
    {"VoltmeterMinusPlate", All, Qt::Horizontal, 314, 133, 134, 137, 318, true, false},
    {"VoltmeterPlusPlate", All, Qt::Horizontal, 314, 308, 304, 307, 318, true, false},
    {"RheostatLeftKnobPlain", All, Qt::Horizontal, 148, -1, 760, 760, 0, false, true},
    {"RheostatRightKnobPlain", All, Qt::Horizontal, 168, -1, 950, 950, 0, false, true},
    {"R1LeftNut", Unbroken, Qt::Horizontal, 434, 124, 125, 128, 435, false, false},
    {"R1RightNut", Unbroken, Qt::Horizontal, 434, 325, 321, 324, 435, false, false},
    {"SeriesR2LeftNut", Series, Qt::Horizontal, 434, 372, 373, 376, 435, false, false},
    {"SeriesR2RightNut", Series, Qt::Horizontal, 434, 573, 569, 572, 435, false, false},
    {"ParallelR1LeftNut", Parallel, Qt::Horizontal, 402, 124, 125, 128, 406, false, false},
    {"ParallelR1RightNut", Parallel, Qt::Horizontal, 402, 325, 321, 324, 406, false, false},
    {"ParallelR2LeftNut", Parallel, Qt::Horizontal, 479, 124, 125, 128, 480, false, false},
    {"ParallelR2RightNut", Parallel, Qt::Horizontal, 479, 325, 321, 324, 480, false, false},
    // Into the junctions, where the bare conductor runs on under the coil.
    {"Run1IntoJ1", All, Qt::Horizontal, 434, 47, 48, 48, 435, false, true},
    {"SectionIntoJ1", All, Qt::Horizontal, 434, 70, 69, 69, 435, false, true},
    {"VoltmeterIntoJ1", All, Qt::Vertical, 49, 430, 431, 431, 53, false, true},
    {"Run5IntoJ2", All, Qt::Horizontal, 434, 630, 629, 629, 435, false, true},
    {"SectionIntoJ2", All, Qt::Horizontal, 434, 607, 608, 608, 435, false, true},
    {"VoltmeterIntoJ2", All, Qt::Vertical, 609, 430, 431, 431, 610, false, true},
    {"ParallelIntoJ3", Parallel, Qt::Horizontal, 434, 100, 101, 101, 435, false, true},
    {"ParallelFromJ4", Parallel, Qt::Horizontal, 434, 349, 348, 348, 435, false, true},
    {"ParallelUpperIntoJ3", Parallel, Qt::Vertical, 104, 434, 435, 435, 108, false, true},
    {"ParallelLowerIntoJ3", Parallel, Qt::Vertical, 104, 454, 453, 453, 108, false, true},
    {"ParallelUpperIntoJ4", Parallel, Qt::Vertical, 340, 434, 435, 435, 341, false, true},
    {"ParallelLowerIntoJ4", Parallel, Qt::Vertical, 340, 454, 453, 453, 341, false, true},
};

class WireEndPixels : public ::testing::TestWithParam<WireEnd>
{
};

TEST_P(WireEndPixels, CapAndBareConductorOnTheirPixels)
{
    const WireEnd &e = GetParam();
    const bool plain = e.capAt < 0;
    // Direction from the cap toward the conductor's tip. The left nut of the key has its cap at
    // 576 and the conductor from 577, giving 1; the right nut has 732 and 729, giving -1.
    const int outward = e.bareFrom > e.capAt ? 1 : -1;
    // Stepping by minus this value goes from the black line toward the band's lit side. With
    // `first` 434 and black on 435 it is -1, so open, light grey and grey fall on 436, 437 and
    // 438; with `first` 314 and black on 318 it is 1, and they fall on 317, 316 and 315.
    const int darkSide = e.blackLine == e.first + 1 ? -1 : 1; // the black line's side of the band's middle
    for (const WiringFile &file : wiringFiles) {
        if (!(e.wirings & file.wiring))
            continue;
        const QImage picture = pixelsOf(file.file);
        const auto expectAt = [&](QPoint p, QRgb color, const char *what) {
            EXPECT_EQ(hex(at(picture, p)), hex(color)) << file.file << ": " << what << " at " << where(p);
        };
        if (!plain)
            for (int across = e.first; across < e.first + 6; ++across)
                expectAt(point(e.orientation, e.capAt, across), cap, "cap");
        // The coil may cover any part of the conductor and of what lies beyond it, so for these
        // ends the check stops after the cap.
        if (e.intoJunction)
            continue;
        for (int along = std::min(e.bareFrom, e.bareTo); along <= std::max(e.bareFrom, e.bareTo); ++along) {
            const auto p = [&](int across) { return point(e.orientation, along, across); };
            if (plain) {
                for (int across = e.first; across < e.first + 6; ++across)
                    expectAt(p(across), key, "empty column at the knob");
                continue;
            }
            expectAt(p(e.blackLine), bareBlack, "black line");
            // The open line must be key colour, so that whatever lies beneath the wiring on the
            // page shows between the black and the light grey line.
            expectAt(p(e.blackLine - darkSide), key, "open line");
            expectAt(p(e.blackLine - 2 * darkSide), bareLight, "light grey line");
            expectAt(p(e.blackLine - 3 * darkSide), bareGrey, "grey line");
            const QRgb outer = e.onSlate ? slate : key;
            expectAt(p(e.first), outer, "outer line");
            expectAt(p(e.first + 5), outer, "outer line");
        }
        if (!plain) {
            // The first position past the tip: 580 + 1 = 581 for the key's left nut, 729 - 1 = 728
            // for its right one. It must be empty across the whole band, which catches a conductor
            // drawn one pixel too long.
            const int beyond =
                (outward > 0 ? std::max(e.bareFrom, e.bareTo) : std::min(e.bareFrom, e.bareTo)) + outward;
            for (int across = e.first; across < e.first + 6; ++across)
                expectAt(point(e.orientation, beyond, across), key, "beyond the end");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Wiring, WireEndPixels, ::testing::ValuesIn(wireEnds),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Junctions: a coil of white loops with black outlines over the bare ends, 16–19 px high, inside its box.

struct Junction
{
    const char *name;
    int wirings;
    QRect box;
};

void PrintTo(const Junction &c, std::ostream *os)
{
    *os << c.name;
}

// The boxes of J1 and J2 are 16 rows high and those of J3 and J4 are 19. As the coil must measure
// at least 16 rows, in J1 and J2 it has to reach both the top and the bottom row of its box, while
// in J3 and J4 it may fall short by three rows.
const Junction junctions[] = {
    {"J1", All, QRect(QPoint(48, 431), QPoint(69, 446))},
    {"J2", All, QRect(QPoint(608, 431), QPoint(629, 446))},
    {"J3", Parallel, QRect(QPoint(101, 435), QPoint(116, 453))},
    {"J4", Parallel, QRect(QPoint(333, 435), QPoint(348, 453))},
};

class JunctionCoil : public ::testing::TestWithParam<Junction>
{
};

TEST_P(JunctionCoil, LoopsOfWhiteAndBlackFillTheBox)
{
    const Junction &j = GetParam();
    for (const WiringFile &file : wiringFiles) {
        if (!(j.wirings & file.wiring))
            continue;
        const QImage picture = pixelsOf(file.file);
        int white = 0;
        int black = 0;
        // Both limits start just outside the opposite side of the box. If no coil pixel is found,
        // the height comes out negative, -16 for J1, and fails the lower bound.
        int top = j.box.bottom() + 1;
        int bottom = j.box.top() - 1;
        for (int y = j.box.top(); y <= j.box.bottom(); ++y)
            for (int x = j.box.left(); x <= j.box.right(); ++x) {
                const QRgb c = at(picture, QPoint(x, y)) & RGB_MASK;
                // The bare conductor's light grey (211) stays below this limit of 224, so it is
                // not taken for a white loop.
                const bool isWhite = qGray(c) >= 0xe0;
                // The bare conductor's black is left out by its exact value, since it may show
                // between the loops. The dark reds need no such exception: by qGray the cap comes
                // to 50 and the band's dark edge to 51, both above the limit of 40.
                const bool isBlack = qGray(c) < 40 && c != (bareBlack & RGB_MASK);
                white += isWhite;
                black += isBlack;
                if (isWhite || isBlack) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        EXPECT_GE(white, 20) << file.file;
        EXPECT_GE(black, 20) << file.file;
        const int height = bottom - top + 1;
        EXPECT_GE(height, 16) << file.file;
        EXPECT_LE(height, 19) << file.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Wiring, JunctionCoil, ::testing::ValuesIn(junctions),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Nothing is drawn outside the circuit: every pixel that is not the key lies on a run, a cap, a bare end
// or in a junction; and the places the resistors go are empty.

std::vector<QRect> drawnAreas(Wiring wiring)
{
    // The rectangles may overlap, at corners and where wire ends run into a junction's box; the
    // caller only asks whether a point lies in at least one of them.
    std::vector<QRect> areas;
    for (const Stretch &s : stretches)
        if (s.wirings & wiring)
            areas.push_back(bandRect(s));
    for (const WireEnd &e : wireEnds) {
        // A plain end adds no drawn pixels, and its `capAt` of -1 must not reach the minimum
        // below: the area would then start at column -1 and take in everything on those rows up to
        // the knob.
        if (!(e.wirings & wiring) || e.capAt < 0)
            continue;
        // Cap and conductor together, whichever way the end points: the key's right nut gives 729
        // to 732, hence the area (729, 148) to (732, 153).
        const int lo = std::min({e.capAt, e.bareFrom, e.bareTo});
        const int hi = std::max({e.capAt, e.bareFrom, e.bareTo});
        areas.push_back(e.orientation == Qt::Horizontal
                            ? QRect(QPoint(lo, e.first), QPoint(hi, e.first + 5))
                            : QRect(QPoint(e.first, lo), QPoint(e.first + 5, hi)));
    }
    for (const Junction &j : junctions)
        if (j.wirings & wiring)
            areas.push_back(j.box);
    return areas;
}

struct EmptyArea
{
    const char *name;
    int wirings;
    QRect area;
};

void PrintTo(const EmptyArea &c, std::ostream *os)
{
    *os << c.name;
}

// The areas begin right after the drawn parts and end right before them: the first gap runs from
// column 129 to 320, between conductors that stop at 128 and resume at 321. Each area must lie
// wholly inside the picture, because at() gives 0 beyond it and that counts as drawn.
const EmptyArea emptyAreas[] = {
    {"OneResistorGap", Unbroken, QRect(QPoint(129, 395), QPoint(320, 490))},
    {"SeriesSecondGap", Series, QRect(QPoint(377, 395), QPoint(568, 490))},
    {"ParallelUpperGap", Parallel, QRect(QPoint(129, 395), QPoint(320, 412))},
    {"ParallelLowerGap", Parallel, QRect(QPoint(129, 472), QPoint(320, 490))},
    {"ParallelBetweenTheBranches", Parallel, QRect(QPoint(110, 408), QPoint(339, 433))},
    {"TrayBelowTheWiring", All, QRect(QPoint(18, 490), QPoint(971, 508))},
    {"NeedlesAndFacesOfTheVoltmeter", All, QRect(QPoint(120, 144), QPoint(319, 300))},
    {"NeedlesAndFacesOfTheAmmeter", All, QRect(QPoint(672, 264), QPoint(871, 420))},
    {"Rheostat", All, QRect(QPoint(760, 141), QPoint(950, 207))},
};

class EmptyPlace : public ::testing::TestWithParam<EmptyArea>
{
};

TEST_P(EmptyPlace, IsAllKeyColour)
{
    const EmptyArea &e = GetParam();
    for (const WiringFile &file : wiringFiles) {
        if (!(e.wirings & file.wiring))
            continue;
        const QImage picture = pixelsOf(file.file);
        int drawn = 0;
        QPoint first;
        for (int y = e.area.top(); y <= e.area.bottom(); ++y)
            for (int x = e.area.left(); x <= e.area.right(); ++x)
                if (at(picture, QPoint(x, y)) != key && drawn++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(drawn, 0) << file.file << ": first drawn pixel at " << where(first);
    }
}

INSTANTIATE_TEST_SUITE_P(Wiring, EmptyPlace, ::testing::ValuesIn(emptyAreas),
                         [](const auto &info) { return std::string(info.param.name); });

class WiringPicture : public ::testing::TestWithParam<WiringFile>
{
};

TEST_P(WiringPicture, DrawsNothingOutsideTheCircuit)
{
    const WiringFile &file = GetParam();
    const QImage picture = pixelsOf(file.file);
    // Fatal, because the loops below run over the picture's own size: a null picture would give no
    // stray pixels at all and so seem to pass this part.
    ASSERT_EQ(picture.size(), QSize(954, 458));
    const std::vector<QRect> areas = drawnAreas(file.wiring);
    int stray = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint page = QPoint(x, y) + origin;
            if (picture.pixel(x, y) == key)
                continue;
            const bool inside =
                std::any_of(areas.begin(), areas.end(), [&](const QRect &r) { return r.contains(page); });
            if (!inside && stray++ == 0)
                first = page;
        }
    EXPECT_EQ(stray, 0) << "first stray pixel at " << where(first);
}

// The wire's own colours, and greys for the bare conductor and the coils: no edge is blended toward the
// key's green, so no fringe shows on the page.
TEST_P(WiringPicture, HasOnlyWireColoursAndGreys)
{
    const WiringFile &file = GetParam();
    const QImage picture = pixelsOf(file.file);
    // The band's fourth colour is left out because it equals the first. Slate has to be listed, as
    // its three channels differ and the grey test below does not cover it; the bare conductor's
    // three colours do pass as greys.
    const std::vector<QRgb> wire{band[0], band[1], band[2], band[4], band[5], cap, slate, key};
    int other = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            if (!grey && std::find(wire.begin(), wire.end(), c) == wire.end() && other++ == 0)
                first = QPoint(x, y) + origin;
        }
    EXPECT_EQ(other, 0) << "first at " << where(first);
}

INSTANTIATE_TEST_SUITE_P(Wiring, WiringPicture, ::testing::ValuesIn(wiringFiles), [](const auto &info) {
    std::string name = info.param.file;
    // The file names contain '-' and '.', which a test name may not, so "wiring-series.gif"
    // becomes "wiring_series_gif". The cast is needed because std::isalnum is undefined for
    // negative char values.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// A wiring swap changes only the resistor section.
TEST(WiringPictures, AreTheSameOutsideTheResistorSection)
{
    // Its side edges cut through the boxes of J1 (columns 48 to 69) and J2 (608 to 629), so the
    // coils' columns up to 59 and from 611 on must also be the same in all three pictures.
    const QRect section(QPoint(60, 395), QPoint(610, 490));
    const QImage one = pixelsOf(wiringFiles[0].file);
    for (const WiringFile &file : {wiringFiles[1], wiringFiles[2]}) {
        const QImage other = pixelsOf(file.file);
        // Fatal, because the loops take their bounds from the first picture and read the other one
        // at the same coordinates; a smaller picture would be read out of range.
        ASSERT_EQ(other.size(), one.size());
        int differ = 0;
        QPoint first;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (!section.contains(QPoint(x, y) + origin) && one.pixel(x, y) != other.pixel(x, y) &&
                    differ++ == 0)
                    first = QPoint(x, y) + origin;
        EXPECT_EQ(differ, 0) << file.file << " differs from the one-resistor wiring first at "
                             << where(first);
    }
}

} // namespace
