#pragma once

#include "assets/pictureset.h"
#include "bench/bench.h"
#include "platform/displaymode.h"
#include "platform/imagecontrol.h"
#include "platform/messagepump.h"
#include "platform/pagebox.h"
#include "ui/mainform.h"
#include "ui/taskpage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

// The real main window, unpaced, on the task page: what the rendered-page tests look at.
class BenchWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ui::TaskPage &page() { return form->taskPage(); }
    bench::Bench &bench() { return form->taskPage().bench(); }
    platform::PageBox *GB2() { return form->GB2; }
    platform::ImageControl *image(const char *name) const;
    QWidget *control(const char *name) const;

    // The page as it is painted now, in page coordinates.
    QImage renderPage();
    QRgb pagePixel(int x, int y) { return renderPage().pixel(x, y) & RGB_MASK; }
    // Click with the left button where a pupil would: the control under the page point gets it.
    void clickPage(QPoint point);

    std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    std::unique_ptr<ui::TmainForm> form;
};

// A picture for a test, of one colour, keyed on `key` when given.
platform::Picture solidPicture(QSize size, QRgb colour, std::optional<QRgb> key = std::nullopt);
