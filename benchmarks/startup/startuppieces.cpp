// labwork-startup-pieces: the in-process cost of each piece of labwork's start-up, to follow a change
// to one of them (labwork-startup-benchmark measures the whole process against a bare window).
//
//   build-release/benchmarks/startup/labwork-startup-pieces [--benchmark_repetitions=5]
//
// Runs on Qt's offscreen platform. Repeated in one process, the pieces miss what only the first time
// costs (fontconfig reading its configuration, first touches of fresh memory), so their sum is less
// than a real start; the counter picture_MiB is the memory the pictures take once decoded, which the
// controls that show them hold (the picture set itself keeps only the embedded data).

#include "pictureset.h"
#include "displaymode.h"
#include "messagepump.h"
#include "mainform.h"
#include "systemservices.h"
#include "frameextents.h"

#include <QGuiApplication>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

std::optional<assets::PictureSet> loadPictures(benchmark::State &state)
{
    QString error;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadAllEmbedded(&error);
    if (!pictures)
        state.SkipWithError(qPrintable(error));
    return pictures;
}

double pictureMebibytes(const assets::PictureSet &pictures)
{
    double bytes = 0;
    for (const assets::PictureFile &file : assets::pictureFiles)
        bytes += double(pictures[file.id].keyed().sizeInBytes());
    return bytes / (1024.0 * 1024.0);
}

void BM_DecodePictures(benchmark::State &state)
{
    std::optional<assets::PictureSet> kept;
    for (auto _ : state) {
        kept = loadPictures(state);
        benchmark::DoNotOptimize(kept);
    }
    if (kept)
        state.counters["picture_MiB"] = pictureMebibytes(*kept);
}
BENCHMARK(BM_DecodePictures)->Unit(benchmark::kMillisecond);

void BM_CreateMainForm(benchmark::State &state)
{
    const std::optional<assets::PictureSet> pictures = loadPictures(state);
    if (!pictures)
        return;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    for (auto _ : state) {
        ui::TmainForm form(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
        benchmark::DoNotOptimize(form.GB0);
    }
}
BENCHMARK(BM_CreateMainForm)->Unit(benchmark::kMillisecond);

// The title page as the first frame shows it, rendered into an image of the window's size.
void BM_PaintMainForm(benchmark::State &state)
{
    const std::optional<assets::PictureSet> pictures = loadPictures(state);
    if (!pictures)
        return;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    ui::TmainForm form(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
    QImage frame(form.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        form.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintMainForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
