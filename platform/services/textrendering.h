#pragma once

namespace platform {

// Chooses, before the application exists, how Qt sets text on this system, so that the pages' words take
// the room the layout was measured with and their labels break their lines where they do on Linux: the
// same font engine (FreeType) asked for the same hinting (vertical only, see ui/arialfont.h). Linux and
// the other platforms set text so already; on Windows the platform is asked for FreeType in place of its
// own engines (GDI, DirectWrite), which set the same fonts a few pixels wider. A platform named in
// QT_QPA_PLATFORM is left as it is named.
void chooseTextRendering();

} // namespace platform
