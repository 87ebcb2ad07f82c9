#include "windowsservices.h"

#include "displayguardian.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

// The guardian is labwork-guard.exe from the program's own folder, told what to do by this variable: a
// handle to the program's process, inherited from the program, and the two sizes. Windows signals the
// handle when the program's process ends, however it ends.
constexpr const wchar_t *guardianVariable = L"LABWORK_DISPLAY_GUARDIAN";

std::wstring guardianProgram()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            std::wstring program(path.data(), length);
            const std::size_t slash = program.find_last_of(L"\\/");
            return program.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + L"labwork-guard.exe";
        }
        path.resize(path.size() * 2);
    }
}

// Windows itself gives a mode set with CDS_FULLSCREEN back when the program's process ends (see
// windowsdisplaymode.cpp); the guardian stands in where that is not done (Wine). A guardian ended from
// outside while the program runs (a teacher ending every labwork process in Task Manager, one by one) is
// started again at once, so that ending the program afterwards still gives the display back.
class WindowsDisplayGuardian : public DisplayGuardian
{
public:
    ~WindowsDisplayGuardian() override
    {
        HANDLE wait = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            wait = wait_;
            wait_ = nullptr;
        }
        // Waits for a restart under way to finish; none begins after this.
        if (wait)
            UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
        if (guardian_)
            CloseHandle(guardian_);
    }

    // Windows changes the primary screen only: its size is all there is to give back.
    bool guard(QSize saved, QSize set, const QByteArray &, const QByteArray &) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (guardian_)
            return true;
        program_ = guardianProgram();
        std::swprintf(sizes_, sizeof sizes_ / sizeof *sizes_, L"%d %d %d %d", saved.width(), saved.height(),
                      set.width(), set.height());
        return !program_.empty() && startGuardian();
    }

private:
    // Called with mutex_ held.
    bool startGuardian()
    {
        HANDLE self = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE,
                             TRUE, 0))
            return false;
        wchar_t value[128] = {};
        std::swprintf(value, 128, L"%llu %ls",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(self)), sizes_);
        guardian_ = spawn(program_, value, self);
        CloseHandle(self);
        if (!guardian_)
            return false;
        if (!RegisterWaitForSingleObject(&wait_, guardian_, &WindowsDisplayGuardian::guardianEnded, this, INFINITE,
                                         WT_EXECUTEONLYONCE))
            wait_ = nullptr;
        return true;
    }

    static void CALLBACK guardianEnded(void *context, BOOLEAN)
    {
        auto *self = static_cast<WindowsDisplayGuardian *>(context);
        const std::lock_guard<std::mutex> lock(self->mutex_);
        if (self->stopping_)
            return;
        // From inside its own callback a wait is only marked for removal, which is what is wanted here.
        UnregisterWait(self->wait_);
        self->wait_ = nullptr;
        CloseHandle(self->guardian_);
        self->guardian_ = nullptr;
        self->startGuardian();
    }

    // Only the one handle is inherited, whatever else of the program's is inheritable. Gives the
    // guardian's process handle, or none.
    static HANDLE spawn(const std::wstring &program, const wchar_t *value, HANDLE inherited)
    {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        std::vector<unsigned char> storage(size);
        auto *attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
        if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size))
            return nullptr;
        bool ok = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &inherited,
                                            sizeof inherited, nullptr, nullptr);
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.lpAttributeList = attributes;
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        // The variable is the child's alone: set for the creation, taken back at once. Restarts come from
        // a thread of the system's pool, so the environment is the process's, shared by every thread; the
        // program itself never reads this variable.
        ok = ok && SetEnvironmentVariableW(guardianVariable, value);
        ok = ok && CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                  EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &process);
        SetEnvironmentVariableW(guardianVariable, nullptr);
        DeleteProcThreadAttributeList(attributes);
        if (!ok)
            return nullptr;
        CloseHandle(process.hThread);
        return process.hProcess;
    }

    std::mutex mutex_;
    bool stopping_ = false;
    std::wstring program_;
    wchar_t sizes_[64] = {};
    HANDLE guardian_ = nullptr;
    HANDLE wait_ = nullptr;
};

} // namespace

std::unique_ptr<DisplayGuardian> createWindowsDisplayGuardian()
{
    return std::make_unique<WindowsDisplayGuardian>();
}

} // namespace platform
