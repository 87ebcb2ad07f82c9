/*
 * Maps a colour role to a Windows system colour index and returns its current value as an opaque
 * QColor.
 */
#include "systemcolors.h"

#include <windows.h>

namespace platform {

QColor systemColor(SystemColor role)
{
    // Stays the answer for a role that no case names.
    int index = COLOR_WINDOWTEXT;
    switch (role) {
    case SystemColor::WindowText:
        index = COLOR_WINDOWTEXT;
        break;
    case SystemColor::WindowFrame:
        index = COLOR_WINDOWFRAME;
        break;
    case SystemColor::MenuText:
        index = COLOR_MENUTEXT;
        break;
    }
    const COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace platform
