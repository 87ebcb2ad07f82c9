#!/bin/bash
# The installer of the Windows build under Wine, in a fresh prefix: installed silently (/S) into Program
# Files with its Start-menu entry and uninstall entry; the installed labwork.exe started on Xorg with the
# dummy driver, with none of the build's DLL folders on its path, so that it runs only with what the
# installer brought; then uninstalled silently, leaving no file, folder, shortcut or registry key of its own.
#
# usage: wine_installer_test.sh WINE_RUN SETUP.exe WINDOWPROBE.exe
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

wine_run=$1
setup=$2
probe=$3
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

wine_prefix="$work/wineprefix"
# shellcheck source=winetestlib.sh
source "$here/winetestlib.sh"
run() { "$wine_run" "$wine_prefix" "" "$@"; }

[ -f "$setup" ] || { echo "FAIL: no installer at $setup (make windows makes it)" >&2; exit 1; }
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
run --make-prefix || { fail "Wine does not start"; exit 1; }
settle

drive="$wine_prefix/drive_c"
# Everything in the prefix but the temporary folders, where the uninstaller runs from a copy of itself.
listing() { (cd "$drive" && find . -path '*/Temp' -prune -o -print | sort); }
listing >"$work/before.txt"

installed="$drive/Program Files/labwork"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Лабораторные работы, 11класс.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\labwork'

run "$setup" /S || fail "the installer failed"
settle
for f in labwork.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    imageformats/qjpeg.dll styles/qwindowsvistastyle.dll; do
    [ -f "$installed/$f" ] || fail "not installed: Program Files/labwork/$f"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
run reg query "$uninstall_key" /v UninstallString /reg:64 >/dev/null 2>&1 || fail "no uninstall entry in the registry"
echo "installed: $(cd "$installed" && find . -type f | wc -l) files, $(du -sk "$installed" | cut -f1) KiB"

# The installed program, with its own DLLs only.
cat >"$work/installed-labwork.sh" <<LAUNCHER
#!/bin/sh
exec "$wine_run" "$wine_prefix" "" 'C:\\Program Files\\labwork\\labwork.exe'
LAUNCHER
chmod +x "$work/installed-labwork.sh"
labwork="$work/installed-labwork.sh"
if start_labwork "installed"; then
    expect_size 1600x900 "installed: while running"
    rect=$(run "$probe" rect 2>/dev/null | tr -d '\r')
    [ "$rect" = "0 50 1600 800" ] || fail "installed: outer rectangle $rect, expected 0 50 1600 800"
    press_escape
    expect_exit "installed"
    expect_size 1920x1080 "installed: after the end"
fi
end_case
settle

run 'C:\Program Files\labwork\uninstall.exe' /S || fail "the uninstaller failed"
settle
[ -e "$installed" ] && fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
[ -e "$shortcut" ] && fail "the Start-menu entry is left"
run reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry is left in the registry"
listing >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt"; then
    fail "the prefix differs after uninstalling: $(cat "$work/diff.txt")"
fi
stop_xorg

finish "installer"
