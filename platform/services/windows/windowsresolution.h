#pragma once

#include <QSize>

#include <cstdint>

namespace platform {

// The primary screen's resolution on Windows, and its change, shared by the program's display mode and
// its guardian (labwork-guard.exe, which has no Qt library to load: Qt's headers alone carry QSize).
QSize windowsPrimaryScreenSize();
void setWindowsResolution(std::uint16_t width, std::uint16_t height);

} // namespace platform
