#include "taskpage.h"

#include "taskpagelayout.h"

#include "bench.h"
#include "spokenstate.h"
#include "imagecontrol.h"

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

// Qt tells a screen reader of every change of an accessible name; an unchanged one is not told again.
void rename(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

} // namespace

void TaskPage::nameChangingControls()
{
    // «амперметр: 1,5 А»: a meter is named with what its needle shows once it has come to rest.
    const auto nameMeter = [this](bench::Meter meter, int degrees) {
        const char *face = meter == bench::Meter::Ammeter ? "Img_A1" : "Img_V1";
        rename(image(face), captionOf(face) + QStringLiteral(": ") + bench::readingText(meter, degrees));
    };
    // «ключ разомкнут», «ключ замкнут»: as its picture shows it.
    const auto nameKey = [this](bench::KeyPicture shown) {
        rename(Img_vkl1, captionOf("Img_vkl1") + QLatin1Char(' ') + bench::keyStateText(shown));
    };
    // «соединительные провода: последовательное соединение».
    const auto nameWiring = [this](bench::Wiring shown) {
        rename(Img_f, captionOf("Img_f") + QStringLiteral(": ") + bench::wiringText(shown));
    };
    connect(bench_, &bench::Bench::needleSettled, this, nameMeter);
    connect(bench_, &bench::Bench::keyPictureCopied, this, nameKey);
    connect(bench_, &bench::Bench::wiringCopied, this, nameWiring);
    nameKey(bench_->keyShown());
    nameWiring(bench_->wiringShown());
}

} // namespace ui
