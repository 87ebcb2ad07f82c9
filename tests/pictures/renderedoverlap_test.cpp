// R2 passing over R1 on the rendered task page: wherever R2's picture has its transparent colour, the
// page shows exactly what it shows with R2 taken away, the pockets in R2's lead bends included. The
// states are caught in the middle of real slides, through the message pump's hook, and at the end of a
// nested pair of clicks.

#include "bench/benchwindow.h"

#include <QTest>

#include <functional>
#include <string>

namespace {

using bench::Resistor;

// Points of the resistor pictures enclosed by the artwork: between the body's end, the lead's bend and
// the plank. They are background like any other.
constexpr QPoint leftBendPocket(42, 34);
constexpr QPoint rightBendPocket(181, 36);

struct OverlapCase
{
    const char *name;
    const char *button;
    // Clicked in the middle of the first button's slide, once R1 has come up to `nestAtR1Top`.
    const char *nestedButton;
    int nestAtR1Top;
    // The state looked at: when `watched` has been moved to `watchedTop` (after the nested click, if
    // any), or, with `watchedTop` 0, once every click has returned.
    Resistor watched;
    int watchedTop;
    // Whether some of R2's background lies over R1's artwork then (where a painted background would
    // cut a notch into R1), or only over R1's own background and the page.
    bool backgroundOverR1;
    // With `watchedTop` 0: where both resistors lie once every click has returned.
    QPoint r1Final{};
    QPoint r2Final{};
};

void PrintTo(const OverlapCase &c, std::ostream *os)
{
    *os << c.name;
}

const OverlapCase overlapCases[] = {
    // R2 slides up from its tray over R1, which lies in its tray at (112, 540).
    {"R2At600OverR1sPlank", "SpeedButton2", nullptr, 0, Resistor::R2, 600, true},
    {"R2At584", "SpeedButton2", nullptr, 0, Resistor::R2, 584, true},
    {"R2At566", "SpeedButton2", nullptr, 0, Resistor::R2, 566, true},
    {"R2At552BendPocketsOverR1sPlank", "SpeedButton2", nullptr, 0, Resistor::R2, 552, true},
    {"R2At540RightOverR1", "SpeedButton2", nullptr, 0, Resistor::R2, 540, false},
    {"R2At526BendPocketsOverR1sLeads", "SpeedButton2", nullptr, 0, Resistor::R2, 526, true},
    {"R2At508PlankOverR1sBody", "SpeedButton2", nullptr, 0, Resistor::R2, 508, false},
    // "параллельно", and "резистор R2" in the middle of its R1 slide: R2 goes up to (112, 397) clear
    // of R1, which stays in its tray, as the parallel slide is overtaken by the newer button.
    {"NestedFinalR1InItsTrayClearOfR2At397",
     "SpeedButton4",
     "SpeedButton2",
     500,
     Resistor::R1,
     0,
     false,
     {112, 540},
     {112, 397}},
};

class RenderedOverlap : public BenchWindow, public ::testing::WithParamInterface<OverlapCase>
{
protected:
    int top(Resistor resistor) const { return image(resistor == Resistor::R1 ? "Img_R1" : "Img_R2")->y(); }

    // Every pixel where R2's picture has its transparent colour shows what the page shows without R2;
    // `overR1` counts those that lie over R1's artwork, where a painted background would cut R1.
    void expectR2ShowsWhatLiesBeneath()
    {
        platform::ImageControl *r2 = image("Img_R2");
        platform::ImageControl *r1 = image("Img_R1");
        const QImage withR2 = renderPage();
        r2->hide();
        const QImage withoutR2 = renderPage();
        r2->show();
        renderPage();

        const QImage &r2Keyed = r2->picture().keyed();
        const QImage &r1Keyed = r1->picture().keyed();
        int background = 0;
        int overR1 = 0;
        int differing = 0;
        QPoint firstDiffering;
        for (int y = 0; y < r2Keyed.height(); ++y) {
            for (int x = 0; x < r2Keyed.width(); ++x) {
                if (qAlpha(r2Keyed.pixel(x, y)) != 0)
                    continue;
                const QPoint page = r2->pos() + QPoint(x, y);
                if (!withR2.rect().contains(page))
                    continue;
                ++background;
                const QPoint inR1 = page - r1->pos();
                if (r1Keyed.rect().contains(inR1) && qAlpha(r1Keyed.pixel(inR1)) != 0)
                    ++overR1;
                if ((withR2.pixel(page) & RGB_MASK) != (withoutR2.pixel(page) & RGB_MASK) && differing++ == 0)
                    firstDiffering = page;
            }
        }
        EXPECT_GT(background, 0);
        EXPECT_EQ(overR1 > 0, GetParam().backgroundOverR1)
            << overR1 << " of R2's background pixels over R1's artwork";
        EXPECT_EQ(differing, 0) << "R2 at (" << r2->x() << ", " << r2->y() << "), R1 at (" << r1->x() << ", "
                                << r1->y() << "): first at (" << firstDiffering.x() << ", "
                                << firstDiffering.y() << ")";
        ++looked;
    }

    int looked = 0;
};

TEST_P(RenderedOverlap, EveryBackgroundPixelOfR2ShowsWhatLiesBeneath)
{
    const OverlapCase &c = GetParam();
    const QImage &r2 = image("Img_R2")->picture().keyed();
    for (const QPoint pocket : {leftBendPocket, rightBendPocket})
        ASSERT_EQ(qAlpha(r2.pixel(pocket)), 0)
            << "R2's pocket at (" << pocket.x() << ", " << pocket.y() << ") is painted, not background";

    bool nested = c.nestedButton == nullptr;
    pump.setProcessMessagesHook([&](int) {
        if (!nested && top(Resistor::R1) == c.nestAtR1Top) {
            nested = true;
            QTest::mouseClick(control(c.nestedButton), Qt::LeftButton);
            return;
        }
        if (nested && c.watchedTop != 0 && top(c.watched) == c.watchedTop && looked == 0)
            expectR2ShowsWhatLiesBeneath();
    });
    QTest::mouseClick(control(c.button), Qt::LeftButton);
    pump.setProcessMessagesHook({});
    EXPECT_TRUE(nested) << (c.nestedButton ? c.nestedButton : "") << " was never clicked";
    if (c.watchedTop == 0) {
        EXPECT_EQ(image("Img_R1")->pos(), c.r1Final);
        EXPECT_EQ(image("Img_R2")->pos(), c.r2Final);
        expectR2ShowsWhatLiesBeneath();
    }
    EXPECT_EQ(looked, 1) << "the state was never reached";
}

INSTANTIATE_TEST_SUITE_P(Slide, RenderedOverlap, ::testing::ValuesIn(overlapCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
