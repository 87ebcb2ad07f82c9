#!/bin/bash
# Runs a Windows program of the cross build under Wine: CTest's emulator for the test programs, and the X tests'
# way to start labwork.exe.
#
# usage: wine-run.sh WINEPREFIX DLL_FOLDERS PROGRAM.exe [ARGUMENTS...]
#        wine-run.sh WINEPREFIX DLL_FOLDERS --make-prefix   (only makes the prefix)
#   WINEPREFIX   the Wine prefix to use; made on first use (one maker at a time, the others wait)
#   DLL_FOLDERS  ':'-separated Unix folders with the DLLs the program needs (Qt, the MinGW runtime)
#
# Wine gives a Windows program none of the QT_* variables but imports WINEQT_* as QT_*, so every QT_* is passed
# on that way; QT_QPA_FONTDIR becomes a Windows path. A prefix that cannot be made is a failure.
set -euo pipefail
prefix=$1 dll_folders=$2
shift 2

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

make_prefix() {
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    if [ ! -f "$prefix/.labwork-ready" ]; then
        wineboot --init >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; echo "wine-run: wineboot failed" >&2; exit 1; }
        # A fresh prefix has no Arial; Liberation Sans has Arial's metrics. The font replacements are what
        # Wine's GDI looks at when a program asks for a face by name.
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f \
            >>"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; echo "wine-run: wine reg failed" >&2; exit 1; }
        wineserver --wait
        touch "$prefix/.labwork-ready"
    fi
    flock -u 9
    exec 9>&-
}
[ -f "$prefix/.labwork-ready" ] || make_prefix
[ "${1:-}" = --make-prefix ] && exit 0

windows_path=""
IFS=: read -ra folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    windows_path="${windows_path:+$windows_path;}Z:${folder//\//\\}"
done
export WINEPATH="$windows_path${WINEPATH:+;$WINEPATH}"

while IFS='=' read -r name _; do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
if [ -n "${QT_QPA_FONTDIR:-}" ]; then
    export WINEQT_QPA_FONTDIR="Z:${QT_QPA_FONTDIR//\//\\}"
fi

exec wine "$@"
