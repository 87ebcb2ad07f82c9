#include "taskpage.h"

#include "taskpagelayout.h"

#include "bench.h"
#include "spokenstate.h"
#include "imagecontrol.h"
#include "screenreaderevents.h"
#include "spokennews.h"

#include <QApplication>

#include <algorithm>

namespace ui {
namespace {

QString captionOf(const char *name)
{
    const auto row =
        std::find_if(taskPageControls.begin(), taskPageControls.end(),
                     [name](const TaskControlDescription &d) { return qstrcmp(d.name, name) == 0; });
    return QString::fromUtf8(row->caption);
}

} // namespace

void TaskPage::nameChangingControls()
{
    for (QWidget *stop : tabStops())
        news_.watch(stop);
    // The readings are told once the needles have stopped: one sweep follows the other at once.
    news_.setHeldBack([this] { return bench_->sweeping(); });

    // «амперметр: 1,5 ампера»: a meter is named with what its needle shows once it has come to rest,
    // and the focused control tells the new reading.
    const auto nameMeter = [this](bench::Meter meter, int degrees) {
        const char *face = meter == bench::Meter::Ammeter ? "Img_A1" : "Img_V1";
        const QString name = captionOf(face) + QStringLiteral(": ") + bench::readingText(meter, degrees);
        if (platform::setSpokenName(image(face), name))
            news_.tell(name);
        news_.schedule();
    };
    // «ключ разомкнут», «ключ замкнут»: as its picture shows it. The key tells it by its own name when
    // it has the focus; a circuit button that opened it tells it as news.
    const auto nameKey = [this](bench::KeyPicture shown) {
        const QString name = captionOf("Img_vkl1") + QLatin1Char(' ') + bench::keyStateText(shown);
        if (platform::setSpokenName(Img_vkl1, name) && QApplication::focusWidget() != Img_vkl1)
            news_.tell(name);
    };
    // «соединительные провода: последовательное соединение».
    const auto nameWiring = [this](bench::Wiring shown) {
        platform::setSpokenName(Img_f, captionOf("Img_f") + QStringLiteral(": ") + bench::wiringText(shown));
    };
    connect(bench_, &bench::Bench::needleSettled, this, nameMeter);
    connect(bench_, &bench::Bench::keyPictureCopied, this, nameKey);
    connect(bench_, &bench::Bench::wiringCopied, this, nameWiring);
    nameKey(bench_->keyShown());
    nameWiring(bench_->wiringShown());
}

} // namespace ui
