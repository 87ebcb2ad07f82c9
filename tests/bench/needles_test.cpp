/*
 * Checks the needles as they appear in pixels on the rendered task page. The fixture swaps the
 * meter faces for flat grey, so a test can tell needle from face by colour alone, and it crops the
 * page to one overlay's rectangle to look at the result. Single draws are checked for their line,
 * for erasing the needle before and for leaving the other meter alone; sweeps are checked through
 * the needleDrawn signal and the pump's ProcessMessages count and hook.
 */
#include "benchwindow.h"
#include "support/namedrows.h"

#include "needlegeometry.h"
#include "frameextents.h"
#include "systemservices.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <vector>

namespace {

using namedrows::PrintTo;

using bench::Meter;

constexpr QRgb faceGrey = 0xff808080;
constexpr QRgb black = 0xff000000;
// Differs from both the needle and the face, so if a cap or the frame picture showed over an
// overlay, its pixels would be counted as foreign in the colour check below.
constexpr QRgb keyGreen = 0xff22b14c;

// The meters with plain grey faces and nothing over the overlays, so that every pixel of an overlay's
// rectangle is either the needle or the face beneath.
class Needles : public BenchWindow
{
protected:
    void SetUp() override
    {
        BenchWindow::SetUp();
        for (const char *face : {"Img_A1", "Img_V1"})
            image(face)->setPicture(solidPicture({200, 133}, faceGrey));
        for (const char *cap : {"Image4", "Image12"})
            image(cap)->setPicture(solidPicture({78, 52}, keyGreen, keyGreen));
        image("Img_f")->setPicture(solidPicture({954, 458}, keyGreen, keyGreen));
    }

    // Cropping the page to this rectangle puts the overlay's top left at (0, 0), so points from
    // needleEnd can be used as pixel positions unchanged.
    QRect overlayRect(Meter meter) { return image(bench::overlayName(meter))->geometry(); }
    // The overlay's rectangle as painted on the page, in overlay pixels.
    QImage renderOverlay(Meter meter) { return renderPage().copy(overlayRect(meter)); }
};

TEST_F(Needles, EveryWholeAngleDrawsABlackLineToItsEndPointOverTheFace)
{
    for (int degrees = 60; degrees >= -60; --degrees) {
        SCOPED_TRACE(degrees);
        bench().DrawNeedle(Meter::Ammeter, degrees);
        const QImage overlay = renderOverlay(Meter::Ammeter);
        const QPoint end = bench::needleEnd(degrees);
        // The mask leaves the alpha byte out of the comparison; only the colour counts.
        EXPECT_EQ(overlay.pixel(end) & RGB_MASK, black & RGB_MASK);
        // Halfway along the needle, too: the line is drawn, not only its end.
        const QPoint middle = (end + bench::needlePivot) / 2;
        // The halved point is rounded to whole pixels and the drawn line may pass beside it, so
        // any black pixel in the 3 by 3 block around it will do.
        bool blackNearMiddle = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                blackNearMiddle |= (overlay.pixel(middle + QPoint(dx, dy)) | 0xff000000) == black;
        EXPECT_TRUE(blackNearMiddle);
        int other = 0;
        for (int y = 0; y < overlay.height(); ++y)
            for (int x = 0; x < overlay.width(); ++x) {
                // Alpha is forced to opaque so that the pixel compares equal to the constants by
                // colour alone.
                const QRgb pixel = overlay.pixel(x, y) | 0xff000000;
                if (pixel != black && pixel != faceGrey)
                    ++other;
            }
        EXPECT_EQ(other, 0) << "only the needle and the face may show: the blue is the overlay's key";
    }
}

TEST_F(Needles, PreparedOverlaysShowNothingUntilTheFirstNeedle)
{
    // A window whose task page is shown without the task button: only PrepareNeedles has run.
    ui::TmainForm unopened(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
    unopened.show();
    unopened.ShowPage(unopened.GB2);
    for (const char *name : {"Img_strA1", "Img_strV1"}) {
        SCOPED_TRACE(name);
        auto *overlay = unopened.GB2->findChild<platform::ImageControl *>(QLatin1String(name));
        ASSERT_TRUE(overlay->hasCanvas());
        EXPECT_TRUE(overlay->transparent());
        // Grabs the same rectangle with the overlay shown and then hidden. Equal images mean that
        // the overlay adds no pixel of its own, whatever picture lies beneath.
        const QImage shown = unopened.GB2->grab(overlay->geometry()).toImage();
        overlay->hide();
        const QImage beneath = unopened.GB2->grab(overlay->geometry()).toImage();
        overlay->show();
        EXPECT_EQ(shown, beneath);
    }
}

TEST_F(Needles, ADrawOnOneOverlayLeavesTheOtherUntouched)
{
    for (Meter drawn : {Meter::Ammeter, Meter::Voltmeter}) {
        const Meter other = drawn == Meter::Ammeter ? Meter::Voltmeter : Meter::Ammeter;
        // The other meter gets a needle first, so the comparison covers a drawn line and not just
        // a bare face. The loop then swaps the roles.
        bench().DrawNeedle(other, 24);
        const QImage before = renderOverlay(other);
        bench().DrawNeedle(drawn, -45);
        EXPECT_EQ(renderOverlay(other), before) << bench::overlayName(drawn);
        EXPECT_EQ(renderOverlay(drawn).pixel(bench::needleEnd(-45)) & RGB_MASK, 0u);
    }
}

// The two tips lie at opposite ends of the scale, (149, 42) and (5, 42), so the new needle cannot
// cover the old tip: grey there means that it was erased.
TEST_F(Needles, ANewNeedleErasesThePreviousOne)
{
    bench().DrawNeedle(Meter::Voltmeter, -60);
    bench().DrawNeedle(Meter::Voltmeter, 60);
    EXPECT_EQ(renderOverlay(Meter::Voltmeter).pixel(bench::needleEnd(-60)), faceGrey);
}

TEST_F(Needles, TheFirstPositionOfASweepIsTheRestPosition)
{
    bench().DrawNeedle(Meter::Voltmeter, 60);
    const QImage rest = renderOverlay(Meter::Voltmeter);
    std::vector<QImage> steps;
    // The hook takes a picture at each ProcessMessages call. The first one matching the rest
    // picture shows that the sweep starts at 60° and not one step further on.
    pump.setProcessMessagesHook([&](int) { steps.push_back(renderOverlay(Meter::Voltmeter)); });
    QSignalSpy drawn(&bench(), &bench::Bench::needleDrawn);
    // The last index comes before the step here, the reverse of the order in bench::Sweep. Indexes
    // 0 to 60 give 61 positions.
    bench().SweepNeedle(Meter::Voltmeter, 60, 2);
    // The hook refers to the local vector, so it is removed before that vector goes out of scope.
    pump.setProcessMessagesHook({});
    ASSERT_EQ(steps.size(), 61u);
    EXPECT_EQ(steps.front(), rest);
    ASSERT_EQ(drawn.size(), 61);
    EXPECT_EQ(drawn.front().at(1).toInt(), 60);
    EXPECT_EQ(drawn.back().at(1).toInt(), -60);
    EXPECT_EQ(drawn.back().at(2).toPoint(), QPoint(149, 42));
}

struct SweepCase
{
    const char *name;
    int last;
    int step;
    // Always last + 1, because index 0 is drawn too; endAngle is 60 − step·last. For the parallel
    // ammeter that makes 76 positions, ending at 60 − 75 = −15.
    int positions;
    int endAngle;
};

class NeedleSweep : public Needles, public ::testing::WithParamInterface<SweepCase>
{
};

TEST_P(NeedleSweep, DrawsItsPositionsAndStopsAtItsLastAngle)
{
    const SweepCase &sweep = GetParam();
    QSignalSpy drawn(&bench(), &bench::Bench::needleDrawn);
    const int callsBefore = pump.processMessagesCalls();
    bench().SweepNeedle(Meter::Ammeter, sweep.last, sweep.step);
    ASSERT_EQ(drawn.size(), sweep.positions);
    // One ProcessMessages call for each position drawn, the last included.
    EXPECT_EQ(pump.processMessagesCalls() - callsBefore, sweep.positions);
    for (int i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn.at(i).at(1).toInt(), 60 - sweep.step * i);
    EXPECT_EQ(bench().needleAngle(Meter::Ammeter), sweep.endAngle);
    EXPECT_EQ(renderOverlay(Meter::Ammeter).pixel(bench::needleEnd(sweep.endAngle)) & RGB_MASK, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, NeedleSweep,
                         ::testing::Values(SweepCase{"full_scale", 60, 2, 61, -60},
                                           SweepCase{"parallel_ammeter", 75, 1, 76, -15}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
