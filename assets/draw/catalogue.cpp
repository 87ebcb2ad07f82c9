/*
 * Ties each picture's id to the function that draws it and to the colours its palette must keep
 * unchanged. Building the list draws nothing: it stores function pointers, so a picture costs time
 * only when a caller invokes its draw member. The key and the wirings share one colour list, so
 * that wires meet in the same shades.
 */
#include "catalogue.h"

#include "drawings.h"

using assets::PictureId;

namespace {
// The wire band across its width, the cap and the bare conductor (the wirings and the key's stubs).
const std::vector<QRgb> wireColors{0xfffe0202, 0xfffea202, 0xfffe6202, 0xffbe0202, 0xff8a0606,
                                   0xff880015, 0xff010101, 0xffd3d3d3, 0xff6a6a6a, 0xff3b4753};
} // namespace

// The list is built on the first call and later calls return the same one, so references to its
// entries stay valid while the program runs.
const std::vector<CatalogueEntry> &catalogue()
{
    static const std::vector<CatalogueEntry> entries{
        {PictureId::AmmeterFace, drawAmmeterFace, {}},
        {PictureId::VoltmeterFace, drawVoltmeterFace, {}},
        {PictureId::PivotCap, drawPivotCap, {}},
        {PictureId::MeterBase, drawMeterBase, {0xff3b4753}},
        {PictureId::Battery, drawBattery, {}},
        {PictureId::KeyOpen, drawKeyOpen, wireColors},
        {PictureId::KeyClosed, drawKeyClosed, wireColors},
        {PictureId::Rheostat, drawRheostat, {}},
        {PictureId::ResistorR1, drawResistorR1, {}},
        {PictureId::ResistorR2, drawResistorR2, {}},
        {PictureId::WiringOneResistor, drawWiringOneResistor, wireColors},
        {PictureId::WiringSeries, drawWiringSeries, wireColors},
        {PictureId::WiringParallel, drawWiringParallel, wireColors},
        {PictureId::Tables,
         drawTables,
         {0xff0b0c0c, 0xfff4f4f4, 0xffd6dedd, 0xffcad2d2}}, // ink, paper, specks
        {PictureId::LampCircuits, drawLampCircuits, {}},
        {PictureId::Title, drawTitle, {}},
        {PictureId::SeriesFormulas, drawSeriesFormulas, {}},
        {PictureId::ParallelFormulas, drawParallelFormulas, {}},
    };
    return entries;
}
