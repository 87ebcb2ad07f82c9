#pragma once

#include <thread>

namespace platform {

// Reads the system's font catalogue on a thread of its own while Qt's application object is being made,
// so that the window's first text need not wait for it. On Linux, fontconfig reads its configuration
// (some fifty files) and its caches the first time anything asks for a font, which takes longer than
// building the whole window; read here first, it is ready by then (fontconfig lets threads race for it
// safely). The thread makes no QObject, so that Qt keeps the real main thread for its own (see
// app/picturedecoding.h). Where Qt reads no such catalogue of the system's (Windows, a browser) there
// is no thread. Waits for the thread when it goes.
class FontCatalogueReading
{
public:
    FontCatalogueReading();
    ~FontCatalogueReading();
    FontCatalogueReading(const FontCatalogueReading &) = delete;
    FontCatalogueReading &operator=(const FontCatalogueReading &) = delete;

private:
    std::thread thread_;
};

} // namespace platform
