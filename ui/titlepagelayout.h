#pragma once

#include "readingpagelayout.h"

#include <array>

namespace ui {

// The title page: the framed illustration, the title picture and the author's credit line.
inline constexpr ReadingFont creditFont{"Arial Unicode MS", 16};

inline constexpr std::array<ReadingControlDescription, 4> titlePageControls{{
    shape("Shape1", 22, 38, 499, 211, ReadingColour::WindowFrame, std::nullopt),
    image("Image1", 24, 40, 488, 200, assets::PictureId::LampCircuits, transparent,
          "три лампы, соединённые последовательно, и три лампы, соединённые параллельно"),
    image("Image2", 528, 168, 615, 84, assets::PictureId::Title, transparent,
          "Последовательное и параллельное соединение проводников"),
    label("Label1", 764, 14, 346, 21, creditFont, ReadingColour::WindowFrame, oneLine,
          "Разработка: учитель физики"),
}};

} // namespace ui
