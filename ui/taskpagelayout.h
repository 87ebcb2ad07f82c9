#pragma once

#include "picturefiles.h"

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
    // The text of a speed button or the label; what a picture shows, as a screen reader names it.
    const char *caption = nullptr;
    // A part of a meter that tells nothing of its own (the meter's face is named with its reading):
    // a screen reader is not given it.
    bool decorative = false;
};

using assets::PictureId;
using Kind = TaskControlKind;

inline constexpr std::array<TaskControlDescription, 25> taskPageControls{{
    {"Img_A1", Kind::Image, 672, 264, 200, 133, true, false, true, PictureId::AmmeterFace, "амперметр"},
    {"Image6", Kind::Image, 672, 397, 200, 67, true, false, true, PictureId::MeterBase,
     "основание амперметра с клеммами", true},
    // The needle overlays have no picture; PrepareNeedles gives them a drawing surface and makes them
    // transparent.
    {"Img_strA1", Kind::Image, 696, 294, 153, 83, false, false, true, std::nullopt, "стрелка амперметра", true},
    {"SpeedButton1", Kind::SpeedButton, 1160, 25, 200, 28, false, false, true, std::nullopt, "резистор R1"},
    {"Image4", Kind::Image, 734, 341, 78, 52, true, true, true, PictureId::PivotCap,
     "колпачок стрелки амперметра", true},
    {"Img_V1", Kind::Image, 120, 144, 200, 133, true, false, true, PictureId::VoltmeterFace, "вольтметр"},
    {"Img_strV1", Kind::Image, 143, 177, 153, 83, false, false, true, std::nullopt, "стрелка вольтметра", true},
    {"Image12", Kind::Image, 182, 221, 78, 52, true, true, true, PictureId::PivotCap,
     "колпачок стрелки вольтметра", true},
    {"Image13", Kind::Image, 120, 277, 200, 67, true, false, true, PictureId::MeterBase,
     "основание вольтметра с клеммами", true},
    {"Image8", Kind::Image, 368, 64, 149, 151, true, true, true, PictureId::Battery, "источник тока"},
    {"Img_k0", Kind::Image, 552, 608, 41, 116, false, true, false, PictureId::KeyOpen, "разомкнутый ключ"},
    {"Img_k1", Kind::Image, 504, 608, 41, 116, false, true, false, PictureId::KeyClosed, "замкнутый ключ"},
    {"Image11", Kind::Image, 760, 141, 191, 67, true, true, true, PictureId::Rheostat, "реостат"},
    {"Img_R1", Kind::Image, 112, 540, 217, 65, true, true, true, PictureId::ResistorR1, "резистор R1, 4 Ом"},
    {"Img_R2", Kind::Image, 112, 612, 217, 65, true, true, true, PictureId::ResistorR2, "резистор R2, 6 Ом"},
    {"Img_f", Kind::Image, 18, 51, 954, 458, true, true, true, PictureId::WiringOneResistor,
     "соединительные провода"},
    {"Img_vkl1", Kind::Image, 560, 64, 182, 116, true, true, true, PictureId::KeyOpen, "ключ"},
    {"SpeedButton2", Kind::SpeedButton, 1160, 65, 200, 28, false, false, true, std::nullopt, "резистор R2"},
    {"Img_f1", Kind::Image, 368, 515, 33, 94, false, true, false, PictureId::WiringOneResistor,
     "провода для одного резистора"},
    {"Img_f2", Kind::Image, 376, 523, 33, 94, false, true, false, PictureId::WiringSeries,
     "провода последовательного соединения"},
    {"SpeedButton3", Kind::SpeedButton, 1160, 105, 200, 28, false, false, true, std::nullopt,
     "последовательно"},
    {"SpeedButton4", Kind::SpeedButton, 1160, 145, 200, 28, false, false, true, std::nullopt, "параллельно"},
    {"Img_p", Kind::Image, 384, 531, 33, 94, false, true, false, PictureId::WiringParallel,
     "провода параллельного соединения"},
    {"Label7", Kind::Label, 771, 488, 599, 48, true, false, true, std::nullopt,
     "Измерьте  силу  тока  и  напряжение в каждом эксперименте. Результаты  измерений  запишите  в  "
     "таблицы"},
    {"Image14", Kind::Image, 600, 536, 771, 200, true, false, true, PictureId::Tables,
     "таблицы для результатов измерений"},
}};

// The two tables printed in Image14, as a screen reader walks them: each column's heading as
// printed; a screen reader is given its spoken form.
struct PrintedTable
{
    const char *name;
    const char *headings[8];
    int columns;
};

inline constexpr PrintedTable readingsTable{
    "таблица силы тока и напряжения",
    {"I1, А", "U1, В", "I2, А", "U2, В", "I3, А", "U3, В", "I4, А", "U4, В"},
    8};
inline constexpr PrintedTable resistancesTable{"таблица сопротивлений",
                                               {"R1 = U1 / I1, Ом", "R2 = U2 / I2, Ом", "Rпос = U3 / I3, Ом",
                                                "Rпар = U4 / I4, Ом", "Rпос = R1 + R2, Ом",
                                                "Rпар = R1 · R2 / (R1 + R2), Ом"},
                                               6};

// Speed buttons and the label: "Arial", regular, characters 21 px high.
inline constexpr int taskPageFontPixels = 21;

} // namespace ui
