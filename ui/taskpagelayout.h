#pragma once

#include "assets/picturefiles.h"

#include <array>
#include <optional>

namespace ui {

// The task page's 25 controls in creation order, which is also their painting order: a later control is
// painted over an earlier one. Places are in the page's own coordinates.
enum class TaskControlKind { Image, SpeedButton, Label };

struct TaskControlDescription
{
    const char *name;
    TaskControlKind kind;
    int left;
    int top;
    int width;
    int height;
    bool autoSize;
    bool transparent;
    bool visible;
    std::optional<assets::PictureId> picture;
    const char *caption = nullptr; // speed buttons and the label
};

using assets::PictureId;
using Kind = TaskControlKind;

inline constexpr std::array<TaskControlDescription, 25> taskPageControls{{
    {"Img_A1", Kind::Image, 672, 264, 200, 133, true, false, true, PictureId::AmmeterFace},
    {"Image6", Kind::Image, 672, 397, 200, 67, true, false, true, PictureId::MeterBase},
    // The needle overlays have no picture; PrepareNeedles gives them a drawing surface and makes them
    // transparent.
    {"Img_strA1", Kind::Image, 696, 294, 153, 83, false, false, true, std::nullopt},
    {"SpeedButton1", Kind::SpeedButton, 1160, 25, 200, 28, false, false, true, std::nullopt, "резистор R1"},
    {"Image4", Kind::Image, 734, 341, 78, 52, true, true, true, PictureId::PivotCap},
    {"Img_V1", Kind::Image, 120, 144, 200, 133, true, false, true, PictureId::VoltmeterFace},
    {"Img_strV1", Kind::Image, 143, 177, 153, 83, false, false, true, std::nullopt},
    {"Image12", Kind::Image, 182, 221, 78, 52, true, true, true, PictureId::PivotCap},
    {"Image13", Kind::Image, 120, 277, 200, 67, true, false, true, PictureId::MeterBase},
    {"Image8", Kind::Image, 368, 64, 149, 151, true, true, true, PictureId::Battery},
    {"Img_k0", Kind::Image, 552, 608, 41, 116, false, true, false, PictureId::KeyOpen},
    {"Img_k1", Kind::Image, 504, 608, 41, 116, false, true, false, PictureId::KeyClosed},
    {"Image11", Kind::Image, 760, 141, 191, 67, true, true, true, PictureId::Rheostat},
    {"Img_R1", Kind::Image, 112, 540, 217, 65, true, true, true, PictureId::ResistorR1},
    {"Img_R2", Kind::Image, 112, 612, 217, 65, true, true, true, PictureId::ResistorR2},
    {"Img_f", Kind::Image, 18, 51, 954, 458, true, true, true, PictureId::WiringOneResistor},
    {"Img_vkl1", Kind::Image, 560, 64, 182, 116, true, true, true, PictureId::KeyOpen},
    {"SpeedButton2", Kind::SpeedButton, 1160, 65, 200, 28, false, false, true, std::nullopt, "резистор R2"},
    {"Img_f1", Kind::Image, 368, 515, 33, 94, false, true, false, PictureId::WiringOneResistor},
    {"Img_f2", Kind::Image, 376, 523, 33, 94, false, true, false, PictureId::WiringSeries},
    {"SpeedButton3", Kind::SpeedButton, 1160, 105, 200, 28, false, false, true, std::nullopt,
     "последовательно"},
    {"SpeedButton4", Kind::SpeedButton, 1160, 145, 200, 28, false, false, true, std::nullopt, "параллельно"},
    {"Img_p", Kind::Image, 384, 531, 33, 94, false, true, false, PictureId::WiringParallel},
    {"Label7", Kind::Label, 771, 488, 599, 48, true, false, true, std::nullopt,
     "Измерьте  силу  тока  и  напряжение в каждом эксперименте. Результаты  измерений  запишите  в  "
     "таблицы"},
    {"Image14", Kind::Image, 600, 536, 771, 200, true, false, true, PictureId::Tables},
}};

// Speed buttons and the label: "Arial", regular, characters 21 px high.
inline constexpr int taskPageFontPixels = 21;

} // namespace ui
