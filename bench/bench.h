#pragma once

#include "benchparts.h"
#include "benchstate.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>

namespace bench {

struct Circuit;
struct Slide;
class Scene;

// The laboratory bench's rules: the needles, the circuit buttons and the key, acting on a Scene.
// Animations let messages through after every step, so clicks run nested inside them; every animation
// keeps its own count of steps in locals and always ends after its own number of steps.
class Bench : public QObject
{
    Q_OBJECT
public:
    // How many clicks on the circuit buttons and the key may run nested inside one another. Each one
    // holds a few kilobytes of stack until its animation ends; a pupil clicking as fast as a hand can
    // stays far below this, while a storm of synthetic clicks would otherwise overflow the stack
    // (1 MiB on Windows). A click that arrives deeper is dropped.
    static constexpr int maxNestedClicks = 64;

    explicit Bench(Scene &scene, QObject *parent = nullptr);

    std::int32_t KeyClosed() const { return state_.KeyClosed; }
    long double Resistance() const { return state_.Resistance; }

    // Needles (needles.cpp).
    void PrepareNeedles();
    void DrawNeedle(Meter meter, int degrees);
    void SweepNeedle(Meter meter, int last, int step);

    // Circuit buttons and the task button's reset (circuitselection.cpp).
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SlideResistor(Resistor resistor, int startTop, int steps, int finalTop);
    void ResetBench();

    // The key (keyswitch.cpp).
    void Img_vkl1Click();

    // Clicks on the circuit buttons and the key that are running now, the outermost included.
    int nestedClicks() const { return nestedClicks_; }
    // A needle sweep is under way, nested or not: the next may follow at once, before any message.
    bool sweeping() const { return sweepsRunning_ > 0; }

    // What the scene shows as a result of the bench's own work.
    Wiring wiringShown() const { return wiringShown_; }
    KeyPicture keyShown() const { return keyShown_; }
    std::optional<int> needleAngle(Meter meter) const { return needleAngles_[index(meter)]; }
    // Where the needle last came to rest: at the end of a sweep, or when it was put back at rest. A
    // sweep under way leaves it as it was, so a reading is told once, not at every step.
    std::optional<int> settledAngle(Meter meter) const { return settledAngles_[index(meter)]; }

signals:
    void needleDrawn(bench::Meter meter, int degrees, QPoint end);
    void needleSettled(bench::Meter meter, int degrees);
    void resistorMoved(bench::Resistor resistor, QPoint place);
    void wiringCopied(bench::Wiring holder);
    void keyPictureCopied(bench::KeyPicture holder);
    // KeyClosed or Resistance took a new value.
    void stateChanged();
    // A click arrived while maxNestedClicks clicks were running, and was dropped.
    void clickDropped();

private:
    static std::size_t index(Meter meter) { return meter == Meter::Ammeter ? 0 : 1; }

    // Runs one click's handler unless maxNestedClicks are running already (clicknesting.cpp).
    template <typename Handler>
    void runClick(Handler handler);
    bool enterClick();
    void leaveClick() { --nestedClicks_; }

    void chooseCircuit(const Circuit &circuit);
    void switchKey();
    void runSlide(const Slide &slide);
    void needlesToRest();
    void settle(Meter meter);
    void setKeyClosed(std::int32_t closed);
    void setResistance(long double ohms);
    void setResistorLeft(Resistor resistor, int left);
    void setResistorTop(Resistor resistor, int top);
    void copyWiring(Wiring holder);
    void copyKeyPicture(KeyPicture holder);

    Scene &scene_;
    BenchState state_;
    Wiring wiringShown_ = Wiring::OneResistor;
    KeyPicture keyShown_ = KeyPicture::Open;
    std::array<std::optional<int>, 2> needleAngles_;
    int nestedClicks_ = 0;
    int sweepsRunning_ = 0;
    std::array<std::optional<int>, 2> settledAngles_;
};

template <typename Handler>
void Bench::runClick(Handler handler)
{
    if (!enterClick())
        return;
    handler();
    leaveClick();
}

} // namespace bench
