#include "showneeds.h"

#include "fontfamilies.h"

#include <QFontDatabase>
#include <QScreen>

namespace platform {

namespace {

constexpr int fewestBitsAPixel = 16;

} // namespace

std::optional<QString> coloursProblem(const QScreen *screen)
{
    if (!screen || screen->depth() >= fewestBitsAPixel)
        return std::nullopt;
    const int depth = screen->depth();
    return QStringLiteral("the display has %1 bits a pixel (%2 colours), and the window needs %3 or more: "
                          "set the display to thousands or millions of colours")
        .arg(depth)
        .arg(depth > 0 && depth < 31 ? QString::number(1 << depth) : QStringLiteral("too few"))
        .arg(fewestBitsAPixel);
}

std::optional<QString> fontsProblem()
{
    // Where fontconfig finds no font at all, Qt still lists its generic names (Sans Serif, Monospace),
    // for no writing system but Latin; the window's texts are Russian.
    if (!fontFamilies(QFontDatabase::Cyrillic).isEmpty())
        return std::nullopt;
    return QStringLiteral("no installed font has Cyrillic letters, so every text would be drawn as boxes: "
                          "install one (Debian: fonts-dejavu-core)");
}

} // namespace platform
