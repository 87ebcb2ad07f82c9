#pragma once

#include "benchparts.h"
#include "benchstate.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bench {

struct Circuit;
struct Slide;
class Scene;

// The laboratory bench's rules: the needles, the circuit buttons and the key, acting on a Scene.
// Animations let messages through after every step, so clicks run nested inside them; every animation
// keeps its own count of steps in locals and always ends after its own number of steps.
//
// The newest action on the bench wins. A circuit button (once it has opened a closed key) and the
// reset start a new circuit generation; every change of the key, and the reset, a new key generation.
// A slide or a sweep overtaken by a newer generation still makes all its steps and lets messages
// through after each, so the pace and the points where nested clicks arrive stay as they were, but it
// moves no resistor and draws no needle any more: an open key always shows both needles at rest, a
// closed key the readings of the chosen circuit, and the resistors lie where that circuit puts them.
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
    // A needle sweep that still draws is under way, nested or not: the next may follow at once, before
    // any message. One overtaken by a change of the key leaves the needles where they are.
    bool sweeping() const { return !sweepGenerations_.empty() && sweepGenerations_.back() == keyGeneration_; }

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
    static std::size_t index(Resistor resistor) { return resistor == Resistor::R1 ? 0 : 1; }

    // Runs one click's handler unless maxNestedClicks are running already (clicknesting.cpp).
    template <typename Handler>
    void runClick(Handler handler);
    bool enterClick();
    void leaveClick() { --nestedClicks_; }

    using Generation = std::uint64_t;

    void chooseCircuit(const Circuit &circuit);
    void switchKey();
    void runSlide(const Slide &slide, Generation circuit);
    void slideSteps(Resistor resistor, int startTop, int steps, int finalTop, Generation circuit);
    void sweep(Meter meter, int last, int step, Generation key);
    void needlesToRest();
    void putResistor(Resistor resistor, int left, int top);
    void slideResistorTo(Resistor resistor, int top, Generation circuit);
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
    std::array<std::optional<int>, 2> settledAngles_;

    Generation circuitGeneration_ = 0;
    Generation keyGeneration_ = 0;
    // The key generation of every sweep running now, the innermost last: a sweep started later never
    // belongs to an older generation, so the innermost is the one that may still be current.
    std::vector<Generation> sweepGenerations_;
    // The Top each resistor would have if every slide had moved it, overtaken ones included. Whether a
    // slide runs at all depends on where the slides before it have taken its resistor, so the slides
    // keep deciding by these, and make the same steps whatever a newer click has drawn.
    std::array<int, 2> slideTops_{};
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
