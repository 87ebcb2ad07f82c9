// The keyboard among the five buttons, and every way of closing the window, also in the middle of an
// animation.

#include "mainformfixture.h"
#include "support/namedrows.h"

#include "pushbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace shelltest {
namespace {

using namedrows::PrintTo;

// Feeds the Esc cases, one per button. The Tab tests write their expected order out themselves, so
// a new button has to be added there too.
constexpr const char *tabOrder[] = {"Btn_tit", "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close"};

using Keyboard = MainFormFixture;

TEST_F(Keyboard, FocusIsOnTheTitleButtonWhenTheWindowFirstBecomesActive)
{
    createForm();
    showActive();
    // Fatal if nothing has the focus, because the next line dereferences the widget.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Btn_tit"));
}

TEST_F(Keyboard, TabRunsThroughTheFiveButtonsAndWraps)
{
    createForm();
    showActive();
    QStringList visited;
    // The name is noted before each key press, so ten entries are two full rounds, with the wrap
    // from Btn_close to Btn_tit in the middle.
    for (int i = 0; i < 10; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, QStringList({"Btn_tit", "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close", "Btn_tit",
                                    "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close"}));
}

TEST_F(Keyboard, ShiftTabRunsTheOtherWayAndWraps)
{
    createForm();
    showActive();
    QStringList visited;
    // Six entries take five steps back, which is just enough to arrive at Btn_tit again.
    for (int i = 0; i < 6; ++i) {
        visited << QApplication::focusWidget()->objectName();
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(visited, QStringList({"Btn_tit", "Btn_close", "Btn_vopr", "Btn_exp1", "Btn_teor", "Btn_tit"}));
}

struct PressKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Qt tells the main Return key from the keypad's Enter, so each needs its own row.
const PressKey pressKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

struct ButtonEffect
{
    const char *button;
    const char *shownPage; // nullptr: the button closes the window
};

// The page numbers do not follow the buttons' order: the fourth button shows GB4, and no button
// here shows GB3.
const ButtonEffect buttonEffects[] = {
    {"Btn_tit", "GB0"}, {"Btn_teor", "GB1"}, {"Btn_exp1", "GB2"}, {"Btn_vopr", "GB4"}, {"Btn_close", nullptr},
};

// MainFormFixture is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeyPressesFocusedButton : public MainFormFixture,
                                public ::testing::WithParamInterface<std::tuple<PressKey, ButtonEffect>>
{
};

// Runs for each pairing of key and button, 3 x 5 = 15 cases.
TEST_P(KeyPressesFocusedButton, AsAClickWould)
{
    const auto [key, effect] = GetParam();
    createForm();
    showActive();
    // Start from a page that none of the page buttons under test shows twice in a row.
    QTest::mouseClick(
        static_cast<QPushButton *>(child(std::string(effect.button) == "Btn_vopr" ? "Btn_teor" : "Btn_vopr")),
        Qt::LeftButton);
    QWidget *button = child(effect.button);
    // The mouse click above may have moved the focus, so it is put on the button under test and
    // checked before the key is sent.
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, key.key, key.modifiers);
    if (effect.shownPage) {
        // A page counts as shown here by its width of 1380, not by a visibility flag.
        EXPECT_EQ(width(effect.shownPage), 1380);
        EXPECT_FALSE(pump.Terminated());
    } else {
        EXPECT_TRUE(pump.Terminated());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPressesFocusedButton,
                         ::testing::Combine(::testing::ValuesIn(pressKeys),
                                            ::testing::ValuesIn(buttonEffects)),
                         [](const ::testing::TestParamInfo<std::tuple<PressKey, ButtonEffect>> &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined with a word, as in SpaceOnBtn_tit.
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::get<1>(info.param).button;
                         });

class EscFromButton : public MainFormFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(EscFromButton, ClosesTheWindowAndTheDisplayComesBack)
{
    createForm();
    showActive();
    QWidget *button = child(GetParam());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(pump.Terminated());
    EXPECT_TRUE(form->isVisible()) << "the window stays until the program ends";
    // The display is looked at only once the form is gone; until then the window is expected to
    // stay visible.
    destroyForm();
    EXPECT_EQ(display_->current(), QSize(1920, 1080));
}

INSTANTIATE_TEST_SUITE_P(Buttons, EscFromButton, ::testing::ValuesIn(tabOrder),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

// F4 is in the list without Alt: alone it must leave the window open, while the AltF4 row in
// closeWays must close it.
TEST_F(Keyboard, OtherCharactersDoNotClose)
{
    createForm();
    showActive();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Q, Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F4})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_FALSE(pump.Terminated());
}

struct CloseWay
{
    const char *name;
    std::function<void(ui::TmainForm &)> close;
};

// Esc and AltF4 go to whatever widget has the focus, so the window must be active before these are
// called.
const CloseWay closeWays[] = {
    {"ExitButton", [](ui::TmainForm &form) { QTest::mouseClick(form.Btn_close, Qt::LeftButton); }},
    {"Esc", [](ui::TmainForm &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    {"AltF4",
     [](ui::TmainForm &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier); }},
    // What the window system sends for the close box (WM_DELETE_WINDOW, WM_CLOSE).
    {"CloseBox",
     [](ui::TmainForm &form) {
         // Sent to the native window rather than the widget, so it takes the path of a real close
         // box. The handle exists only once the window has been created, and sendEvent returns
         // after delivery, so a local event is enough.
         QCloseEvent close;
         QCoreApplication::sendEvent(form.windowHandle(), &close);
     }},
};

class CloseWays : public MainFormFixture, public ::testing::WithParamInterface<CloseWay>
{
protected:
    // Runs the message loop; a close that never comes ends it after a while, failing the test.
    bool runUntilTerminated()
    {
        // Set only by the guard, so the result tells a loop ended by the close from one ended by
        // the timeout. The guard can fire only while the loop delivers timers.
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            pump.Terminate();
        });
        guard.start(std::chrono::seconds(10));
        pump.Run();
        return !timedOut;
    }
};

TEST_P(CloseWays, EndTheMessageLoopAndRestoreTheDisplay)
{
    createForm();
    showActive();
    // Queued with a zero timer so that the close arrives while the loop is running, not before it
    // starts.
    QTimer::singleShot(0, [&] { GetParam().close(*form); });
    EXPECT_TRUE(runUntilTerminated());
    destroyForm();
    EXPECT_EQ(display_->current(), QSize(1920, 1080));
    // The last call recorded on the display must be the giving back, with no other call after it.
    EXPECT_EQ(display_->calls().back(), "setResolution 1920x1080");
}

// A handler that animates, letting messages through between its steps; the close arrives in the
// middle. The animation still runs all its steps, and the loop ends only after the handler returns.
TEST_P(CloseWays, DuringAnAnimationTakeEffectWhenTheHandlerReturns)
{
    constexpr int animationSteps = 12;
    // Serves both as the call number the hook waits for and as the step after which the handler
    // looks at Terminated.
    constexpr int closeAtStep = 4;
    createForm();
    showActive();

    int stepsDone = 0;
    bool handlerReturned = false;
    bool terminatedMidway = false;
    // The hook runs inside the handler's own ProcessMessages call, so the close is handled while
    // the handler is still on the stack.
    pump.setProcessMessagesHook([&](int call) {
        if (call == closeAtStep)
            GetParam().close(*form);
    });
    QTimer::singleShot(0, [&] {
        for (int step = 0; step < animationSteps; ++step) {
            pump.ProcessMessages();
            ++stepsDone;
            // Read right after this step's messages went through, when the hook has already closed
            // the window but eight of the twelve steps, less this one, are still to come.
            if (step == closeAtStep)
                terminatedMidway = pump.Terminated();
        }
        handlerReturned = true;
    });

    EXPECT_TRUE(runUntilTerminated());
    EXPECT_TRUE(handlerReturned);
    EXPECT_EQ(stepsDone, animationSteps);
    EXPECT_TRUE(terminatedMidway) << "the close is marked when it arrives";
    // Exactly the handler's twelve calls: closing must neither cut them short nor add any.
    EXPECT_EQ(pump.processMessagesCalls(), animationSteps);
    // The hook captures by reference, so it is dropped before the test body ends and a later call
    // could reach it.
    pump.setProcessMessagesHook(nullptr);
}

// Four ways through both tests above make eight cases.
INSTANTIATE_TEST_SUITE_P(Ways, CloseWays, ::testing::ValuesIn(closeWays),
                         [](const ::testing::TestParamInfo<CloseWay> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace shelltest
