#pragma once

#include "pictureset.h"
#include "displaymode.h"
#include "messagepump.h"
#include "mainform.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The real main window, shown off screen and unpaced, its pictures decoded once for each suite. By
// default it is made before each test on a display whose mode never changes; a suite that wants
// another display, or the window not yet made, says so and calls makeWindow itself.
class MainWindowFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    virtual bool makesWindowBeforeEachTest() const { return true; }
    // Makes the window, not yet shown, as the program makes it on that display.
    void makeWindow(platform::DisplayMode &onDisplay, ui::ScreenFit fit = ui::ScreenFit::Exact);

    // What `widget` paints now, after every pending repaint.
    static QImage render(QWidget *widget);
    // A left click where a pupil would make it, through Qt's input path on the window: the control
    // under `point` (in `root`'s coordinates) gets the press and the release.
    static void clickAt(QWidget *root, QPoint point);
    static void pressAndReleaseAt(QWidget *root, QPoint pressAt, QPoint releaseAt);
    static void doubleClickAt(QWidget *root, QPoint point);

    static std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    std::unique_ptr<ui::TmainForm> form;
};
