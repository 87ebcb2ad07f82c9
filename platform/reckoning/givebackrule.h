#pragma once

#include <QSize>

namespace platform {

// What a guardian does at the program's end: the saved size comes back only while the display shows
// the size the program set, and only where that differs from the saved one. Header-only, so that the
// Windows guardian, a program of its own without Qt's libraries, shares the rule.
inline bool shouldGiveBack(QSize saved, QSize set, QSize now)
{
    return now == set && set != saved && saved.isValid() && !saved.isEmpty();
}

} // namespace platform
