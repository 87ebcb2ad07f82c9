// The words for the bench's state, from its own values alone, so that they are tested without a
// window. The task page (ui/taskpagenames.cpp) names its controls with them and decides when they are
// told; platform/controls/spokennews.cpp carries the news to a screen reader.
#include "spokenstate.h"

#include "needlegeometry.h"
#include "resistances.h"

#include <cmath>

namespace bench {
namespace {

// Degrees of needle swing per whole unit: 60° per ampere, 20° per volt.
int degreesPerUnit(Meter meter)
{
    return meter == Meter::Ammeter ? 60 : 20;
}

// The unit as Russian says it after the number: «1 ампер», «3 вольта», «6 вольт», and after a
// decimal fraction always the genitive singular, «1,5 ампера», «0,6 ампера». A speech synthesiser
// reads the symbols «А» and «В» as letters.
QString unitWord(Meter meter, int hundredths)
{
    const bool ammeter = meter == Meter::Ammeter;
    const QString one = ammeter ? QStringLiteral("ампер") : QStringLiteral("вольт");
    const QString few = ammeter ? QStringLiteral("ампера") : QStringLiteral("вольта");
    if (hundredths % 100 != 0)
        return few;
    const int whole = hundredths / 100;
    const int lastTwo = whole % 100;
    const int last = whole % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    // 1 takes the nominative singular and 0, 5 to 9 the genitive plural, which for these two
    // units are the same word.
    return one;
}

} // namespace

int readingHundredths(Meter meter, int degrees)
{
    const int swing = needleRestAngle - degrees;
    // An ammeter needle at −30° has swung 90°, and 90 × 100 / 60 gives 150 hundredths.
    return int(std::lround(swing * 100.0 / degreesPerUnit(meter)));
}

QString readingText(Meter meter, int degrees)
{
    const int hundredths = readingHundredths(meter, degrees);
    QString text = QString::number(hundredths / 100);
    if (const int fraction = hundredths % 100; fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char(',') + digits;
    }
    return text + QLatin1Char(' ') + unitWord(meter, hundredths);
}

QString keyStateText(KeyPicture shown)
{
    return shown == KeyPicture::Open ? QStringLiteral("разомкнут") : QStringLiteral("замкнут");
}

QString circuitText(long double resistance)
{
    if (resistance == resistanceR1)
        return QStringLiteral("резистор эр один");
    if (resistance == resistanceR2)
        return QStringLiteral("резистор эр два");
    if (resistance == resistanceSeries)
        return QStringLiteral("последовательное соединение");
    if (resistance == resistanceParallel)
        return QStringLiteral("параллельное соединение");
    return {};
}

bool inCircuit(Resistor resistor, long double resistance)
{
    if (resistance == resistanceSeries || resistance == resistanceParallel)
        return true;
    return resistance == (resistor == Resistor::R1 ? resistanceR1 : resistanceR2);
}

QString resistorPlaceText(Resistor resistor, long double resistance)
{
    return inCircuit(resistor, resistance) ? QStringLiteral("в цепи") : QStringLiteral("вне цепи");
}

} // namespace bench
