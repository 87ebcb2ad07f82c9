#pragma once

#include <future>

namespace app {

// How the GIFs are decoded beside the start-up: on a thread of their own where the program has threads,
// at the first wait for them where it has none (a browser's page, built without worker threads).
std::launch gifDecodingLaunch();

} // namespace app
