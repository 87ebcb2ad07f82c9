#pragma once

#include "support/mainwindowfixture.h"

#include "bench.h"
#include "imagecontrol.h"
#include "pagebox.h"
#include "taskpage.h"

#include <QImage>

#include <optional>

// The real main window, unpaced, on the task page: what the rendered-page tests look at.
class BenchWindow : public MainWindowFixture
{
protected:
    void SetUp() override;

    ui::TaskPage &page() { return form->taskPage(); }
    bench::Bench &bench() { return form->taskPage().bench(); }
    platform::PageBox *GB2() { return form->GB2; }
    platform::ImageControl *image(const char *name) const;
    QWidget *control(const char *name) const;

    // The page as it is painted now, in page coordinates.
    QImage renderPage() { return render(form->GB2); }
    QRgb pagePixel(int x, int y) { return renderPage().pixel(x, y) & RGB_MASK; }
    // Click with the left button where a pupil would: the control under the page point gets it.
    void clickPage(QPoint point) { clickAt(form->GB2, point); }
};

// A picture for a test, of one colour, keyed on `key` when given.
platform::Picture solidPicture(QSize size, QRgb colour, std::optional<QRgb> key = std::nullopt);
