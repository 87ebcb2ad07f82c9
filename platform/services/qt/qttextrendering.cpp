#include "textrendering.h"

namespace platform {

// Qt sets text with FreeType here already, hinted as each font asks.
void chooseTextRendering() {}

} // namespace platform
