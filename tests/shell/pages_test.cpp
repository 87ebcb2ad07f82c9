// Page switching: which page each button shows, in which order the widths are set.

#include "mainformfixture.h"
#include "support/namedrows.h"

#include "fontheights.h"
#include "pagebox.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

namespace shelltest {
namespace {

using namedrows::PrintTo;

// The order in which a click must set the widths. The switching test cuts this list down to the
// pages that did change.
constexpr const char *pageOrder[] = {"GB0", "GB1", "GB2", "GB4"};

// Records which pages get a new width, in order.
class ResizeRecorder : public QObject
{
public:
    std::vector<std::string> resized;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends a resize only when the size changes, so a page that keeps its width leaves no
        // entry.
        if (event->type() == QEvent::Resize)
            resized.push_back(watched->objectName().toStdString());
        // False lets the event go on to the page, so the recording does not disturb what it
        // records.
        return false;
    }
};

struct PageButton
{
    const char *button;
    const char *page;
};

const PageButton pageButtons[] = {
    {"Btn_tit", "GB0"},
    {"Btn_teor", "GB1"},
    {"Btn_exp1", "GB2"},
    {"Btn_vopr", "GB4"},
};

class PageButtons : public MainFormFixture,
                    public ::testing::WithParamInterface<std::tuple<PageButton, PageButton>>
{
};

// From the page of the first button, the second button shows its page and hides every other one,
// setting the widths in the fixed order, and keeps the focus on itself.
TEST_P(PageButtons, ShowTheirPageAfterAnyOther)
{
    const auto [from, to] = GetParam();
    createForm();
    showActive();
    // This click happens before the recorder is attached, so only the resizes of the second click
    // are counted.
    QTest::mouseClick(static_cast<QPushButton *>(child(from.button)), Qt::LeftButton);

    ResizeRecorder recorder;
    for (const char *page : pageOrder)
        child(page)->installEventFilter(&recorder);
    auto *button = static_cast<QPushButton *>(child(to.button));
    QTest::mouseClick(button, Qt::LeftButton);

    for (const char *page : pageOrder) {
        // A page is put away by width 0 and not by hide(), which is why every page must still
        // report itself visible. From GB0 to GB2, GB2 ends at 1380 and the other three at 0.
        EXPECT_EQ(width(page), std::string(page) == to.page ? 1380 : 0) << page;
        EXPECT_TRUE(child(page)->isVisible()) << page << " keeps its visibility flag";
        EXPECT_EQ(child(page)->geometry().topLeft(), QPoint(8, 8));
        EXPECT_EQ(child(page)->height(), 746);
    }
    std::vector<std::string> expectedOrder;
    // Going from GB2 to GB0, if just those two resize, the expected list is GB0, GB2: the fixed
    // order counts, not which page was shown before. From a page to itself both lists may be
    // empty. Each page stands here at most once, so a page resized twice fails the comparison.
    for (const char *page : pageOrder) {
        if (std::find(recorder.resized.begin(), recorder.resized.end(), page) != recorder.resized.end())
            expectedOrder.push_back(page);
    }
    EXPECT_EQ(recorder.resized, expectedOrder);
    EXPECT_EQ(QApplication::focusWidget(), button);
}

// The product gives 4 x 4 = 16 cases, a page to itself included, with names such as GB0ToGB2.
INSTANTIATE_TEST_SUITE_P(FromTo, PageButtons,
                         ::testing::Combine(::testing::ValuesIn(pageButtons),
                                            ::testing::ValuesIn(pageButtons)),
                         [](const ::testing::TestParamInfo<std::tuple<PageButton, PageButton>> &info) {
                             return std::string(std::get<0>(info.param).page) + "To" +
                                    std::get<1>(info.param).page;
                         });

using Pages = MainFormFixture;

TEST_F(Pages, TheWindowOpensOnTheTitlePage)
{
    createForm();
    showActive();
    EXPECT_EQ(width("GB0"), 1380);
    EXPECT_EQ(width("GB1"), 0);
    EXPECT_EQ(width("GB2"), 0);
    EXPECT_EQ(width("GB4"), 0);
}

TEST_F(Pages, CaptionsAndFonts)
{
    createForm();
    const std::pair<const char *, const char *> captions[] = {{"GB0", "Лабораторная работа"},
                                                              {"GB1", "Ход работы"},
                                                              {"GB2", "Задание 1"},
                                                              {"GB4", "Контрольные вопросы"}};
    for (const auto &[page, caption] : captions) {
        const auto *box = static_cast<platform::PageBox *>(child(page));
        EXPECT_EQ(box->caption(), QString::fromUtf8(caption));
        EXPECT_EQ(box->font().pixelSize(), 21) << page;
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << page;
    }
}

// Each caption begins 8 px from its page's left edge: its first glyph's ink starts there, give or
// take the glyph's own side bearing, and the frame's top line stops short of it.
TEST_F(Pages, CaptionsBeginEightPixelsFromTheLeftEdge)
{
    createForm();
    showActive();
    for (const PageButton &shown : pageButtons) {
        // A page must be shown before it is drawn: the others have width 0 and would give an empty
        // image.
        QTest::mouseClick(static_cast<QPushButton *>(child(shown.button)), Qt::LeftButton);
        auto *box = static_cast<platform::PageBox *>(child(shown.page));
        QImage page(box->size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        // Without the DrawChildren flag the controls on the page are left out, so the pixels found
        // below come from the page's own painting.
        box->render(&page, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        const QFontMetrics metrics(box->font());
        // The caption's line as Qt 6 measures it, whichever Qt the build has.
        const int lineHeight = platform::fontPixelHeight(box->font());
        const int frameTop = lineHeight / 2;
        const auto inkInColumn = [&](int x) {
            for (int y = 0; y < lineHeight; ++y) {
                if (page.pixel(x, y) != qRgb(0xff, 0xff, 0xff))
                    return true;
            }
            return false;
        };
        EXPECT_NE(page.pixel(5, frameTop), qRgb(0xff, 0xff, 0xff)) << shown.page << ": the frame line";
        // Column 5 must still carry the frame line, so the search for the caption starts just
        // after it. A frame line reaching further would count as ink here and fail the lower
        // bound.
        int firstInk = 6;
        // The limit ends the search on a page without a caption; firstInk is then 60, far past the
        // upper bound.
        while (firstInk < 60 && !inkInColumn(firstInk))
            ++firstInk;
        // A glyph that reaches left of its origin has a negative bearing, taken as 0. With a
        // bearing of 2 the first ink may be in column 9 or 10, one pixel being left for
        // antialiasing or rounding.
        const int bearing = std::max(0, metrics.leftBearing(box->caption().at(0)));
        EXPECT_GE(firstInk, 8 + bearing - 1) << shown.page;
        EXPECT_LE(firstInk, 8 + bearing) << shown.page;
    }
}

TEST_F(Pages, ShownPageEndsLeftOfTheButtonColumn)
{
    createForm();
    // QRect::right() is the last column inside, hence the + 1: 8 + 1380 = 1388, which leaves 16 px
    // before the buttons at 1404.
    EXPECT_EQ(child("GB0")->geometry().right() + 1, 1388);
    EXPECT_EQ(child("Btn_tit")->geometry(), QRect(1404, 452, 160, 25));
    EXPECT_EQ(child("Btn_close")->geometry(), QRect(1404, 678, 160, 25));
}

} // namespace
} // namespace shelltest
