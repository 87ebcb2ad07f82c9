#!/bin/bash
# An installer of the Windows build under Wine, in a fresh prefix: the NSIS installer (SETUP.exe, with /S)
# or the MSI (SETUP.msi, with msiexec /i /qn) installs silently into Program Files, with the licences, the
# Start-menu entry and the uninstall entry; the installed labwork.exe is started on Xorg with the dummy
# driver, with none of the build's DLL folders on its path, so that it runs only with what the installer
# brought; then it is uninstalled silently (uninstall.exe /S, msiexec /x /qn), leaving no file, folder,
# shortcut or registry key of its own. The NSIS installer also refuses, with its status and nothing
# installed, where Windows says it is 7. The zip (SETUP.zip), which has no installer, is unpacked there
# and checked for the same files and the same start alone.
#
# usage: wine_installer_test.sh WINE_RUN SETUP.exe|SETUP.msi|SETUP.zip WINDOWPROBE.exe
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
title="Лабораторные работы, 11класс"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
windows_setup="Z:${setup//\//\\}"
case $setup in
    *.msi)
        kind=msi
        product=$(msiinfo export "$setup" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" {print $2}')
        [ -n "$product" ] || fail "the MSI has no product code"
        uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
        install() { run msiexec /i "$windows_setup" /qn; }
        uninstall() { run msiexec /x "$windows_setup" /qn; }
        # Wine's installer service puts the Start-menu folder of a per-machine package in the user's own
        # menu; Windows puts it in the menu of every user, as the NSIS installer does.
        user_shortcut="$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
        # The installer service's own folder, which every Windows has and a fresh prefix gets at its first
        # package; what the package leaves in it counts.
        mkdir -p "$drive/windows/Installer"
        listing >"$work/before.txt"
        ;;
    *.zip)
        kind=zip
        uninstall_key=""
        # The zip holds the one folder labwork.
        install() { unzip -q "$setup" -d "$drive/Program Files"; }
        uninstall() { rm -r "$installed"; }
        user_shortcut=""
        ;;
    *)
        kind=nsis
        uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\labwork'
        install() { run "$setup" /S; }
        uninstall() { run 'C:\Program Files\labwork\uninstall.exe' /S; }
        user_shortcut=""
        ;;
esac
echo "installer: $kind"
shortcut_made() { [ -f "$shortcut" ] || { [ -n "$user_shortcut" ] && [ -f "$user_shortcut" ]; }; }

if [ $kind = nsis ]; then
    # Windows 7 lacks what the program loads: the installer says so and installs nothing.
    run winecfg -v win7 >/dev/null 2>&1 || fail "could not make Wine say it is Windows 7"
    settle
    run "$setup" /S
    status=$?
    settle
    [ $status -ne 0 ] || fail "Windows 7: the installer ended with 0"
    [ -e "$installed" ] && fail "Windows 7: the installer installed the program"
    run winecfg -v win10 >/dev/null 2>&1 || fail "could not make Wine say it is Windows 10"
    settle
    listing >"$work/before.txt"
fi

install || fail "the installer failed"
settle
for f in labwork.exe labwork-guard.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    imageformats/qjpeg.dll styles/qwindowsvistastyle.dll LICENSE.txt licenses/README.txt licenses/qt6-base.txt \
    licenses/gcc-runtime.txt licenses/mingw-w64-winpthreads.txt licenses/giflib.txt licenses/LGPL-3.txt \
    licenses/GPL-3.txt; do
    [ -f "$installed/$f" ] || fail "not installed: Program Files/labwork/$f"
done
[ $kind = nsis ] && { [ -f "$installed/uninstall.exe" ] || fail "not installed: Program Files/labwork/uninstall.exe"; }
cmp -s "$installed/LICENSE.txt" "$here/../../LICENSE" || fail "LICENSE.txt is not the project's licence"
if [ $kind != zip ]; then
    shortcut_made || fail "no Start-menu entry «$title»"
    run reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 || fail "no uninstall entry in the registry"
fi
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

uninstall || fail "the uninstaller failed"
settle
[ -e "$installed" ] && fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
shortcut_made && fail "the Start-menu entry is left"
[ -n "$uninstall_key" ] && run reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 &&
    fail "the uninstall entry is left in the registry"
listing >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt"; then
    fail "the prefix differs after uninstalling: $(cat "$work/diff.txt")"
fi
stop_xorg

finish "installer"
