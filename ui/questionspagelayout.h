#pragma once

#include "readingpagelayout.h"

#include <array>

namespace ui {

// The questions page: four white boxes with a grey outline, each question created after its box so
// that the box's white fill lies beneath the text.
inline constexpr std::array<ReadingControlDescription, 8> questionsPageControls{{
    shape("Shape21", 24, 264, 700, 73, ReadingColour::Grey, ReadingColour::White),
    shape("Shape10", 24, 72, 700, 73, ReadingColour::Grey, ReadingColour::White),
    label("Label44", 32, 80, 516, 54, arial24, ReadingColour::WindowText, wrap,
          "1.  Какое соединение потребителей называют последовательным?"),
    shape("Shape20", 24, 168, 700, 73, ReadingColour::Grey, ReadingColour::White),
    label("Label25", 40, 176, 592, 54, arial24, ReadingColour::WindowText, wrap,
          "2.  Какие главные закономерности выполняются при последовательном соединении потребителей?"),
    label("Label26", 40, 272, 665, 57, arial24, ReadingColour::WindowText, wrap,
          " 3.  Каково соотношение напряжений на концах проводников, соединенных параллельно?"),
    shape("Shape24", 24, 360, 705, 113, ReadingColour::Grey, ReadingColour::White),
    label("Label29", 40, 368, 673, 89, arial24, ReadingColour::WindowText, wrap,
          "4.  Проводники сопротивлением 2 Ом, 4 Ом и 6 Ом соединены последовательно и включены в сеть "
          "напряжением 36 В. Какова сила тока в проводниках?"),
}};

} // namespace ui
