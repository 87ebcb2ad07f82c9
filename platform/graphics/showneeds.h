#pragma once

#include <QString>

#include <optional>

class QScreen;

namespace platform {

// What the window needs of the system to look as it is drawn, asked once the application object
// exists and before anything on the display is changed. Each gives the reason it cannot, as the tail
// of a message the program prints after its own name, or nothing where all is well.

// The pictures and the page colours need 16 bits a pixel or more: on a 256-colour (8-bit) display Qt
// cannot paint the window at all.
std::optional<QString> coloursProblem(const QScreen *screen);

// With no font that has Cyrillic letters (none at all, say) every text of the window is drawn as boxes.
std::optional<QString> fontsProblem();

} // namespace platform
