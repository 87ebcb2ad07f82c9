// The window itself: caption, frame, size and first placement on the desktops a school may have,
// and what the display service is asked from creation to destruction.

#include "mainformfixture.h"
#include "support/namedrows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace shelltest {
namespace {

using namedrows::PrintTo;

const std::vector<QSize> threeModes{QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024)};

struct Desktop
{
    const char *name;
    QSize screen;
    std::vector<QSize> modes;
    QPoint framePlace; // in device pixels
    QSize screenWhileRunning;
    double scale; // device pixels per layout pixel
};

// Each row runs in the test process whose offscreen screen has that size (see tests/CMakeLists.txt).
const Desktop desktops[] = {
    {"Desktop1920x1080", QSize(1920, 1080), threeModes, QPoint(0, 50), QSize(1600, 900), 1.0},
    {"Desktop1920x1080Framed", QSize(1920, 1080), threeModes, QPoint(0, 50), QSize(1600, 900), 1.0},
    {"Desktop1600x900", QSize(1600, 900), threeModes, QPoint(0, 50), QSize(1600, 900), 1.0},
    // No 1600 × 900 mode: the whole window is scaled down to the screen, aspect kept, and centred.
    {"Desktop1280x1024", QSize(1280, 1024), {QSize(1280, 1024)}, QPoint(0, 192), QSize(1280, 1024), 0.8},
    {"Desktop1366x768", QSize(1366, 768), {QSize(1366, 768)}, QPoint(0, 42), QSize(1366, 768), 0.85375},
    {"Desktop1024x768", QSize(1024, 768), {QSize(1024, 768)}, QPoint(0, 128), QSize(1024, 768), 0.64},
};

QRect inDevicePixels(const QRect &layout, double scale)
{
    return QRect((QPointF(layout.topLeft()) * scale).toPoint(), (QSizeF(layout.size()) * scale).toSize());
}

bool nearlyEqual(QRgb a, QRgb b)
{
    constexpr int filterPhase = 8;
    return std::abs(qRed(a) - qRed(b)) <= filterPhase && std::abs(qGreen(a) - qGreen(b)) <= filterPhase &&
           std::abs(qBlue(a) - qBlue(b)) <= filterPhase;
}

class WindowOnDesktop : public MainFormFixture, public ::testing::WithParamInterface<Desktop>
{
};

TEST_P(WindowOnDesktop, OuterFrameIs1600x800AtTheCentreClampedToZero)
{
    const Desktop &desktop = GetParam();
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), desktop.screen) << "run with that desktop's layout";
    createForm(desktop.screen, desktop.modes);
    showActive();

    EXPECT_DOUBLE_EQ(form->fitScale(), desktop.scale);
    EXPECT_DOUBLE_EQ(form->windowHandle()->devicePixelRatio(), desktop.scale);
    // The layout keeps its 1600 × 800 whatever the scale.
    EXPECT_EQ(form->frameGeometry().size(), QSize(1600, 800));
    const QMargins frame = form->windowHandle()->frameMargins();
    EXPECT_EQ(form->geometry(), form->frameGeometry() - frame);
    EXPECT_EQ(inDevicePixels(form->frameGeometry(), desktop.scale),
              QRect(desktop.framePlace, (QSizeF(1600, 800) * desktop.scale).toSize()));
    EXPECT_TRUE(QRect(QPoint(0, 0), desktop.screenWhileRunning)
                    .contains(inDevicePixels(form->frameGeometry(), desktop.scale)))
        << "the whole window on the screen";
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(display_->current(), desktop.screenWhileRunning);
}

TEST_P(WindowOnDesktop, ScreenBackAtItsOwnScaleOnceTheWindowIsGone)
{
    const Desktop &desktop = GetParam();
    createForm(desktop.screen, desktop.modes);
    showActive();
    destroyForm();
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(QPoint(0, 0), desktop.screen));
}

TEST_P(WindowOnDesktop, DisplayIsSwitchedBeforeThePlacementAndGivenBackAtDestruction)
{
    const Desktop &desktop = GetParam();
    createForm(desktop.screen, desktop.modes);
    showActive();
    destroyForm();

    const std::string saved = "setResolution " + std::to_string(desktop.screen.width()) + "x" +
                              std::to_string(desktop.screen.height());
    // The monitor is asked its area after the switch to fit the window, again to make the window on it
    // and once more to place it as it is shown; a scaled window is made and placed by the first answer.
    std::vector<std::string> expected{"primaryScreenSize",      "setResolution 1600x900",
                                      "primaryMonitorGeometry", "primaryMonitorGeometry",
                                      "primaryMonitorGeometry", saved};
    if (desktop.scale < 1.0)
        expected.erase(expected.begin() + 3, expected.begin() + 5);
    EXPECT_EQ(display_->calls(), expected);
    EXPECT_EQ(display_->current(), desktop.screen);
}

// What the screen shows after the resistors have slid in and out is what a whole repaint shows: on a
// scaled window no row of a moved control's old place is left behind. A part repainted alone is filtered
// from its own corner, a few levels away from the same pixels of the whole; a row left behind is far more.
TEST_P(WindowOnDesktop, SlidesLeaveNothingBehindOnTheScreen)
{
    const Desktop &desktop = GetParam();
    createForm(desktop.screen, desktop.modes);
    showActive();
    QWindow *window = form->windowHandle();
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        return window->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto *taskButton = form->findChild<QWidget *>(QStringLiteral("Btn_exp1"));
    ASSERT_TRUE(taskButton);
    clickAt(taskButton, QPoint(10, 10));
    for (const char *button : {"SpeedButton3", "SpeedButton4", "SpeedButton2", "SpeedButton1", "SpeedButton4"}) {
        auto *circuit = form->findChild<QWidget *>(QLatin1String(button));
        ASSERT_TRUE(circuit) << button;
        clickAt(circuit, QPoint(5, 5));
        const QImage shown = onScreen();
        form->update();
        const QImage repainted = onScreen();
        ASSERT_FALSE(shown.isNull());
        ASSERT_EQ(shown.size(), repainted.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += !nearlyEqual(shown.pixel(x, y), repainted.pixel(x, y));
        EXPECT_EQ(differing, 0) << "device pixels left stale after " << button;
    }
}

// Row names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowOnDesktop, ::testing::ValuesIn(desktops),
                         [](const ::testing::TestParamInfo<Desktop> &info) {
                             return std::string(info.param.name);
                         });

using Window = MainFormFixture;

TEST_F(Window, CaptionAndObjectName)
{
    createForm();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Лабораторные работы, 11класс"));
    EXPECT_EQ(form->objectName(), QStringLiteral("mainForm"));
}

TEST_F(Window, FixedFrameWithTheCloseBoxOnlyStayingOnTop)
{
    createForm();
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_EQ(form->windowType(), Qt::Window);
    for (Qt::WindowType wanted : {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::WindowStaysOnTopHint,
                                  Qt::CustomizeWindowHint, Qt::MSWindowsFixedSizeDialogHint})
        EXPECT_TRUE(flags.testFlag(wanted)) << "missing flag " << std::hex << int(wanted);
    for (Qt::WindowType unwanted :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::FramelessWindowHint})
        EXPECT_FALSE(flags.testFlag(unwanted)) << "unwanted flag " << std::hex << int(unwanted);
}

TEST_F(Window, WhiteWithTheFormFont)
{
    createForm();
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(form->autoFillBackground());
    EXPECT_EQ(form->font().pixelSize(), 11);
}

TEST_F(Window, ChildrenInCreationOrder)
{
    createForm();
    QStringList names;
    for (const QObject *object : form->children()) {
        if (object->isWidgetType())
            names << object->objectName();
    }
    EXPECT_EQ(names, QStringList({"GB2", "GB0", "Btn_tit", "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close",
                                  "GB1", "GB4"}));
}

} // namespace
} // namespace shelltest
