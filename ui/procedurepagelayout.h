#pragma once

#include "readingpagelayout.h"

#include <array>

namespace ui {

// The procedure page: three grey frames, a maroon heading above each, and inside them the aim, the
// equipment and the two laws with their formula pictures.
inline constexpr std::array<ReadingControlDescription, 12> procedurePageControls{{
    shape("Shape2", 8, 330, 745, 255, ReadingColour::Grey, std::nullopt),
    shape("Shape4", 8, 212, 745, 69, ReadingColour::Grey, std::nullopt),
    shape("Shape3", 8, 52, 745, 117, ReadingColour::Grey, std::nullopt),
    label("Label2", 8, 24, 115, 22, arial19, ReadingColour::Maroon, oneLine, "Цель работы"),
    label("Label3", 8, 184, 129, 22, arial19, ReadingColour::Maroon, oneLine, "Оборудование"),
    label("Label4", 8, 302, 185, 22, arial19, ReadingColour::Maroon, oneLine, "Теоретическая часть"),
    label("Label5", 16, 56, 719, 66, arial19, ReadingColour::MenuText, wrap,
          "проверить  основные  закономерности  последовательного и  параллельного  соединений  "
          "проводников  (резисторов),  а  также  справедливость  формул  для  определения  "
          "эквивалентного  сопротивления"),
    label("Label6", 16, 216, 705, 44, arial19, ReadingColour::MenuText, wrap,
          "источник  тока,  резисторы,  амперметр,  вольтметр,  реостат,  соединительные  провода, ключ"),
    // The two statements are one line each. Liberation Sans sets them 461 and 424 px wide, wider than
    // the widths fitted to them, so they may run to the frame's inner edge instead of breaking.
    label("Label8", 16, 336, 457, 22, arial19, ReadingColour::MenuText, wrap,
          "1.  При последовательном соединении проводников", 729),
    image("Image3", 32, 376, 714, 42, assets::PictureId::SeriesFormulas, transparent,
          "I = I1 = I2,  U = U1 + U2,  R = R1 + R2 + R3 + …"),
    label("Label30", 16, 440, 416, 22, arial19, ReadingColour::MenuText, wrap,
          "2.  При параллельном соединении проводников", 729),
    image("Image5", 32, 480, 703, 63, assets::PictureId::ParallelFormulas, transparent,
          "U = U1 = U2,  I = I1 + I2,  1 / R = 1 / R1 + 1 / R2 + 1 / R3 + …"),
}};

} // namespace ui
