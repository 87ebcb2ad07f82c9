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

// The real main window, shown off screen and unpaced, with the display mode left alone.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What `widget` paints now, after every pending repaint.
    static QImage render(QWidget *widget);
    // A left click where a pupil would make it, through Qt's input path on the window: the control
    // under `point` (in `root`'s coordinates) gets the press and the release.
    static void clickAt(QWidget *root, QPoint point);
    static void pressAndReleaseAt(QWidget *root, QPoint pressAt, QPoint releaseAt);
    static void doubleClickAt(QWidget *root, QPoint point);

    std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    std::unique_ptr<ui::TmainForm> form;
};
