#include "fontcatalogue.h"

namespace platform {

// Qt asks the system for each font as it needs it here: there is no catalogue to read ahead.
FontCatalogueReading::FontCatalogueReading() = default;

FontCatalogueReading::~FontCatalogueReading() = default;

} // namespace platform
