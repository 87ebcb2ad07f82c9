// The keyboard focus as the screen shows it, measured on the window's own pixels: on every button
// and on the key, a band at least 2 device pixels thick that stands out at 3:1 against what lies on
// either side of it and against the same pixels without the focus, at 1:1 and fitted to a 1366 × 768
// screen (0.85).
#include "mainformfixture.h"
#include "support/namedrows.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace shelltest {
namespace {

using namedrows::PrintTo;

struct FitCase
{
    const char *name;
    QSize screen;
    std::vector<QSize> modes;
    double scale;
};

// WCAG 2.2's relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Across one edge of the control, along a line of device pixels from the page outside it inwards: the
// band is the first run of pixels that differ at 3:1 or more both from the page where the line starts
// and from the same pixels without the focus. What lies next to it is the page two pixels outside the
// run, past the one pixel that the scaling filter blends, and inside it the brighter-contrasting of
// the two pixels after the run: a band of its own colour there may start on either.
struct EdgeMeasure
{
    int thickness = 0;
    double againstUnfocused = 0; // the least over the run
    double againstOutside = 0;
    double againstInside = 0;
};

EdgeMeasure measureEdge(const QImage &focused, const QImage &unfocused, QPoint from, QPoint step, int length)
{
    EdgeMeasure measure;
    const QRgb page = focused.pixel(from);
    const auto inBand = [&](int i) {
        const QPoint p = from + step * i;
        return contrast(focused.pixel(p), unfocused.pixel(p)) >= 3.0 &&
               contrast(focused.pixel(p), page) >= 3.0;
    };
    int start = 0;
    while (start < length && !inBand(start))
        ++start;
    int end = start;
    while (end < length && inBand(end))
        ++end;
    if (start < 2 || end == start || end + 2 >= length)
        return measure;
    measure.thickness = end - start;
    measure.againstUnfocused = 1e9;
    measure.againstOutside = 1e9;
    measure.againstInside = 1e9;
    const QRgb outside = focused.pixel(from + step * (start - 2));
    const QRgb inside[] = {focused.pixel(from + step * end), focused.pixel(from + step * (end + 1))};
    for (int i = start; i < end; ++i) {
        const QRgb shown = focused.pixel(from + step * i);
        measure.againstUnfocused =
            std::min(measure.againstUnfocused, contrast(shown, unfocused.pixel(from + step * i)));
        measure.againstOutside = std::min(measure.againstOutside, contrast(shown, outside));
        measure.againstInside =
            std::min(measure.againstInside, std::max(contrast(shown, inside[0]), contrast(shown, inside[1])));
    }
    return measure;
}

class FocusIndicator : public MainFormFixture, public ::testing::WithParamInterface<FitCase>
{
protected:
    QImage onScreen() const
    {
        QApplication::processEvents();
        QWindow *window = form->windowHandle();
        return window->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QRect deviceRect(QWidget *control) const
    {
        const QRect layout(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        const double scale = GetParam().scale;
        return QRect(QPoint(int(std::floor(layout.left() * scale)), int(std::floor(layout.top() * scale))),
                     QPoint(int(std::ceil((layout.right() + 1) * scale)) - 1,
                            int(std::ceil((layout.bottom() + 1) * scale)) - 1));
    }

    void focusByTab(QWidget *control)
    {
        for (int i = 0; i < 12 && QApplication::focusWidget() != control; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
    }

    // Every edge of `control` measured, the indicator on the focused screen against the unfocused.
    void expectIndicator(QWidget *control, const QImage &focused, const QImage &unfocused)
    {
        const QRect r = deviceRect(control);
        const int reach = 12;
        struct Edge
        {
            const char *side;
            QPoint from;
            QPoint step;
        };
        const Edge edges[] = {
            {"left", QPoint(r.left() - 4, r.center().y()), QPoint(1, 0)},
            {"right", QPoint(r.right() + 4, r.center().y()), QPoint(-1, 0)},
            {"top", QPoint(r.center().x(), r.top() - 4), QPoint(0, 1)},
            {"bottom", QPoint(r.center().x(), r.bottom() + 4), QPoint(0, -1)},
        };
        for (const Edge &edge : edges) {
            const std::string what = control->objectName().toStdString() + ", " + edge.side + " edge";
            const EdgeMeasure m = measureEdge(focused, unfocused, edge.from, edge.step, reach);
            EXPECT_GE(m.thickness, 2) << what;
            EXPECT_GE(m.againstUnfocused, 3.0) << what;
            EXPECT_GE(m.againstOutside, 3.0) << what;
            EXPECT_GE(m.againstInside, 3.0) << what;
        }
    }
};

TEST_P(FocusIndicator, EveryButtonAndTheKeyShowTheFocusAsAThickBandOfHighContrast)
{
    const FitCase &fit = GetParam();
    createForm(fit.screen, fit.modes);
    showActive();
    ASSERT_DOUBLE_EQ(form->fitScale(), fit.scale);
    // The window opens with the focus on its first button, shown at once.
    QWidget *first = child("Btn_tit");
    ASSERT_EQ(QApplication::focusWidget(), first);
    const QImage atStart = onScreen();
    QTest::keyClick(first, Qt::Key_Tab);
    expectIndicator(first, atStart, onScreen());

    focusByTab(child("Btn_exp1"));
    QTest::keyClick(child("Btn_exp1"), Qt::Key_Space);
    ASSERT_GT(width("GB2"), 0);
    for (const char *name :
         {"Btn_exp1", "Btn_close", "SpeedButton1", "SpeedButton3", "SpeedButton4", "Img_vkl1"}) {
        QWidget *control = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        child("Btn_tit")->setFocus(Qt::TabFocusReason);
        const QImage unfocused = onScreen();
        focusByTab(control);
        const QImage focused = onScreen();
        if (const QByteArray keep = qgetenv("LABWORK_FOCUS_SHOTS"); !keep.isEmpty()) {
            focused.save(QString::fromLocal8Bit(keep) + QLatin1Char('/') + QLatin1String(fit.name) +
                         QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png"));
        }
        expectIndicator(control, focused, unfocused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, FocusIndicator,
    ::testing::Values(FitCase{"Desktop1600x900", QSize(1600, 900), {QSize(1600, 900)}, 1.0},
                      FitCase{"Desktop1366x768", QSize(1366, 768), {QSize(1366, 768)}, 0.85375}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace shelltest
