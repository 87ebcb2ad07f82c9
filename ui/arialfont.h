#pragma once

#include <QFont>

namespace ui {

// "Arial", regular, characters `pixels` high: the pages, the buttons at the right and the task page's
// own controls all set their text in it.
QFont arial(int pixels);

} // namespace ui
