/*
 * Starts FcInit on a thread at construction and joins it at destruction.
 */
#include "fontcatalogue.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontCatalogueReading::FontCatalogueReading() : thread_([] { FcInit(); }) {}

FontCatalogueReading::~FontCatalogueReading()
{
    // Destroying a joinable std::thread would end the program.
    thread_.join();
}

} // namespace platform
