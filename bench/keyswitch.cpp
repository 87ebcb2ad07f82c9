#include "bench.h"

#include "readings.h"

namespace bench {

void Bench::Img_vkl1Click()
{
    runClick([this] { switchKey(); });
}

void Bench::switchKey()
{
    if (state_.KeyClosed != 0) {
        setKeyClosed(0);
        copyKeyPicture(KeyPicture::Open);
        needlesToRest();
        return;
    }
    setKeyClosed(1);
    copyKeyPicture(KeyPicture::Closed);
    // Each test reads Resistance anew: a circuit button clicked during an earlier sweep changes which
    // of the later tests succeed.
    for (const Reading &reading : readings()) {
        if (state_.Resistance != reading.resistance)
            continue;
        SweepNeedle(Meter::Voltmeter, reading.voltmeter.last, reading.voltmeter.step);
        SweepNeedle(Meter::Ammeter, reading.ammeter.last, reading.ammeter.step);
    }
}

} // namespace bench
