// What an animation step costs on a window scaled down to fit a small monitor, beside the same step at
// 1:1: a needle drawn and a resistor moved one slide step, each with the repaint it causes. Off screen,
// unpaced, on the real main window, whose monitor reports 1366 × 768 (scale 0.85375) or 1600 × 900
// (1:1); the scaled window renders the repainted part at 1:1 and draws it scaled down, filtered.

#include "pictureset.h"
#include "bench.h"
#include "circuits.h"
#include "needlegeometry.h"
#include "displaymode.h"
#include "imagecontrol.h"
#include "messagepump.h"
#include "pagebox.h"
#include "mainform.h"
#include "systemservices.h"
#include "frameextents.h"
#include "taskpage.h"

#include <QGuiApplication>
#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// A monitor of a given size that cannot be switched.
class FixedMonitor : public platform::UnchangeableDisplayMode
{
public:
    explicit FixedMonitor(QSize size) : size_(size) {}
    QSize primaryScreenSize() const override { return size_; }
    QRect primaryMonitorGeometry() const override { return QRect(QPoint(0, 0), size_); }

private:
    QSize size_;
};

// Counts the paint events of the window, the one the scaled painting draws through.
class PaintCounter : public QObject
{
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct FittedBenchWindow
{
    explicit FittedBenchWindow(QSize monitor) : display(monitor)
    {
        QString error;
        pictures = assets::PictureSet::loadAllEmbedded(&error);
        if (!pictures) {
            std::fprintf(stderr, "pictures: %s\n", qPrintable(error));
            std::abort();
        }
        pump.setFrameInterval(std::chrono::nanoseconds::zero());
        form = std::make_unique<ui::TmainForm>(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents(),
                                                 ui::ScreenFit::ScaleDownToWorkArea);
        form->show();
        QApplication::processEvents();
        form->Btn_exp1Click();
        QApplication::processEvents();
        form->repaint();
    }

    platform::ImageControl *image(const char *name) const
    {
        return form->GB2->findChild<platform::ImageControl *>(QLatin1String(name));
    }

    std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    FixedMonitor display;
    std::unique_ptr<ui::TmainForm> form;
};

QSize monitorFor(const benchmark::State &state)
{
    return state.range(0) ? QSize(1366, 768) : QSize(1600, 900);
}

void BM_SweepStep(benchmark::State &state)
{
    FittedBenchWindow window(monitorFor(state));
    PaintCounter counter;
    window.image("Img_strA1")->installEventFilter(&counter);
    bench::Bench &bench = window.form->taskPage().bench();
    int i = 0;
    for (auto _ : state) {
        bench.DrawNeedle(bench::Meter::Ammeter, bench::needleRestAngle - 2 * (i++ % 61));
        window.pump.ProcessMessages();
    }
    state.counters["scale"] = window.form->fitScale();
    state.counters["overlayPaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SweepStep)->ArgName("scaled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SlideStep(benchmark::State &state)
{
    FittedBenchWindow window(monitorFor(state));
    PaintCounter counter;
    window.image("Img_f")->installEventFilter(&counter);
    ui::TaskPage &page = window.form->taskPage();
    int i = 0;
    for (auto _ : state) {
        const int step = i++ % 71;
        page.setResistorTop(bench::Resistor::R1, step == 0 ? bench::r1TrayTop
                                                           : page.resistorTop(bench::Resistor::R1) - 2);
        window.pump.ProcessMessages();
    }
    state.counters["scale"] = window.form->fitScale();
    state.counters["wiringPaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlideStep)->ArgName("scaled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // A screen as large as the larger monitor, so that only the monitor's report decides the scale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
