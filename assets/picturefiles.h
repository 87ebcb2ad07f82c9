/*
 * Ties each picture id to its embedded file, expected pixel size and transparent colour in one
 * compile-time table. An id's numeric value is its position in that table, and PictureSet stores
 * the decoded pictures under the same number. Loading walks the table, while the wiring drawings
 * look up their own entries for size and background.
 */
#pragma once

#include <QRgb>
#include <QSize>

#include <array>
#include <optional>

namespace assets {

// Every picture the window shows, once each (controls that share a picture share one file).
enum class PictureId {
    AmmeterFace,
    VoltmeterFace,
    PivotCap,
    MeterBase,
    Battery,
    KeyOpen,
    KeyClosed,
    Rheostat,
    ResistorR1,
    ResistorR2,
    WiringOneResistor,
    WiringSeries,
    WiringParallel,
    Tables,
    LampCircuits,     // title page, Image1
    Title,            // title page, Image2
    SeriesFormulas,   // procedure page, Image3
    ParallelFormulas, // procedure page, Image5
};

struct PictureFile
{
    PictureId id;
    const char *file; // under assets/pictures/, embedded as :/pictures/<file>
    // PictureSet::loadEmbedded refuses a picture whose decoded size differs from this, and
    // drawWiring creates its image at this size.
    QSize size;
    // Empty for a picture without one. drawWiring dereferences it unchecked, so the three wiring
    // entries must keep a value.
    std::optional<QRgb> transparentColor;
    int transparentIndex; // palette entry of the transparent colour
};

// Rows must stand in the order of PictureId, and the count must grow with it: a missing row would
// leave an entry whose file is null. The .jpg ending decides which pass of loadEmbedded decodes a
// file.
inline constexpr std::array<PictureFile, 18> pictureFiles{{
    {PictureId::AmmeterFace, "ammeter-face.gif", {200, 133}, std::nullopt, 0},
    {PictureId::VoltmeterFace, "voltmeter-face.gif", {200, 133}, std::nullopt, 0},
    {PictureId::PivotCap, "pivot-cap.gif", {78, 52}, 0xffed1c24, 0},
    {PictureId::MeterBase, "meter-base.gif", {200, 67}, std::nullopt, 0},
    {PictureId::Battery, "battery.gif", {149, 151}, 0xffee1e26, 0},
    {PictureId::KeyOpen, "key-open.gif", {182, 116}, 0xff22b24e, 0},
    {PictureId::KeyClosed, "key-closed.gif", {182, 116}, 0xff22b24e, 0},
    {PictureId::Rheostat, "rheostat.gif", {191, 67}, 0xff22b24e, 0},
    {PictureId::ResistorR1, "resistor-r1.gif", {217, 65}, 0xff02a2ea, 0},
    {PictureId::ResistorR2, "resistor-r2.gif", {217, 65}, 0xff02a2ea, 0},
    {PictureId::WiringOneResistor, "wiring-one-resistor.gif", {954, 458}, 0xff22b14c, 0},
    {PictureId::WiringSeries, "wiring-series.gif", {954, 458}, 0xff22b14c, 0},
    {PictureId::WiringParallel, "wiring-parallel.gif", {954, 458}, 0xff22b14c, 0},
    {PictureId::Tables, "tables.gif", {771, 200}, std::nullopt, 0},
    {PictureId::LampCircuits, "lamp-circuits.jpg", {488, 200}, std::nullopt, 0},
    {PictureId::Title, "title.gif", {615, 84}, 0xffee1e26, 2},
    {PictureId::SeriesFormulas, "series-formulas.gif", {714, 42}, std::nullopt, 0},
    {PictureId::ParallelFormulas, "parallel-formulas.jpg", {703, 63}, std::nullopt, 0},
}};

constexpr const PictureFile &pictureFile(PictureId id)
{
    return pictureFiles[size_t(id)];
}

} // namespace assets
