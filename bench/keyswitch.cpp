#include "bench.h"

#include "readings.h"

namespace bench {

void Bench::Img_vkl1Click()
{
    runClick([this] { switchKey(); });
}

void Bench::switchKey()
{
    const Generation generation = ++keyGeneration_;
    if (state_.KeyClosed != 0) {
        setKeyClosed(0);
        copyKeyPicture(KeyPicture::Open);
        needlesToRest();
        return;
    }
    setKeyClosed(1);
    copyKeyPicture(KeyPicture::Closed);
    // Each test reads Resistance anew: a circuit button clicked during an earlier sweep changes which
    // of the later tests succeed. Such a button has opened the key, so those sweeps draw nothing.
    for (const Reading &reading : readings()) {
        if (state_.Resistance != reading.resistance)
            continue;
        sweep(Meter::Voltmeter, reading.voltmeter.last, reading.voltmeter.step, generation);
        sweep(Meter::Ammeter, reading.ammeter.last, reading.ammeter.step, generation);
    }
}

} // namespace bench
