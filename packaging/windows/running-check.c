/* running-check.exe: the MSI's check that labwork is not running from the folder it installs into or
 * removes from (the NSIS installer makes the same check itself, running.nsh). The MSI runs it from its
 * Binary table before it changes anything, and stops when it fails:
 *   running-check.exe "FOLDER\."       status 4 while labwork.exe or labwork-guard.exe of FOLDER runs,
 *                                       0 otherwise (no folder yet included), 2 given no folder; no window
 *   running-check.exe "FOLDER\." ask   the same, but while labwork runs it asks in Russian to close it,
 *                                       «Повторить» checks again, «Отмена» ends with 4
 * The MSI asks when run by hand, before its first window; under /qn, and once more just before the
 * installation itself, it only checks.
 *
 * A program that runs cannot have its file opened for writing: Windows answers with a sharing violation,
 * whoever started it, in whatever session. The check runs with the user's rights (as an immediate
 * action does), and a user who may not write in Program Files gets "access denied" for every file
 * instead; then the running programs are looked through: one of that name counts unless Windows says it
 * runs from another file. Made by scripts/windows/package.sh with the MinGW-w64 compiler of the build's
 * architecture. */
#include <windows.h>
#include <tlhelp32.h>
#include <wchar.h>

enum { NOT_RUNNING = 0, NO_FOLDER_GIVEN = 2, RUNNING = 4 };

#define TITLE L"Лабораторные работы, 11класс"
#define RUNNING_MESSAGE                                                                                        \
    L"Программа «" TITLE L"» сейчас открыта, и её файлы нельзя заменить или удалить.\r\n\r\n"                   \
    L"Закройте программу и нажмите «Повторить».\r\n«Отмена» завершает установку или удаление, ничего не меняя."

/* Whether a process of the file's name runs from that file, or from one Windows will not name. */
static BOOL process_of(const wchar_t *path, const wchar_t *name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return TRUE; /* nothing known: as if it ran, rather than replace a running program */
    PROCESSENTRY32W entry = {.dwSize = sizeof entry};
    BOOL found = FALSE;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, name) != 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        wchar_t image[MAX_PATH * 2];
        DWORD size = sizeof image / sizeof image[0];
        if (!process || !QueryFullProcessImageNameW(process, 0, image, &size) || _wcsicmp(image, path) == 0)
            found = TRUE;
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

static BOOL runs(const wchar_t *folder, const wchar_t *name)
{
    wchar_t path[MAX_PATH * 2];
    size_t length = wcslen(folder);
    const wchar_t *separator = length && (folder[length - 1] == L'\\' || folder[length - 1] == L'/') ? L"" : L"\\";
    wchar_t joined[MAX_PATH * 2];
    if (_snwprintf(joined, sizeof joined / sizeof joined[0], L"%ls%ls%ls", folder, separator, name) < 0)
        return TRUE;
    joined[sizeof joined / sizeof joined[0] - 1] = 0;
    /* The MSI gives "FOLDER\." (a backslash before a closing quote would escape it): the file's own name,
     * as Windows names a running program's file, to compare with. */
    DWORD full = GetFullPathNameW(joined, sizeof path / sizeof path[0], path, NULL);
    if (full == 0 || full >= sizeof path / sizeof path[0])
        return TRUE;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return FALSE;
    }
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FALSE;
    case ERROR_SHARING_VIOLATION:
        return TRUE;
    default:
        return process_of(path, name);
    }
}

static BOOL labwork_runs(const wchar_t *folder)
{
    return runs(folder, L"labwork.exe") || runs(folder, L"labwork-guard.exe");
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2 || argc > 3 || !argv[1][0] || (argc == 3 && wcscmp(argv[2], L"ask") != 0))
        return NO_FOLDER_GIVEN;
    while (labwork_runs(argv[1])) {
        /* Above labwork's window, which stays on top of every other. */
        if (argc == 2 || MessageBoxW(NULL, RUNNING_MESSAGE, TITLE,
                                     MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_TOPMOST | MB_SETFOREGROUND) != IDRETRY)
            return RUNNING;
    }
    return NOT_RUNNING;
}
