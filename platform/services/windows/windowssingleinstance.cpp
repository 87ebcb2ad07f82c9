#include "windowsservices.h"

#include "singleinstance.h"

#include <windows.h>

#include <cstdint>

namespace platform {

namespace {

// Both names live in the session's own namespace: one labwork per Windows session, as one per X display.
constexpr const wchar_t *claimName = L"Local\\org.labwork.Labwork";
constexpr const wchar_t *windowName = L"Local\\org.labwork.Labwork.window";

// The claim is the ownership of a named mutex. Windows hands an owned mutex on as abandoned when its
// owner's thread ends however it ends (TerminateProcess included), so a claim never outlives its program
// and the next start takes it over. The running program's window is told to later starts through a small
// named mapping that the claimant keeps open.
class WindowsSingleInstance : public SingleInstance
{
public:
    ~WindowsSingleInstance() override
    {
        if (view_)
            UnmapViewOfFile(view_);
        if (mapping_)
            CloseHandle(mapping_);
        if (mutex_) {
            if (owned_)
                ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }

    bool claim() override
    {
        if (owned_)
            return true;
        if (!mutex_)
            mutex_ = CreateMutexW(nullptr, FALSE, claimName);
        // Without a mutex there is nothing to share a claim with: this start runs as the only one.
        if (!mutex_)
            return true;
        // Of two starts at the same moment, Windows gives the mutex to one only.
        const DWORD result = WaitForSingleObject(mutex_, 0);
        owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        return owned_;
    }

    void announceWindow(WId window) override
    {
        if (!owned_)
            return;
        if (!mapping_)
            mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(std::uint64_t), windowName);
        if (mapping_ && !view_)
            view_ = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t));
        if (view_)
            InterlockedExchange64(static_cast<volatile LONG64 *>(view_),
                                  LONG64(reinterpret_cast<std::uintptr_t>(reinterpret_cast<HWND>(window))));
    }

    void raiseRunning() override
    {
        const HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, windowName);
        if (!mapping)
            return;
        HWND window = nullptr;
        if (const void *view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(std::uint64_t))) {
            window = reinterpret_cast<HWND>(std::uintptr_t(*static_cast<const volatile LONG64 *>(view)));
            UnmapViewOfFile(view);
        }
        CloseHandle(mapping);
        // The running labwork may have ended meanwhile, its window with it.
        if (!window || !IsWindow(window))
            return;
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        // A program started by the user may bring a window to the front; this start is one.
        SetForegroundWindow(window);
    }

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
    HANDLE mapping_ = nullptr;
    void *view_ = nullptr;
};

} // namespace

std::unique_ptr<SingleInstance> createWindowsSingleInstance()
{
    return std::make_unique<WindowsSingleInstance>();
}

} // namespace platform
