#pragma once

#include <QString>

namespace ui {

// What a Russian speech synthesiser should say for a text written with physics symbols: the Latin
// letters of quantities by their Russian names with their index as a word («R1» «эр один», «Rпос»
// «эр пос»), the signs of a formula as words («=» «равно», «/» «делить на»), and the units printed
// after a comma or a number as words («, А» «, ампер», «4 Ом» «4 ома»). A synthesiser spells «R1»
// as English letters and «А» as a Russian one. Text without symbols comes back as it was, spaces
// between words made single.
QString spokenForm(const QString &written);

} // namespace ui
