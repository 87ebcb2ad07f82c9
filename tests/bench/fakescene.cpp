/*
 * Stands in for the bench's window in tests, with a scene of plain values and a recorder that
 * turns the bench's signals into a list of events. The scene counts ProcessMessages calls and runs
 * what a test scheduled for a given call, so a click can land in the middle of a sweep. Each event
 * carries that count, which ties it to a moment of the animation.
 */
#include "fakescene.h"

FakeScene::FakeScene() = default;

platform::Canvas &FakeScene::needleSurface(bench::Meter meter)
{
    auto &surface = surfaces[index(meter)];
    if (!surface)
        surface = std::make_unique<platform::Canvas>(QSize(153, 83));
    return *surface;
}

void FakeScene::ProcessMessages()
{
    // Counted before anything runs, so a nested call from an action gets the next number while the
    // hook still receives this one's.
    const int call = ++calls;
    auto [first, last] = scheduled.equal_range(call);
    // Due actions leave the map before any of them runs, since an action may schedule more or call
    // ProcessMessages again and so touch the map itself.
    std::vector<std::function<void()>> due;
    for (auto it = first; it != last; ++it)
        due.push_back(std::move(it->second));
    scheduled.erase(first, last);
    for (auto &action : due)
        action();
    if (onProcessMessages)
        onProcessMessages(call);
}

BenchRecorder::BenchRecorder(bench::Bench &bench, const FakeScene &scene)
{
    // The connections name no receiver that would end them, so recorder and scene must stay in
    // place while the bench can still signal.
    const FakeScene *s = &scene;
    QObject::connect(&bench, &bench::Bench::needleDrawn, [this, s](bench::Meter meter, int degrees, QPoint) {
        events.push_back({BenchEvent::Needle, meter, degrees, {}, {}, s->calls});
    });
    QObject::connect(&bench, &bench::Bench::resistorMoved, [this, s](bench::Resistor resistor, QPoint place) {
        events.push_back({BenchEvent::Move, {}, 0, resistor, place, s->calls});
    });
    QObject::connect(&bench, &bench::Bench::wiringCopied, [this, s](bench::Wiring) {
        events.push_back({BenchEvent::Wiring, {}, 0, {}, {}, s->calls});
    });
    QObject::connect(&bench, &bench::Bench::keyPictureCopied, [this, s](bench::KeyPicture) {
        events.push_back({BenchEvent::Key, {}, 0, {}, {}, s->calls});
    });
    QObject::connect(&bench, &bench::Bench::stateChanged, [this, s] {
        events.push_back({BenchEvent::State, {}, 0, {}, {}, s->calls});
    });
}

std::vector<int> BenchRecorder::angles(bench::Meter meter) const
{
    std::vector<int> result;
    for (const BenchEvent &event : events)
        if (event.kind == BenchEvent::Needle && event.meter == meter)
            result.push_back(event.degrees);
    return result;
}

std::vector<int> BenchRecorder::tops(bench::Resistor resistor) const
{
    std::vector<int> result;
    for (const BenchEvent &event : events)
        if (event.kind == BenchEvent::Move && event.resistor == resistor)
            result.push_back(event.place.y());
    return result;
}

std::vector<BenchEvent::Kind> BenchRecorder::kinds() const
{
    std::vector<BenchEvent::Kind> result;
    for (const BenchEvent &event : events)
        result.push_back(event.kind);
    return result;
}

// Step 2 and last 60 give 61 angles, from 60 down to -60; a `from` above `last` gives an empty
// list.
std::vector<int> sweepAngles(int step, int last, int from)
{
    std::vector<int> result;
    for (int i = from; i <= last; ++i)
        result.push_back(60 - step * i);
    return result;
}
