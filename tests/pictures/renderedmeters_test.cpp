// The meters as the task page shows them: the bench draws its needle at every angle its sweeps pass
// through, and the page is grabbed. The needle must come out from under the pivot cap at its edge and
// end among the ticks of the reading it stands for.

#include "dialmarks.h"

#include "bench/benchwindow.h"
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct MeterCase
{
    bench::Meter meter;
    const char *name;
    const char *overlay; // the needle overlay's control
    QPoint faceOrigin;   // page place of the face
    QPoint pivot;        // page point the needle turns about (a pixel corner)
    int ticks;           // zero at 60°, full scale at -60°
    int longEvery;
    const char *unit;
    double fullScale; // the reading at -60°
};

const MeterCase ammeter{
    bench::Meter::Ammeter, "Ammeter", "Img_strA1", {672, 264}, {773, 377}, 21, 5, "A", 2.0};
const MeterCase voltmeter{
    bench::Meter::Voltmeter, "Voltmeter", "Img_strV1", {120, 144}, {220, 260}, 13, 2, "V", 6.0};

std::ostream &operator<<(std::ostream &os, const MeterCase &c)
{
    return os << c.name;
}

// The needle's pixels that the page shows: the pen's pixels on the overlay that no later picture covers.
struct VisibleNeedle
{
    std::vector<InkPixel> pixels; // relative to the pivot
    double nearest = 1e9;         // pixel centres
    double farthest = 0;
    // Where the visible part begins along the needle: the near edge of its first pixel.
    double start() const { return nearest - 0.5; }
};

// The bench on the real task page: the needle drawn by the bench, the page grabbed as it paints.
class MeterOnThePage : public BenchWindow
{
protected:
    VisibleNeedle drawAndLook(const MeterCase &meter, int degrees)
    {
        bench().DrawNeedle(meter.meter, degrees);
        const QImage page = renderPage();
        platform::ImageControl *overlay = image(meter.overlay);
        VisibleNeedle needle;
        if (!overlay || !overlay->hasCanvas()) {
            ADD_FAILURE() << meter.overlay << " has no drawing surface";
            return needle;
        }
        const QImage &surface = overlay->canvas().image();
        const QRgb ground = surface.pixel(0, surface.height() - 1) & RGB_MASK;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) {
                if ((surface.pixel(x, y) & RGB_MASK) == ground)
                    continue;
                // The needle is pure black; nothing painted over it is.
                const QPoint p = overlay->pos() + QPoint(x, y);
                if ((page.pixel(p) & RGB_MASK) != 0)
                    continue;
                const double dx = p.x() + 0.5 - meter.pivot.x();
                const double dy = p.y() + 0.5 - meter.pivot.y();
                const double r = std::hypot(dx, dy);
                needle.pixels.push_back({dx, dy, r, degreesOf(std::atan2(-dx, -dy)), 1.0, true});
                needle.nearest = std::min(needle.nearest, r);
                needle.farthest = std::max(needle.farthest, r);
            }
        return needle;
    }

    // The scale as the page shows it with the overlay blank.
    std::vector<InkPixel> scaleInk(const MeterCase &meter)
    {
        platform::Canvas &surface = image(meter.overlay)->canvas();
        surface.FillRect(0, 0, surface.size().width(), surface.size().height());
        const QImage page = renderPage();
        return inkAround(page, faceDialArea.translated(meter.faceOrigin), meter.pivot, 60.0, 88.0);
    }
};

// Every angle a sweep of the readings table passes through: 2° steps from 60° to -60°, and the
// ammeter's 1° steps from 60° to -15° in the parallel circuit.
std::vector<int> sweepAngles()
{
    std::set<int> angles;
    for (int a = 60; a >= -60; a -= 2)
        angles.insert(a);
    for (int a = 60; a >= -15; --a)
        angles.insert(a);
    return {angles.rbegin(), angles.rend()};
}

class RenderedNeedle : public MeterOnThePage, public ::testing::WithParamInterface<MeterCase>
{
};

TEST_P(RenderedNeedle, ShowsFromTheCapsEdgeToItsTipAtEverySweepAngle)
{
    for (int degrees : sweepAngles()) {
        SCOPED_TRACE(testing::Message() << GetParam().name << " needle at " << degrees << "°");
        const VisibleNeedle needle = drawAndLook(GetParam(), degrees);
        // From the cap's edge to the tip, about 45 px of a 2 px wide line.
        ASSERT_GT(needle.pixels.size(), 60u) << "hardly any needle to be seen";
        // The cap's antialiased rim paints every pixel it touches, so the first pixel clear of it may
        // begin up to half a pixel beyond the edge of the arch itself.
        constexpr double rimPixel = 0.5;
        EXPECT_GE(needle.start(), 36.0) << "the cap should hide the needle's first 36-40 px";
        EXPECT_LE(needle.start(), 40.0 + rimPixel) << "the needle should come out at the cap's edge";
        EXPECT_GE(needle.farthest, 82.0) << "the needle's tip is hidden";
        EXPECT_LE(needle.farthest, 85.0);
        // Nothing covers the needle between the cap and the tip.
        for (int r = int(std::ceil(needle.nearest)); r + 1 < int(needle.farthest); ++r) {
            const bool shown = std::any_of(needle.pixels.begin(), needle.pixels.end(),
                                           [&](const InkPixel &p) { return p.r >= r && p.r < r + 1; });
            EXPECT_TRUE(shown) << "the needle is covered " << r << " px from the pivot";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, RenderedNeedle, ::testing::Values(ammeter, voltmeter),
                         [](const auto &info) { return std::string(info.param.name); });

// The readings the needles stop at (and start from) in the four circuits.
struct ReadingCase
{
    const char *name;
    const MeterCase *meter;
    double reading;
};

std::ostream &operator<<(std::ostream &os, const ReadingCase &c)
{
    return os << c.name;
}

class ReadingOnTheScale : public MeterOnThePage, public ::testing::WithParamInterface<ReadingCase>
{
};

TEST_P(ReadingOnTheScale, TipLiesAmongTheTicksOfTheReading)
{
    const MeterCase &meter = *GetParam().meter;
    const double reading = GetParam().reading;
    const int degrees = int(std::lround(60.0 - 120.0 * reading / meter.fullScale));

    // The ticks as the page shows them, measured with no needle over them.
    const auto ink = scaleInk(meter);
    const double spacing = 120.0 / (meter.ticks - 1);
    const double position = (60.0 - degrees) / spacing; // in ticks from zero
    const int below = int(std::floor(position + 1e-9));
    const int above = int(std::ceil(position - 1e-9));

    const VisibleNeedle needle = drawAndLook(meter, degrees);
    ASSERT_FALSE(needle.pixels.empty());
    double sx = 0, sy = 0;
    int n = 0;
    for (const InkPixel &p : needle.pixels)
        if (p.r >= needle.farthest - 1.5) {
            sx += p.x;
            sy += p.y;
            ++n;
        }
    ASSERT_GT(n, 0);
    const double tipAngle = degreesOf(std::atan2(-sx / n, -sy / n));
    const double tipRadius = std::hypot(sx / n, sy / n);

    for (int tick : {below, above}) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        const double nominal = 60.0 - spacing * tick;
        const Mark mark = measureMark(ink, nominal, spacing / 2.0 - 0.5);
        ASSERT_GT(mark.pixels, 10) << "no tick on the page there";
        EXPECT_GE(tipRadius, mark.inner) << "the tip stops short of the scale";
        if (tick % meter.longEvery == 0) {
            // Stops 1-4 px short of a long tick's end (half a pixel of slack for the pixel grid).
            EXPECT_GE(mark.outer - tipRadius, 0.5);
            EXPECT_LE(mark.outer - tipRadius, 4.5);
        } else {
            // Reaches to or just past a short tick's end.
            EXPECT_GE(tipRadius - mark.outer, -0.5);
            EXPECT_LE(tipRadius - mark.outer, 4.5);
        }
    }
    const double first = 60.0 - spacing * below;
    const double last = 60.0 - spacing * above;
    if (below == above) {
        const Mark mark = measureMark(ink, first, spacing / 2.0 - 0.5);
        EXPECT_NEAR(tipAngle, mark.angle, 1.5) << "the needle is not on its tick";
    } else {
        const double lo = measureMark(ink, last, spacing / 2.0 - 0.5).angle;
        const double hi = measureMark(ink, first, spacing / 2.0 - 0.5).angle;
        EXPECT_GT(tipAngle, lo + 1.0)
            << "the tip is not between the ticks of " << reading << " " << meter.unit;
        EXPECT_LT(tipAngle, hi - 1.0)
            << "the tip is not between the ticks of " << reading << " " << meter.unit;
    }
}

const ReadingCase readingCases[] = {
    {"Ammeter_0A", &ammeter, 0.0},       {"Ammeter_0_5A", &ammeter, 0.5},
    {"Ammeter_0_6A", &ammeter, 0.6},     {"Ammeter_1A", &ammeter, 1.0},
    {"Ammeter_1_25A", &ammeter, 1.25},   {"Ammeter_1_5A", &ammeter, 1.5},
    {"Ammeter_2A", &ammeter, 2.0},       {"Voltmeter_0V", &voltmeter, 0.0},
    {"Voltmeter_1_5V", &voltmeter, 1.5}, {"Voltmeter_1_8V", &voltmeter, 1.8},
    {"Voltmeter_3V", &voltmeter, 3.0},   {"Voltmeter_3_75V", &voltmeter, 3.75},
    {"Voltmeter_4_5V", &voltmeter, 4.5}, {"Voltmeter_6V", &voltmeter, 6.0},
};

INSTANTIATE_TEST_SUITE_P(Readings, ReadingOnTheScale, ::testing::ValuesIn(readingCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
