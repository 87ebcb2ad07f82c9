// What one step of the bench's animations costs: a needle drawn and the repaint it causes, a resistor
// moved by one slide step and its repaint, and a repaint of the whole task page. Off screen, unpaced,
// on the real main window, so every layer above and below the changed area is painted as in the
// program. A circuit button's copy of a wiring picture, which the wiring decodes then, is no step but
// comes before the steps of every slide. The last benchmark runs one R1 measurement at the program's
// own 60 Hz pace.

#include "pictureset.h"
#include "bench.h"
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

// Counts the paint events a widget receives, so each benchmark can show that its step did paint.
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

// The main window on the task page, the needles at rest, and R1 on its way up.
struct BenchWindow
{
    explicit BenchWindow(std::chrono::nanoseconds frameInterval = std::chrono::nanoseconds::zero(),
                         bool onTheTaskPage = true)
    {
        QString error;
        pictures = assets::PictureSet::loadAllEmbedded(&error);
        if (!pictures) {
            std::fprintf(stderr, "pictures: %s\n", qPrintable(error));
            std::abort();
        }
        pump.setFrameInterval(frameInterval);
        form = std::make_unique<ui::TmainForm>(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
        form->show();
        QApplication::processEvents();
        if (!onTheTaskPage)
            return;
        form->Btn_exp1Click();
        QApplication::processEvents();
        form->GB2->repaint();
    }

    platform::ImageControl *image(const char *name) const
    {
        return form->GB2->findChild<platform::ImageControl *>(QLatin1String(name));
    }
    bench::Bench &bench() { return form->taskPage().bench(); }

    std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    std::unique_ptr<ui::TmainForm> form;
};

void BM_SweepStep(benchmark::State &state)
{
    BenchWindow window;
    PaintCounter counter;
    window.image("Img_strA1")->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        window.bench().DrawNeedle(bench::Meter::Ammeter, bench::needleRestAngle - 2 * (i++ % 61));
        window.pump.ProcessMessages();
    }
    state.counters["overlayPaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SweepStep);

void BM_SlideStep(benchmark::State &state)
{
    BenchWindow window;
    PaintCounter counter;
    window.image("Img_f")->installEventFilter(&counter);
    ui::TaskPage &page = window.form->taskPage();
    int i = 0;
    for (auto _ : state) {
        // Up from the tray and through the wiring, as R1's 71 steps go, then back to the tray.
        const int step = i++ % 71;
        page.setResistorTop(bench::Resistor::R1, step == 0 ? 540 : page.resistorTop(bench::Resistor::R1) - 2);
        window.pump.ProcessMessages();
    }
    state.counters["wiringPaints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlideStep);

void BM_FullPageRepaint(benchmark::State &state)
{
    BenchWindow window;
    window.form->taskPage().bench().SpeedButton3Click();
    QApplication::processEvents();
    for (auto _ : state)
        window.form->GB2->repaint();
}
BENCHMARK(BM_FullPageRepaint);

void BM_WiringCopy(benchmark::State &state)
{
    BenchWindow window;
    ui::TaskPage &page = window.form->taskPage();
    constexpr bench::Wiring wirings[] = {bench::Wiring::Series, bench::Wiring::Parallel,
                                         bench::Wiring::OneResistor};
    int i = 0;
    for (auto _ : state) {
        page.copyWiring(wirings[i++ % 3]);
        window.pump.ProcessMessages();
    }
}
BENCHMARK(BM_WiringCopy)->Unit(benchmark::kMicrosecond);

// The task page's first showing, in which its controls decode the pictures they show.
void BM_TaskPageFirstShown(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>(std::chrono::nanoseconds::zero(), false);
        state.ResumeTiming();
        window->form->Btn_exp1Click();
        window->form->GB2->repaint();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TaskPageFirstShown)->Unit(benchmark::kMillisecond);

// Not a cost but the pace: an R1 measurement, 61 + 46 positions, at 60 Hz takes about 1.8 s.
void BM_PacedR1Measurement(benchmark::State &state)
{
    BenchWindow window(platform::MessagePump::defaultFrameInterval);
    window.bench().SpeedButton1Click();
    for (auto _ : state) {
        window.bench().Img_vkl1Click(); // closes: both sweeps
        window.pump.handlersReturned();
        state.PauseTiming();
        window.bench().Img_vkl1Click(); // opens again, with no animation
        window.pump.handlersReturned();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PacedR1Measurement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
