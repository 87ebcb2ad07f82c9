#include "arialfont.h"

namespace ui {

QFont layoutFont(const QStringList &families, int pixels)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont arial(int pixels)
{
    // Where the system has no Arial, its metric twin sets the text in the same room. Fontconfig makes
    // that choice on its own; the Windows font databases take the face named, so it is named here.
    return layoutFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, pixels);
}

} // namespace ui
