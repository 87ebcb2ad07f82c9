#pragma once

#include <future>

namespace app {

// How work is done beside the start-up (the GIFs decoded, the display mode's connection opened): on a
// thread of its own where the program has threads, at the first wait for it where it has none (a
// browser's page, built without worker threads).
std::launch besideStartUp();

} // namespace app
