#pragma once

#include "bench.h"
#include "scene.h"

#include "canvas.h"

#include <QPoint>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A scene of plain values: resistor places, the pictures shown, and the needle surfaces, with clicks
// that a test schedules for a given call of ProcessMessages (counted from the first).
class FakeScene : public bench::Scene
{
public:
    FakeScene();

    platform::Canvas &needleSurface(bench::Meter meter) override;
    void setNeedleTransparent(bench::Meter meter) override { transparent[index(meter)] = true; }
    int resistorLeft(bench::Resistor resistor) const override { return place(resistor).x(); }
    int resistorTop(bench::Resistor resistor) const override { return place(resistor).y(); }
    void setResistorLeft(bench::Resistor resistor, int left) override { place(resistor).setX(left); }
    void setResistorTop(bench::Resistor resistor, int top) override { place(resistor).setY(top); }
    void copyWiring(bench::Wiring holder) override { wiring = holder; }
    void copyKeyPicture(bench::KeyPicture holder) override { key = holder; }
    void ProcessMessages() override;

    // Runs `action` at the start of the `call`-th ProcessMessages, nested inside whatever called it.
    void at(int call, std::function<void()> action) { scheduled.emplace(call, std::move(action)); }
    // Called at the start of every ProcessMessages, after the scheduled actions.
    std::function<void(int call)> onProcessMessages;

    QPoint &place(bench::Resistor resistor) { return places[index(resistor)]; }
    const QPoint &place(bench::Resistor resistor) const { return places[index(resistor)]; }

    int calls = 0;
    std::array<QPoint, 2> places{QPoint(112, 540), QPoint(112, 612)};
    bench::Wiring wiring = bench::Wiring::OneResistor;
    bench::KeyPicture key = bench::KeyPicture::Open;
    std::array<bool, 2> transparent{};

private:
    static std::size_t index(bench::Meter meter) { return meter == bench::Meter::Ammeter ? 0 : 1; }
    static std::size_t index(bench::Resistor resistor) { return resistor == bench::Resistor::R1 ? 0 : 1; }

    std::array<std::unique_ptr<platform::Canvas>, 2> surfaces;
    std::multimap<int, std::function<void()>> scheduled;
};

// What the bench did, in order, as its signals told it.
struct BenchEvent
{
    enum Kind { Needle, Move, Wiring, Key, State } kind;
    bench::Meter meter = bench::Meter::Ammeter;
    int degrees = 0;
    bench::Resistor resistor = bench::Resistor::R1;
    QPoint place;
    int call = 0; // ProcessMessages calls made before it
};

class BenchRecorder
{
public:
    BenchRecorder(bench::Bench &bench, const FakeScene &scene);

    std::vector<BenchEvent> events;
    // The angles drawn on one meter, in order.
    std::vector<int> angles(bench::Meter meter) const;
    // The Tops a resistor took, in order.
    std::vector<int> tops(bench::Resistor resistor) const;
    std::vector<BenchEvent::Kind> kinds() const;
};

// The angles 60, 60 − step, …, 60 − step·last.
std::vector<int> sweepAngles(int step, int last, int from = 0);
