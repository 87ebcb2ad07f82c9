// The three wiring pictures: one circuit, drawn from the tables below, that differs only in the resistor
// section between the junctions J1 and J2. All positions are on the page; the picture lies at (18, 51).
//
// Which edge of the band is lit: the edge on the outer side of the loop the wire belongs to, and it stays
// on that side round every corner. The main loop runs battery – J1 – resistors – J2 – ammeter – rheostat –
// key – battery; the two wires down into the battery face each other with their lit edges, since the
// space between them above the battery lies outside the loop. The voltmeter's wires close a loop of their
// own with the resistor section (J1 – voltmeter – J2 – resistors), and so do the two branches of the
// parallel circuit; each is lit on the outer side of that loop, which is also the side facing the main
// loop's outer edge.

#include "drawings.h"
#include "wireband.h"

#include "picturefiles.h"

#include <QImage>

#include <vector>

namespace {

using wireband::bare;
using wireband::bareOnSlate;
using wireband::Coil;
using wireband::horizontal;
using wireband::Lit;
using wireband::plain;
using wireband::Run;
using wireband::vertical;

constexpr QPoint pictureOrigin{18, 51};

// Inside a junction the bare ends run on across it, so that they overlap under the coil.
constexpr int throughBare = 16;
constexpr int branchBare = 11;
constexpr int parallelBare = 12;

std::vector<Run> commonRuns()
{
    return {
        // 1: battery minus to J1
        {bare(9),
         {vertical(399, 65, 52, Lit::Right), horizontal(52, 404, 19, Lit::Top),
          vertical(19, 52, 439, Lit::Left), horizontal(434, 19, 47, Lit::Bottom)},
         bare(throughBare)},
        // 2: battery plus to the key's left nut
        {bare(9),
         {vertical(449, 65, 52, Lit::Left), horizontal(52, 449, 546, Lit::Top),
          vertical(541, 52, 153, Lit::Right), horizontal(148, 541, 576, Lit::Top)},
         bare(4)},
        // 3: the key's right nut to the rheostat's left knob
        {bare(3), {horizontal(148, 732, 759, Lit::Top)}, plain()},
        // 4: the rheostat's right knob to the ammeter's plus plate
        {plain(),
         {horizontal(168, 951, 971, Lit::Top), vertical(966, 168, 439, Lit::Right),
          horizontal(434, 971, 860, Lit::Bottom)},
         bare(4)},
        // 5: the ammeter's minus plate to J2
        {bare(4), {horizontal(434, 685, 630, Lit::Bottom)}, bare(throughBare)},
        // 6: the voltmeter's minus plate to J1
        {bareOnSlate(4),
         {horizontal(314, 133, 49, Lit::Top), vertical(49, 314, 430, Lit::Left)},
         bare(branchBare)},
        // 7: the voltmeter's plus plate to J2
        {bareOnSlate(4),
         {horizontal(314, 308, 614, Lit::Top), vertical(609, 314, 430, Lit::Right)},
         bare(branchBare)},
    };
}

std::vector<Coil> commonCoils()
{
    return {
        {QRect(QPoint(48, 431), QPoint(69, 446)), Qt::Horizontal, 3},   // J1
        {QRect(QPoint(608, 431), QPoint(629, 446)), Qt::Horizontal, 3}, // J2
    };
}

// One resistor at (112, 397).
std::vector<Run> oneResistorSection()
{
    return {
        {bare(throughBare), {horizontal(434, 70, 124, Lit::Bottom)}, bare(4)},
        {bare(4), {horizontal(434, 325, 607, Lit::Bottom)}, bare(throughBare)},
    };
}

// R1 at (112, 397), R2 at (360, 397).
std::vector<Run> seriesSection()
{
    return {
        {bare(throughBare), {horizontal(434, 70, 124, Lit::Bottom)}, bare(4)},
        {bare(4), {horizontal(434, 325, 372, Lit::Bottom)}, bare(4)},
        {bare(4), {horizontal(434, 573, 607, Lit::Bottom)}, bare(throughBare)},
    };
}

// R1 at (112, 366) above R2 at (112, 442), between the junctions J3 and J4.
std::vector<Run> parallelSection()
{
    return {
        // J1 to J3
        {bare(throughBare), {horizontal(434, 70, 100, Lit::Bottom)}, bare(parallelBare)},
        // J3 up to R1 and down to R2
        {bare(parallelBare),
         {vertical(104, 434, 402, Lit::Left), horizontal(402, 104, 124, Lit::Top)},
         bare(4)},
        {bare(parallelBare),
         {vertical(104, 454, 484, Lit::Left), horizontal(479, 104, 124, Lit::Bottom)},
         bare(4)},
        // R1 and R2 down and up to J4
        {bare(4),
         {horizontal(402, 325, 345, Lit::Top), vertical(340, 402, 434, Lit::Right)},
         bare(parallelBare)},
        {bare(4),
         {horizontal(479, 325, 345, Lit::Bottom), vertical(340, 484, 454, Lit::Right)},
         bare(parallelBare)},
        // J4 to J2
        {bare(parallelBare), {horizontal(434, 349, 607, Lit::Bottom)}, bare(throughBare)},
    };
}

std::vector<Coil> parallelCoils()
{
    return {
        {QRect(QPoint(101, 435), QPoint(116, 453)), Qt::Vertical, 3}, // J3
        {QRect(QPoint(333, 435), QPoint(348, 453)), Qt::Vertical, 3}, // J4
    };
}

QImage drawWiring(assets::PictureId id, const std::vector<Run> &section,
                  const std::vector<Coil> &sectionCoils)
{
    const assets::PictureFile &file = assets::pictureFile(id);
    const QRgb key = *file.transparentColor;
    QImage image(file.size, QImage::Format_RGB32);
    image.fill(key);
    for (const Run &run : commonRuns())
        wireband::drawRun(image, pictureOrigin, run);
    for (const Run &run : section)
        wireband::drawRun(image, pictureOrigin, run);
    for (const Coil &coil : commonCoils())
        wireband::drawCoil(image, pictureOrigin, coil, key);
    for (const Coil &coil : sectionCoils)
        wireband::drawCoil(image, pictureOrigin, coil, key);
    return image;
}

} // namespace

QImage drawWiringOneResistor()
{
    return drawWiring(assets::PictureId::WiringOneResistor, oneResistorSection(), {});
}

QImage drawWiringSeries()
{
    return drawWiring(assets::PictureId::WiringSeries, seriesSection(), {});
}

QImage drawWiringParallel()
{
    return drawWiring(assets::PictureId::WiringParallel, parallelSection(), parallelCoils());
}
