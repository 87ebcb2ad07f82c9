// The pages that the window does not open on, built once its first frame is on the screen (as the
// program builds them): the same controls in the same places, shown or hidden alike, the same pixels
// and the same Tab order as those of a window that builds them with itself, whether they are built
// after the first frame or because a page button asks for their page before it.

#include "support/mainwindowfixture.h"
#include "frameextents.h"
#include "systemservices.h"

#include "pagebox.h"
#include "pushbutton.h"

#include <QGuiApplication>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One control as the tests compare it. The defaulted equality takes in name, geometry and shown
// flag, so comparing two vectors of these also compares the order and number of the controls.
struct ControlState
{
    std::string name;
    QRect geometry;
    bool shown = false;

    bool operator==(const ControlState &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a mismatch in words
// instead of raw bytes.
void PrintTo(const ControlState &state, std::ostream *os)
{
    *os << state.name << " " << state.geometry.width() << " x " << state.geometry.height() << " at ("
        << state.geometry.x() << ", " << state.geometry.y() << ")" << (state.shown ? "" : " hidden");
}

// What a pupil and a screen reader can find of a page: its controls, in their order.
std::vector<ControlState> controlsOf(platform::PageBox *page)
{
    std::vector<ControlState> states;
    // Only direct children count, so the inner widgets of a control do not. isHidden() reads the
    // control's own flag, whereas isVisible() would be false for all of them while the window is
    // not yet shown.
    for (QWidget *control : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        states.push_back({control->objectName().toStdString(), control->geometry(), !control->isHidden()});
    return states;
}

struct BuiltPages
{
    std::vector<ControlState> procedure;
    std::vector<ControlState> questions;
    std::vector<ControlState> task;
    QImage procedureShown;
    QImage questionsShown;
    QImage taskShown;
    std::vector<std::string> tabOrder;
};

class HiddenPages : public MainWindowFixture
{
protected:
    // Each test makes its own windows, because the way the hidden pages are built is a constructor
    // argument.
    bool makesWindowBeforeEachTest() const override { return false; }

    void make(ui::HiddenPages hidden)
    {
        form = std::make_unique<ui::TmainForm>(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents(),
                                                   ui::ScreenFit::Exact, hidden);
    }

    // Walks the pages in a fixed order, so two results can be compared only if both windows went
    // through it. The task page comes last and stays up, which makes it the page the Tab walk runs
    // on.
    BuiltPages pagesAsShown()
    {
        BuiltPages pages;
        form->Btn_teorClick();
        pages.procedureShown = render(form.get());
        pages.procedure = controlsOf(form->GB1);
        form->Btn_voprClick();
        pages.questionsShown = render(form.get());
        pages.questions = controlsOf(form->GB4);
        form->Btn_exp1Click();
        pages.taskShown = render(form.get());
        pages.task = controlsOf(form->GB2);
        // The walk starts from a set button, not from wherever the clicks left the focus. The
        // focus widget is read anew for each press, since each Tab may move it.
        form->Btn_tit->setFocus();
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pages.tabOrder.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return pages;
    }

    BuiltPages withTheWindow()
    {
        make(ui::HiddenPages::BuiltWithWindow);
        form->show();
        QApplication::processEvents();
        BuiltPages pages = pagesAsShown();
        // The window goes before the test makes its own, so the two never exist together. The
        // result holds only copies of names, rectangles and pixels, and so outlives it.
        form.reset();
        return pages;
    }

    static void expectSame(const BuiltPages &built, const BuiltPages &expected)
    {
        EXPECT_EQ(built.procedure, expected.procedure);
        EXPECT_EQ(built.questions, expected.questions);
        EXPECT_EQ(built.procedureShown, expected.procedureShown) << "the procedure page looks otherwise";
        EXPECT_EQ(built.questionsShown, expected.questionsShown) << "the questions page looks otherwise";
        EXPECT_EQ(built.task, expected.task);
        EXPECT_EQ(built.taskShown, expected.taskShown) << "the task page looks otherwise";
        EXPECT_EQ(built.tabOrder, expected.tabOrder);
    }
};

TEST_F(HiddenPages, BuiltAfterTheFirstFrameAreThoseBuiltWithTheWindow)
{
    const BuiltPages expected = withTheWindow();
    // Without these checks two windows that both built nothing would compare as equal.
    ASSERT_FALSE(expected.procedure.empty());
    ASSERT_FALSE(expected.questions.empty());
    ASSERT_FALSE(expected.task.empty());
    ASSERT_NE(std::find(expected.tabOrder.begin(), expected.tabOrder.end(), "Img_vkl1"), expected.tabOrder.end())
        << "Tab never reached the key";

    make(ui::HiddenPages::BuiltAfterFirstFrame);
    EXPECT_TRUE(controlsOf(form->GB1).empty()) << "the procedure page was built before the first frame";
    EXPECT_TRUE(controlsOf(form->GB4).empty()) << "the questions page was built before the first frame";
    EXPECT_TRUE(controlsOf(form->GB2).empty()) << "the task page was built before the first frame";
    form->show();
    // Runs the event loop until GB4 has controls, for up to five seconds. GB1 and GB2 are then
    // checked without a further wait, so they must be filled by the time GB4 is.
    QTRY_VERIFY_WITH_TIMEOUT(!controlsOf(form->GB4).empty(), 5000);
    EXPECT_EQ(controlsOf(form->GB1), expected.procedure);
    EXPECT_EQ(controlsOf(form->GB4), expected.questions);
    EXPECT_EQ(controlsOf(form->GB2), expected.task);
    EXPECT_EQ(form->GB0->width(), 1380) << "building the pages showed another one";
    expectSame(pagesAsShown(), expected);
}

TEST_F(HiddenPages, AskedForBeforeTheFirstFrameAreBuiltAtOnce)
{
    const BuiltPages expected = withTheWindow();

    make(ui::HiddenPages::BuiltAfterFirstFrame);
    // The window has not been shown and no events run between the click and the check, so the page
    // must be complete when the click handler returns.
    form->Btn_voprClick();
    EXPECT_EQ(controlsOf(form->GB4), expected.questions);
    form->Btn_exp1Click();
    EXPECT_EQ(controlsOf(form->GB2), expected.task);
    // Goes back to the title page before the window is shown, so that the walk starts from the
    // same page as in the expected window.
    form->Btn_titClick();
    form->show();
    QApplication::processEvents();
    expectSame(pagesAsShown(), expected);
}

} // namespace
