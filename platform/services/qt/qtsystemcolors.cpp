#include "systemcolors.h"

namespace platform {

QColor systemColor(SystemColor role)
{
    switch (role) {
    case SystemColor::WindowText:
        return QColor(0x00, 0x00, 0x00);
    case SystemColor::WindowFrame:
        return QColor(0x64, 0x64, 0x64);
    case SystemColor::MenuText:
        return QColor(0x00, 0x00, 0x00);
    }
    return QColor(0x00, 0x00, 0x00);
}

} // namespace platform
