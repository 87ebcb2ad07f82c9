/*
 * Turns needle angles and the pictures shown into Russian text. Readings are first rounded to
 * whole hundredths, so that the text is put together from integers alone.
 */
#include "spokenstate.h"

#include "needlegeometry.h"

#include <cmath>

namespace bench {
namespace {

// Degrees of needle swing per whole unit: 60° per ampere, 20° per volt.
int degreesPerUnit(Meter meter)
{
    return meter == Meter::Ammeter ? 60 : 20;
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
        // Padding to two digits keeps 5 hundredths as 05, not 5, which would read as five tenths.
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        // The fraction is not zero here, so at least one digit stays: 50 becomes 5.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char(',') + digits;
    }
    return text + (meter == Meter::Ammeter ? QStringLiteral(" А") : QStringLiteral(" В"));
}

QString keyStateText(KeyPicture shown)
{
    return shown == KeyPicture::Open ? QStringLiteral("разомкнут") : QStringLiteral("замкнут");
}

QString wiringText(Wiring shown)
{
    switch (shown) {
    case Wiring::OneResistor:
        return QStringLiteral("один резистор");
    case Wiring::Series:
        return QStringLiteral("последовательное соединение");
    case Wiring::Parallel:
        return QStringLiteral("параллельное соединение");
    }
    return {};
}

} // namespace bench
