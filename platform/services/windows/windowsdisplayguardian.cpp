#include "windowsservices.h"

#include "displayguardian.h"
#include "displaymode.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace platform {

namespace {

// The guardian is this same program started again, told apart by this variable. It holds a handle to
// the program's process, inherited from the program, and the two sizes; Windows signals the handle when
// the program's process ends, however it ends (TerminateProcess included).
constexpr const wchar_t *guardianVariable = L"LABWORK_DISPLAY_GUARDIAN";

std::wstring thisProgram()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

class WindowsDisplayGuardian : public DisplayGuardian
{
public:
    // Windows changes the primary screen only: its size is all there is to give back.
    bool guard(QSize saved, QSize set, const QByteArray &, const QByteArray &) override
    {
        if (started_)
            return true;
        const std::wstring program = thisProgram();
        HANDLE self = nullptr;
        if (program.empty() || !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                                                &self, SYNCHRONIZE, TRUE, 0))
            return false;
        wchar_t value[128] = {};
        std::swprintf(value, 128, L"%llu %d %d %d %d",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(self)), saved.width(),
                      saved.height(), set.width(), set.height());
        started_ = spawn(program, value, self);
        CloseHandle(self);
        return started_;
    }

private:
    // Only the one handle is inherited, whatever else of the program's is inheritable.
    static bool spawn(const std::wstring &program, const wchar_t *value, HANDLE inherited)
    {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        std::vector<unsigned char> storage(size);
        auto *attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
        if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size))
            return false;
        bool ok = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &inherited,
                                            sizeof inherited, nullptr, nullptr);
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.lpAttributeList = attributes;
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        // The variable is the child's alone: set for the creation, taken back at once.
        ok = ok && SetEnvironmentVariableW(guardianVariable, value);
        ok = ok &&
             CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                            EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &process);
        SetEnvironmentVariableW(guardianVariable, nullptr);
        DeleteProcThreadAttributeList(attributes);
        if (!ok)
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    bool started_ = false;
};

} // namespace

std::unique_ptr<DisplayGuardian> createWindowsDisplayGuardian()
{
    return std::make_unique<WindowsDisplayGuardian>();
}

std::optional<int> serveWindowsDisplayGuardian()
{
    wchar_t value[128] = {};
    const DWORD length = GetEnvironmentVariableW(guardianVariable, value, 128);
    if (length == 0 || length >= 128)
        return std::nullopt;
    SetEnvironmentVariableW(guardianVariable, nullptr);
    unsigned long long handle = 0;
    int values[4] = {};
    wchar_t end = 0;
    if (std::swscanf(value, L"%llu %d %d %d %d%lc", &handle, &values[0], &values[1], &values[2], &values[3],
                     &end) != 5)
        return 2;
    const auto program = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
    if (WaitForSingleObject(program, INFINITE) != WAIT_OBJECT_0)
        return 2;
    CloseHandle(program);
    const QSize saved(values[0], values[1]);
    const QSize set(values[2], values[3]);
    const std::unique_ptr<DisplayMode> display = createWindowsDisplayMode();
    if (shouldGiveBack(saved, set, display->primaryScreenSize()))
        display->setResolution(std::uint16_t(saved.width()), std::uint16_t(saved.height()));
    return 0;
}

} // namespace platform
