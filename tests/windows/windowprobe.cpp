// windowprobe: what the X tests of the Windows build ask Windows (under Wine) about labwork's window.
//   windowprobe rect         prints "x y width height" of the main window's outer rectangle
//   windowprobe client       prints "x y width height" of its client area, in screen coordinates
//   windowprobe endsession   tells the window that the session ends (WM_QUERYENDSESSION, then WM_ENDSESSION)
//   windowprobe taskbar      prints the title of the window that stands for the program on the taskbar
//   windowprobe closeentry   closes the program from its taskbar entry (the entry's "Close window")
//   windowprobe terminate    ends the window's process with TerminateProcess, as Task Manager's "End task"
//                            does
//   windowprobe description PROGRAM.exe
//                            prints the file description of the program's version record (UTF-8), the
//                            name Task Manager gives its process
//   windowprobe processes    prints "image-name pid" of every process, as Task Manager lists them
//   windowprobe minimize     minimises the window, as its system menu's Minimize does
//   windowprobe iconic       prints 1 while the window is minimised, 0 otherwise
//   windowprobe holdclaim    holds labwork's claim of the session open (not owned) from the window's end to
//                            the next labwork window, or 60 s, as a start at that moment would; prints
//                            "held" once it has it. Windows destroys the claim with its last holder.
//   windowprobe system       prints the Windows the probe runs on, as a program asks it (RtlGetVersion, which
//                            no compatibility shim bends; GetNativeSystemInfo; its own width), one line each:
//                            "version 6.1.7601", "servicepack Service Pack 1" (nothing after it when there is
//                            none), "machine x86|x64", "process 32|64"
//   windowprobe uia          prints what UI Automation, the screen readers' way into a program, learns of the
//                            main window from the program's own provider, one line each: "name ...",
//                            "controltype <id>" (50032 a window), "framework ..." (Qt's is "Qt"),
//                            "automationid ..." (the window's object name)
//   windowprobe resources PROGRAM.exe
//                            checks the program's resources: the icon MAINICON, one 32 x 32 image of 16
//                            colours (744 bytes with its mask), and the manifest (RT_MANIFEST 1) asking for
//                            version 6 of the common controls
// Exits 1 with a message when there is no such window or a resource is not as it should be.

#include <windows.h>
#include <tlhelp32.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const wchar_t caption[] = L"Лабораторные работы, 11класс";

void printRect(const RECT &r)
{
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

#pragma pack(push, 2)
struct GroupIconEntry
{
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct GroupIcon
{
    WORD reserved;
    WORD type;
    WORD count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

int checkResources(const wchar_t *program)
{
    const HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::fprintf(stderr, "windowprobe: cannot open the program's resources\n");
        return 1;
    }
    int failures = 0;
    const HRSRC icon = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const auto *group =
        icon ? static_cast<const GroupIcon *>(LockResource(LoadResource(module, icon))) : nullptr;
    if (!group) {
        std::fprintf(stderr, "FAIL: no icon MAINICON\n");
        ++failures;
    } else {
        const GroupIconEntry &e = group->entries[0];
        std::printf("MAINICON: %u image(s), %ux%u, %u colours, %u bits per pixel, %lu bytes\n", group->count,
                    e.width, e.height, e.colours, e.bitsPerPixel, static_cast<unsigned long>(e.bytes));
        if (group->count != 1 || e.width != 32 || e.height != 32 || e.colours != 16 || e.bitsPerPixel != 4 ||
            e.bytes != 744) {
            std::fprintf(stderr, "FAIL: MAINICON is not one 32 x 32 image of 16 colours, 744 bytes\n");
            ++failures;
        }
    }
    const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    const char *text =
        manifest ? static_cast<const char *>(LockResource(LoadResource(module, manifest))) : nullptr;
    if (!text) {
        std::fprintf(stderr, "FAIL: no manifest (RT_MANIFEST 1)\n");
        ++failures;
    } else {
        const std::string xml(text, SizeofResource(module, manifest));
        std::printf("manifest: %zu bytes\n", xml.size());
        const bool controls =
            xml.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") != std::string::npos &&
            xml.find("publicKeyToken=\"6595b64144ccf1df\"") != std::string::npos;
        if (xml.rfind("<?xml", 0) != 0 || !controls) {
            std::fprintf(stderr, "FAIL: the manifest asks for no version 6 of the common controls\n");
            ++failures;
        }
    }
    FreeLibrary(module);
    return failures ? 1 : 0;
}

int printDescription(const wchar_t *program)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::string record(size, '\0');
    if (!size || !GetFileVersionInfoW(program, 0, size, record.data())) {
        std::fprintf(stderr, "windowprobe: the program has no version record\n");
        return 1;
    }
    struct Translation
    {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                        &length) ||
        length < sizeof *translation) {
        std::fprintf(stderr, "windowprobe: the version record names no language\n");
        return 1;
    }
    wchar_t key[64] = {};
    swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", translation->language,
             translation->codePage);
    wchar_t *description = nullptr;
    if (!VerQueryValueW(record.data(), key, reinterpret_cast<void **>(&description), &length) || !length) {
        std::fprintf(stderr, "windowprobe: the version record has no file description\n");
        return 1;
    }
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, description, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    return 0;
}

int printProcesses()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "windowprobe: no list of processes\n");
        return 1;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        char utf8[MAX_PATH * 4] = {};
        WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%s %lu\n", utf8, static_cast<unsigned long>(entry.th32ProcessID));
    }
    CloseHandle(snapshot);
    return 0;
}

// Keeps a handle on the claim while the window it was made for goes and until the next one comes.
int holdClaim(HWND window)
{
    const HANDLE claim = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\org.labwork.Labwork");
    if (!claim) {
        std::fprintf(stderr, "windowprobe: no labwork claim to hold\n");
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + 60000;
    while (IsWindow(window) && GetTickCount64() < end)
        Sleep(50);
    while (!FindWindowW(nullptr, caption) && GetTickCount64() < end)
        Sleep(50);
    CloseHandle(claim);
    return 0;
}

} // namespace

int printSystem()
{
    // RtlGetVersion is ntdll's own and not in MinGW's import libraries; every Windows NT has it.
    using RtlGetVersionFunction = LONG(WINAPI *)(OSVERSIONINFOEXW *);
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOEXW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!rtlGetVersion || rtlGetVersion(&version) != 0) {
        std::fprintf(stderr, "windowprobe: RtlGetVersion failed\n");
        return 1;
    }
    char servicePack[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, version.szCSDVersion, -1, servicePack, sizeof servicePack, nullptr, nullptr);
    SYSTEM_INFO native = {};
    GetNativeSystemInfo(&native);
    const char *machine = native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64   ? "x64"
                          : native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? "x86"
                                                                                          : "other";
    std::printf("version %lu.%lu.%lu\nservicepack %s\nmachine %s\nprocess %d\n",
                static_cast<unsigned long>(version.dwMajorVersion), static_cast<unsigned long>(version.dwMinorVersion),
                static_cast<unsigned long>(version.dwBuildNumber), servicePack, machine,
                static_cast<int>(sizeof(void *) * 8));
    return 0;
}

// UI Automation's client calls, taken from uiautomationcore.dll at run time: MinGW-w64 declares none of
// them. Wine 8 answers these for a window whose program has a provider (Qt's); it hangs in UiaNavigate
// between processes and aborts in UiaHasServerSideProvider, so the probe asks the window itself only.
int printAutomation(HWND window)
{
    using Node = HANDLE;
    using NodeFromHandle = HRESULT(WINAPI *)(HWND, Node *);
    using GetPropertyValue = HRESULT(WINAPI *)(Node, int, VARIANT *);
    using NodeRelease = BOOL(WINAPI *)(Node);
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto call = [core](const char *name) { return reinterpret_cast<void *>(GetProcAddress(core, name)); };
    const auto nodeFromHandle = reinterpret_cast<NodeFromHandle>(call("UiaNodeFromHandle"));
    const auto getPropertyValue = reinterpret_cast<GetPropertyValue>(call("UiaGetPropertyValue"));
    const auto nodeRelease = reinterpret_cast<NodeRelease>(call("UiaNodeRelease"));
    if (!nodeFromHandle || !getPropertyValue || !nodeRelease) {
        std::fprintf(stderr, "windowprobe: no UI Automation client in uiautomationcore.dll\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Node node = nullptr;
    if (FAILED(nodeFromHandle(window, &node)) || !node) {
        std::fprintf(stderr, "windowprobe: UI Automation has no element for the window\n");
        return 1;
    }
    // UIA_NamePropertyId, UIA_ControlTypePropertyId, UIA_FrameworkIdPropertyId, UIA_AutomationIdPropertyId.
    const struct {
        const char *label;
        int property;
    } properties[] = {{"name", 30005}, {"controltype", 30003}, {"framework", 30024}, {"automationid", 30011}};
    for (const auto &p : properties) {
        VARIANT value;
        VariantInit(&value);
        char text[1024] = {};
        if (SUCCEEDED(getPropertyValue(node, p.property, &value))) {
            if (value.vt == VT_BSTR)
                WideCharToMultiByte(CP_UTF8, 0, value.bstrVal, -1, text, sizeof text, nullptr, nullptr);
            else if (value.vt == VT_I4)
                std::snprintf(text, sizeof text, "%ld", static_cast<long>(value.lVal));
        }
        VariantClear(&value);
        std::printf("%s %s\n", p.label, text);
    }
    nodeRelease(node);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    SetProcessDPIAware();
    if (argc == 3 && !wcscmp(argv[1], L"resources"))
        return checkResources(argv[2]);
    if (argc == 2 && !wcscmp(argv[1], L"system"))
        return printSystem();
    if (argc == 2 && !wcscmp(argv[1], L"processes"))
        return printProcesses();
    if (argc == 3 && !wcscmp(argv[1], L"description"))
        return printDescription(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowprobe rect|client|endsession|taskbar|closeentry|terminate|processes|minimize|"
                             "iconic|holdclaim | "
                             "resources|description PROGRAM.exe\n");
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
    } else if (!wcscmp(what, L"closeentry")) {
        const HWND entry = GetWindow(window, GW_OWNER);
        if (!entry) {
            std::fprintf(stderr, "windowprobe: the window has no owner standing for it on the taskbar\n");
            return 1;
        }
        PostMessageW(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (!wcscmp(what, L"terminate")) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process || !TerminateProcess(process, 1) ||
            WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "windowprobe: could not end process %lu\n", static_cast<unsigned long>(id));
            return 1;
        }
        CloseHandle(process);
    } else if (!wcscmp(what, L"minimize")) {
        ShowWindow(window, SW_MINIMIZE);
    } else if (!wcscmp(what, L"iconic")) {
        std::printf("%d\n", IsIconic(window) ? 1 : 0);
    } else if (!wcscmp(what, L"holdclaim")) {
        return holdClaim(window);
    } else if (!wcscmp(what, L"uia")) {
        return printAutomation(window);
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
