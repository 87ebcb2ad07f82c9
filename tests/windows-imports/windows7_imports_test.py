#!/usr/bin/python3
"""Every program and DLL of the Windows package runs on 32-bit Windows 7 SP1: each is an i386 file, imports
none of the calls Windows 8 and 10 added that Qt 6 and its windows platform used, and nothing beyond the
committed list of imports checked against Windows 7 SP1 (windows7-sp1-imports.txt).

usage: windows7_imports_test.py OBJDUMP ALLOWED_LIST FOLDER...
Every .exe and .dll below each FOLDER is read; a folder with none fails."""
import os
import sys

import peimports

# DLL!function (or DLL alone) that Windows 7 SP1 has not got, each with the Windows that brought it.
NEWER_THAN_WINDOWS_7 = {
    'kernel32.dll!WaitOnAddress': 'Windows 8',
    'kernel32.dll!WakeByAddressSingle': 'Windows 8',
    'kernel32.dll!WakeByAddressAll': 'Windows 8',
    'api-ms-win-core-synch-l1-2-0.dll': 'Windows 8 (WaitOnAddress and its kin)',
    'kernel32.dll!GetSystemTimePreciseAsFileTime': 'Windows 8',
    'kernel32.dll!CreateFile2': 'Windows 8',
    'kernel32.dll!SetThreadDescription': 'Windows 10 1607',
    'user32.dll!SetCoalescableTimer': 'Windows 8',
    'user32.dll!SystemParametersInfoForDpi': 'Windows 10 1607',
    'user32.dll!GetDpiForWindow': 'Windows 10 1607',
    'user32.dll!GetDpiForSystem': 'Windows 10 1607',
    'user32.dll!AdjustWindowRectExForDpi': 'Windows 10 1607',
    'user32.dll!GetSystemMetricsForDpi': 'Windows 10 1607',
    'user32.dll!EnableNonClientDpiScaling': 'Windows 10 1607',
    'user32.dll!SetProcessDpiAwarenessContext': 'Windows 10 1703',
    'user32.dll!SetThreadDpiAwarenessContext': 'Windows 10 1607',
    'user32.dll!GetWindowDpiAwarenessContext': 'Windows 10 1607',
    'user32.dll!GetAwarenessFromDpiAwarenessContext': 'Windows 10 1607',
    'user32.dll!AreDpiAwarenessContextsEqual': 'Windows 10 1607',
    'user32.dll!EnableMouseInPointer': 'Windows 8',
    'user32.dll!GetPointerType': 'Windows 8',
    'user32.dll!GetPointerInfo': 'Windows 8',
    'user32.dll!GetPointerTouchInfo': 'Windows 8',
    'user32.dll!GetPointerFrameInfo': 'Windows 8',
    'user32.dll!GetPointerFrameTouchInfo': 'Windows 8',
    'user32.dll!GetPointerPenInfo': 'Windows 8',
    'user32.dll!GetPointerPenInfoHistory': 'Windows 8',
    'user32.dll!GetPointerDeviceRects': 'Windows 8',
    'user32.dll!SkipPointerFrameMessages': 'Windows 8',
    'shcore.dll': 'Windows 8.1 (GetDpiForMonitor, SetProcessDpiAwareness)',
}


def problems(objdump, allowed, path):
    machine, imports = peimports.read(objdump, path)
    found = []
    if machine != 'pei-i386':
        found.append(f'is {machine or "no PE file"}, not a 32-bit (pei-i386) program')
    for dll, function in imports:
        name = f'{dll}!{function}'
        newer = NEWER_THAN_WINDOWS_7.get(name) or NEWER_THAN_WINDOWS_7.get(dll)
        if newer:
            found.append(f'imports {name}, which came with {newer}')
        elif name not in allowed:
            found.append(f'imports {name}, which windows7-sp1-imports.txt does not list as checked')
    return found


def main():
    objdump, allowed_list, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(allowed_list, encoding='utf-8') as f:
        allowed = {line.strip() for line in f if line.strip() and not line.startswith('#')}
    files = []
    for folder in folders:
        for root, _, names in os.walk(folder):
            files += [os.path.join(root, n) for n in names if n.lower().endswith(('.exe', '.dll'))]
        if not any(f.startswith(os.path.join(folder, '')) for f in files):
            print(f'{folder}: no program or DLL to check')
            return 1
    failures = 0
    for path in sorted(files):
        for problem in problems(objdump, allowed, path):
            print(f'{os.path.relpath(path)}: {problem}')
            failures += 1
    print(f'{len(files)} files checked, {failures} problems')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
