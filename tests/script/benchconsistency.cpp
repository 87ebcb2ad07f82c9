/*
 * Compares the last state of a bench, given as JSON, with a fixed table of circuits. The
 * resistance picks the row, and the row gives the wiring picture, the resistors' places and the
 * needle angles. The key's state then decides whether the needles should stand at those angles or
 * at rest. A state that picks no row or has no valid key ends the check at once; later faults are
 * gathered, so one call can report several.
 */
#include "benchconsistency.h"

#include <QJsonArray>

#include <array>

namespace {

using Place = std::pair<int, int>;

// Where a circuit leaves the bench: its wiring, the resistors' places, and the needles' end angles
// once the key has closed on it. No circuit (after the task button) leaves everything as at start.
struct CircuitEnd
{
    // The key of the table, so it must differ from row to row.
    double resistance;
    const char *wiring;
    Place r1;
    Place r2;
    int voltmeter;
    int ammeter;
};

// The 0.0 row is the bench at the start, with both needles at rest even when the key is closed. In
// the 4.0 row R2 keeps its starting place, in the 6.0 row R1 does; the last two rows move both.
constexpr std::array<CircuitEnd, 5> circuitEnds{{
    {0.0, "Img_f1", {112, 540}, {112, 612}, 60, 60},
    {4.0, "Img_f1", {112, 397}, {112, 612}, -60, -30},
    {6.0, "Img_f1", {112, 540}, {112, 397}, -60, 0},
    {10.0, "Img_f2", {112, 397}, {360, 397}, -60, 24},
    {2.4, "Img_p", {112, 366}, {112, 442}, 0, -15},
}};

constexpr int needleRest = 60;

// A missing or malformed value reads as (0, 0), which is no place in the table and so shows up as
// a fault.
Place place(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    return {array.at(0).toInt(), array.at(1).toInt()};
}

std::string show(Place p)
{
    return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
}

} // namespace

std::vector<std::string> benchInconsistencies(const QJsonObject &final)
{
    std::vector<std::string> wrong;
    // The defaults of -1 are neither a key state nor a resistance in the table, so a missing field
    // is reported instead of passing as 0.
    const int keyClosed = final.value(QStringLiteral("KeyClosed")).toInt(-1);
    const double resistance = final.value(QStringLiteral("Resistance")).toDouble(-1.0);
    const CircuitEnd *circuit = nullptr;
    for (const CircuitEnd &end : circuitEnds)
        if (end.resistance == resistance)
            circuit = &end;
    if (!circuit)
        return {"no circuit has the resistance " + std::to_string(resistance)};
    if (keyClosed != 0 && keyClosed != 1)
        return {"KeyClosed is " + std::to_string(keyClosed)};

    const QString key = final.value(QStringLiteral("Img_vkl1")).toString();
    if (key != QLatin1String(keyClosed ? "Img_k1" : "Img_k0"))
        wrong.push_back("the key shows " + key.toStdString() + " with KeyClosed " +
                        std::to_string(keyClosed));
    const QString wiring = final.value(QStringLiteral("Img_f")).toString();
    if (wiring != QLatin1String(circuit->wiring))
        wrong.push_back("the wiring is " + wiring.toStdString() + ", not " + circuit->wiring);
    const Place r1 = place(final.value(QStringLiteral("Img_R1")));
    const Place r2 = place(final.value(QStringLiteral("Img_R2")));
    if (r1 != circuit->r1 || r2 != circuit->r2)
        wrong.push_back("R1 at " + show(r1) + " and R2 at " + show(r2) + ", where the circuit puts them at " +
                        show(circuit->r1) + " and " + show(circuit->r2));
    // 999 is no angle in the table, so a missing needle never matches.
    const int volts = final.value(QStringLiteral("needleV")).toInt(999);
    const int amps = final.value(QStringLiteral("needleA")).toInt(999);
    // With 4.0 and the key closed the needles belong at -60 and -30; with it open both belong at
    // 60, whatever the circuit.
    const int wantVolts = keyClosed ? circuit->voltmeter : needleRest;
    const int wantAmps = keyClosed ? circuit->ammeter : needleRest;
    if (volts != wantVolts || amps != wantAmps)
        wrong.push_back("needles at V " + std::to_string(volts) + "° and A " + std::to_string(amps) +
                        "° with the key " + (keyClosed ? "closed" : "open") + ", not at " +
                        std::to_string(wantVolts) + "° and " + std::to_string(wantAmps) + "°");
    return wrong;
}
