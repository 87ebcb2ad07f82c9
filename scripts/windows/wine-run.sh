#!/bin/bash
# Runs a Windows program of the cross build under Wine: CTest's emulator for the test programs, and the X tests'
# way to start labwork.exe.
#
# usage: wine-run.sh WINEPREFIX DLL_FOLDERS PROGRAM.exe [ARGUMENTS...]
#        wine-run.sh WINEPREFIX DLL_FOLDERS --make-prefix      (only makes the prefix)
#        wine-run.sh WINEPREFIX DLL_FOLDERS --restore-version  (says again the Windows the prefix was made for,
#                                                              after a test made it say another)
#   WINEPREFIX   the Wine prefix to use; made on first use (one maker at a time, the others wait)
#   DLL_FOLDERS  ':'-separated Unix folders with the DLLs the program needs (Qt, the MinGW runtime)
#   LABWORK_WINE_SYSTEM (environment) the Windows the prefix is, when this run makes it:
#     win7_32    32-bit Windows 7 SP1 (WINEARCH=win32: 6.1, build 7601, "Service Pack 1"); 32-bit programs only
#     win10_64   64-bit Windows 10 22H2 (10.0, build 19045), where a 32-bit program runs under
#                WoW64 beside the 64-bit ones (the default)
#   A prefix made for one system and asked for as another is a failure, not a quiet run on the wrong Windows.
#
# Wine gives a Windows program none of the QT_* variables but imports WINEQT_* as QT_*, so every QT_* is passed
# on that way; QT_QPA_FONTDIR becomes a Windows path. A prefix that cannot be made is a failure.
set -euo pipefail
prefix=$1 dll_folders=$2
shift 2

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
system=${LABWORK_WINE_SYSTEM:-win10_64}
ready="$prefix/.labwork-ready"

case $system in
    win7_32) arch=win32 version=6.1.7601 ;;
    win10_64) arch=win64 version=10.0.19045 ;;
    *) echo "wine-run: LABWORK_WINE_SYSTEM is \"$system\"; it can be win7_32 or win10_64" >&2; exit 2 ;;
esac
failed() { cat "$prefix.log" >&2; echo "wine-run: $prefix ($system): $1" >&2; exit 1; }
in_log() { "$@" >>"$prefix.log" 2>&1; }

# Makes Wine say it is the system's Windows, in both registry views a 64-bit prefix has. Wine's own table
# knows Windows 10 only as build 18362 (1903), which no school keeps: the build goes into the registry, which
# Wine reads when its table is not pinned.
say_version() {
    local view
    case $system in
        win7_32)
            in_log wine winecfg -v win7 || failed "winecfg -v win7 failed" ;;
        win10_64)
            in_log wine winecfg -v win10 || failed "winecfg -v win10 failed"
            for view in 64 32; do
                for value in CurrentBuild CurrentBuildNumber; do
                    in_log wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v "$value" \
                        /t REG_SZ /d "${version##*.}" /f "/reg:$view" || failed "wine reg failed"
                done
            done ;;
    esac
    wineserver --wait
    # What a program asks (GetVersionEx, through cmd's "ver"), so that a Wine that reads its version elsewhere
    # cannot leave the prefix saying another Windows.
    local said
    said=$(wine cmd /c ver 2>>"$prefix.log" | tr -d '\r' | grep -o '[0-9][0-9.]*' | head -n1) || true
    [ "$said" = "$version" ] || failed "Wine says Windows $said, expected $version"
}

make_prefix() {
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    if [ ! -f "$ready" ]; then
        : >"$prefix.log"
        WINEARCH=$arch in_log wineboot --init || failed "wineboot failed"
        # A fresh prefix has no Arial; Liberation Sans has Arial's metrics. The font replacements are what
        # Wine's GDI looks at when a program asks for a face by name.
        in_log wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f ||
            failed "wine reg failed"
        say_version
        echo "$system" >"$ready"
    fi
    flock -u 9
    exec 9>&-
}
[ -f "$ready" ] || make_prefix
made_for=$(cat "$ready")
# (A prefix of before the systems were named is one of 64-bit Windows, as Wine makes it by default.)
[ "${made_for:-win10_64}" = "$system" ] ||
    { echo "wine-run: $prefix was made for $made_for, not for $system" >&2; exit 1; }
case ${1:-} in
    --make-prefix) exit 0 ;;
    --restore-version) say_version; exit 0 ;;
esac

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
