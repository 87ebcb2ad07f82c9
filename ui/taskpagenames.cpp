// The spoken reading of the bench is composed in three places, each for a reason of its own:
//  - here, what the task page's controls are called and when they tell news: the page knows its
//    captions, its focus and when the pupil acted;
//  - bench/spokenstate.cpp, the words for the bench's state (a meter's reading, the key, the circuit):
//    pure text from the bench's own values, tested without a window;
//  - platform/controls/spokennews.cpp, how news reach a screen reader through the focused control:
//    the same for every page, with nothing of the bench in it.
#include "taskpage.h"

#include "spokenforms.h"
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
    // News come only from what the pupil did: the names the bench starts with, and the needles put
    // at rest before the page is first shown, are given without a word.
    const auto tell = [this](const QString &news) {
        if (!quiet_)
            news_.tell(news);
    };

    // «амперметр: 1,5 ампера»: a meter is named with what its needle shows once it has come to rest,
    // and the focused control tells the new reading.
    const auto nameMeter = [this, tell](bench::Meter meter, int degrees) {
        const char *face = meter == bench::Meter::Ammeter ? "Img_A1" : "Img_V1";
        const QString name = captionOf(face) + QStringLiteral(": ") + bench::readingText(meter, degrees);
        if (platform::setSpokenName(image(face), name))
            tell(name);
        news_.schedule();
    };
    // «ключ разомкнут», «ключ замкнут»: as its picture shows it. The key tells it by its own name when
    // it has the focus; a circuit button that opened it tells it as news.
    const auto nameKey = [this, tell](bench::KeyPicture shown) {
        const QString name = captionOf("Img_vkl1") + QLatin1Char(' ') + bench::keyStateText(shown);
        if (platform::setSpokenName(Img_vkl1, name) && QApplication::focusWidget() != Img_vkl1)
            tell(name);
    };
    // The wiring is copied whenever a circuit is chosen, and the resistance stored just before it:
    // «соединительные провода: резистор эр один», «резистор эр один, 4 ома, в цепи», and the button
    // tells «собрана цепь: резистор эр один». The one-resistor wiring serves R1 and R2 alike, so the
    // names come from the circuit, not the picture.
    const auto nameCircuit = [this, tell] {
        const long double ohms = bench_->Resistance();
        const QString circuit = bench::circuitText(ohms);
        platform::setSpokenName(Img_f, captionOf("Img_f") + QStringLiteral(": ") +
                                           (circuit.isEmpty() ? QStringLiteral("цепь не собрана") : circuit));
        for (bench::Resistor resistor : {bench::Resistor::R1, bench::Resistor::R2}) {
            const char *name = bench::resistorName(resistor);
            platform::setSpokenName(image(name), spokenForm(captionOf(name)) + QStringLiteral(", ") +
                                                     bench::resistorPlaceText(resistor, ohms));
        }
        if (!circuit.isEmpty())
            tell(QStringLiteral("собрана цепь: ") + circuit);
    };
    connect(bench_, &bench::Bench::needleSettled, this, nameMeter);
    connect(bench_, &bench::Bench::keyPictureCopied, this, nameKey);
    connect(bench_, &bench::Bench::wiringCopied, this, nameCircuit);
    quiet_ = true;
    nameKey(bench_->keyShown());
    nameCircuit();
    quiet_ = false;
}

} // namespace ui
