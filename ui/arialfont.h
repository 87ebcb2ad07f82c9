#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The first of `families` the system has, regular, characters `pixels` high, hinted as the layout was
// measured: only vertically, as fontconfig hints on Linux desktops, so that every system sets each word
// in the same room and breaks each label's lines where Linux does. (Full hinting, which Windows' own font
// engines and some desktops apply, sets words a few pixels wider and moves the breaks.)
QFont layoutFont(const QStringList &families, int pixels);

// "Arial", regular, characters `pixels` high: the pages, the buttons at the right and the task page's
// own controls all set their text in it.
QFont arial(int pixels);

} // namespace ui
