// windowprobe: what the X tests of the Windows build ask Windows (under Wine) about labwork's window.
//   windowprobe rect         prints "x y width height" of the main window's outer rectangle
//   windowprobe client       prints "x y width height" of its client area, in screen coordinates
//   windowprobe endsession   tells the window that the session ends (WM_QUERYENDSESSION, then WM_ENDSESSION)
//   windowprobe taskbar      prints the title of the window that stands for the program on the taskbar
// Exits 1 with a message when there is no such window.

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const wchar_t caption[] = L"Лабораторные работы, 11класс";

void printRect(const RECT &r)
{
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    SetProcessDPIAware();
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowprobe rect|client|endsession|taskbar\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, caption);
    if (!window) {
        std::fprintf(stderr, "windowprobe: no labwork window\n");
        return 1;
    }
    const wchar_t *what = argv[1];
    if (!wcscmp(what, L"rect")) {
        RECT r{};
        GetWindowRect(window, &r);
        printRect(r);
    } else if (!wcscmp(what, L"client")) {
        RECT r{};
        GetClientRect(window, &r);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&r), 2);
        printRect(r);
    } else if (!wcscmp(what, L"endsession")) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
        SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
    } else if (!wcscmp(what, L"taskbar")) {
        // An owned window has no taskbar entry of its own: its owner stands for it there.
        HWND entry = window;
        for (HWND owner = GetWindow(entry, GW_OWNER); owner; owner = GetWindow(entry, GW_OWNER))
            entry = owner;
        wchar_t title[256] = {};
        GetWindowTextW(entry, title, 256);
        char utf8[1024] = {};
        WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%s\n", utf8);
    } else {
        std::fprintf(stderr, "windowprobe: unknown question\n");
        return 2;
    }
    return 0;
}
