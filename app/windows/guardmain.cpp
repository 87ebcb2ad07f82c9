// labwork-guard: gives the display back its size when labwork ends without doing so itself (ended from
// Task Manager, by taskkill /F, a crash). labwork starts it, handing it an inherited handle to labwork's
// own process and the two sizes in LABWORK_DISPLAY_GUARDIAN; Windows signals the handle when labwork's
// process ends, however it ends. A program of its own, so that Task Manager shows it under its own name
// and description, and without Qt, so that it costs little to keep running beside the program.

#include "givebackrule.h"
#include "windows/windowsresolution.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

int main()
{
    wchar_t value[128] = {};
    const DWORD length = GetEnvironmentVariableW(L"LABWORK_DISPLAY_GUARDIAN", value, 128);
    // Started by hand, or with a record it cannot read: there is nothing to guard.
    if (length == 0 || length >= 128)
        return 2;
    unsigned long long handle = 0;
    int sizes[4] = {};
    wchar_t end = 0;
    if (std::swscanf(value, L"%llu %d %d %d %d%lc", &handle, &sizes[0], &sizes[1], &sizes[2], &sizes[3], &end) !=
        5)
        return 2;
    const auto program = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
    if (WaitForSingleObject(program, INFINITE) != WAIT_OBJECT_0)
        return 2;
    CloseHandle(program);
    const QSize saved(sizes[0], sizes[1]);
    const QSize set(sizes[2], sizes[3]);
    if (platform::shouldGiveBack(saved, set, platform::windowsPrimaryScreenSize()))
        platform::setWindowsResolution(std::uint16_t(saved.width()), std::uint16_t(saved.height()));
    return 0;
}
