#include "arialfont.h"

#include <QStringList>

namespace ui {

QFont arial(int pixels)
{
    // Where the system has no Arial, its metric twin sets the text in the same room. Fontconfig makes
    // that choice on its own; the Windows font databases take the face named, so it is named here.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    return font;
}

} // namespace ui
