#!/bin/bash
# An installer of the Windows build under Wine, in a fresh prefix: the NSIS installer (SETUP.exe, with /S)
# or the MSI (SETUP.msi, with msiexec /i /qn) installs silently into Program Files, with the licences, the
# Start-menu entry and the uninstall entry; the installed labwork.exe is started on Xorg with the dummy
# driver, with none of the build's DLL folders on its path, so that it runs only with what the installer
# brought; then it is uninstalled silently (uninstall.exe /S, msiexec /x /qn), leaving no file, folder,
# shortcut or registry key of its own. What the package is for (scripts/windows/target.sh: 32- or
# 64-bit, Windows 7 SP1 or 10) sets its folder (a 32-bit one goes into the 32-bit Program Files of a
# 64-bit Windows) and the Windows versions both installers must refuse, each a row below: with their
# status, their Russian message (shown when run by hand, a box with the title as its caption) and nothing
# installed. While the installed labwork runs, both installers and all the uninstallers refuse and leave
# every file and entry as it was. An older MSI (1.0.0, as every MSI before the project's version was given
# them) is replaced by the build's, which a newer one replaces in turn, leaving one entry each time; the
# build's MSI then refuses to go over the newer one. The zip (SETUP.zip), which has no installer, is
# unpacked there and checked for the same files and the same start alone.
#
# usage: wine_installer_test.sh WINE_RUN SETUP.exe|SETUP.msi|SETUP.zip WINDOWPROBE.exe [WINDOWS]
#   WINDOWS  the Windows the prefix reports while the program is installed and run (winecfg -v: win7,
#            win10, ...); by default the oldest the package is for
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

wine_run=$1
setup=$2
probe=$3
windows=${4:-}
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
# The version the build gave its installers.
version=$(cat "$(dirname "$setup")/../labwork-version.txt") || { fail "no version beside the build"; exit 1; }
# Everything in the prefix but the temporary folders, where the uninstaller runs from a copy of itself.
listing() { (cd "$drive" && find . -path '*/Temp' -prune -o -print | sort); }
listing >"$work/before.txt"

title="Лабораторные работы, 11класс"
read -r arch minimum <<<"$("$here/../../scripts/windows/target.sh" "$(dirname "$setup")/labwork")" ||
    { fail "what the package is for is unknown"; exit 1; }
# A 32-bit program's Program Files on a 64-bit Windows is the 32-bit one.
program_files="Program Files"
[ $arch = x86 ] && [ -d "$drive/Program Files (x86)" ] && program_files="Program Files (x86)"
installed="$drive/$program_files/labwork"
windows_installed="C:\\$program_files\\labwork"
# The versions of Windows the installers refuse (winecfg's names), and the one they install on.
case $minimum in
    7) refused_windows="vista" ;;
    10) refused_windows="vista win7 win81" ;;
esac
windows_given=$windows
[ -n "$windows" ] || windows=${LABWORK_WINE_SYSTEM:-win10_64}
echo "package: $arch, Windows $minimum or later; installed and started on $windows"
# The uninstall entries: a 32-bit installer's are in the registry's 32-bit view, which a 32-bit Windows
# has alone; the list of programs reads both.
has_key() { run reg query "$1" /reg:64 >/dev/null 2>&1 || run reg query "$1" /reg:32 >/dev/null 2>&1; }
key_values() {
    run reg query "$1" /s /reg:64 2>/dev/null | tr -d '\r' | grep . ||
        run reg query "$1" /s /reg:32 2>/dev/null | tr -d '\r'
}
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
windows_setup="Z:${setup//\//\\}"
case $setup in
    *.msi)
        kind=msi
        property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name {print $2}'; }
        product=$(property "$setup" ProductCode)
        [ -n "$product" ] || fail "the MSI has no product code"
        [ "$(property "$setup" ProductVersion)" = "$version" ] ||
            fail "the MSI's version is $(property "$setup" ProductVersion), the project's $version"
        product_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }
        uninstall_key=$(product_key "$product")
        install() { run msiexec /i "$windows_setup" /qn; }
        # The product installed last: the newer MSI's, after the upgrade cases.
        installed_product=$product
        uninstall() { run msiexec /x "$installed_product" /qn; }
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
        install() { unzip -q "$setup" -d "$drive/$program_files"; }
        uninstall() { rm -r "$installed"; }
        user_shortcut=""
        ;;
    *)
        kind=nsis
        uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\labwork'
        install() { run "$setup" /S; }
        uninstall() { run "$windows_installed\\uninstall.exe" /S; }
        user_shortcut=""
        ;;
esac
echo "installer: $kind"
shortcut_made() { [ -f "$shortcut" ] || { [ -n "$user_shortcut" ] && [ -f "$user_shortcut" ]; }; }

# A window of the installer (labwork is not running): the NSIS box and the MSI's own windows have the
# title as their caption, Wine's box for Windows Installer's messages a caption of its own.
installer_window() { xdotool search --onlyvisible --name . 2>/dev/null | tail -n1; }
# Runs an installer by hand: answers every window it shows with Enter (a refusal's box, then the MSI's
# window saying it stopped; the MSI's welcome, licence and last window) and gives its status, and in
# `answered` how many windows it answered; fails (99) when it ends without showing one.
answered=0
answered_by_hand() {
    local pid shown=0 id
    run "$@" &
    pid=$!
    while kill -0 $pid 2>/dev/null; do
        id=$(installer_window)
        if [ -n "$id" ]; then
            shown=$((shown + 1))
            xdotool windowfocus --sync "$id" key Return 2>/dev/null
            wait_for 20 sh -c "[ \"\$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n1)\" != $id ]"
        fi
        sleep 0.5
    done
    wait $pid
    local status=$?
    answered=$shown
    [ $shown -gt 0 ] || return 99
    return $status
}
case $kind in
    nsis) by_hand() { answered_by_hand "$setup"; } ;;
    msi) by_hand() { answered_by_hand msiexec /i "$windows_setup"; } ;;
esac
# The text the MSI refuses with, as it must read for what the package is for.
case $arch/$minimum in
    x86/7) needs="Windows 7 с пакетом обновления 1 (SP1) или более новой" ;;
    x64/7) needs="64-разрядной Windows 7 с пакетом обновления 1 (SP1) или более новой" ;;
    x64/10) needs="64-разрядной Windows 10 или 11" ;;
    *) fail "no message known for a package for $arch, Windows $minimum" ;;
esac
wrong_windows_message="Программа «$title» работает только в $needs. На этот компьютер её установить нельзя."

if [ $kind != zip ]; then
    if [ $kind = msi ]; then
        msiinfo export "$setup" LaunchCondition | tr -d '\r' | cut -f2 | grep -qxF "$wrong_windows_message" ||
            fail "the MSI's launch condition does not say: $wrong_windows_message"
    fi
    # Each Windows older than the package needs: the installer says so and installs nothing, silently
    # with its status (NSIS 3, Windows Installer's 1603, of which Wine passes on the low byte, 67) and by
    # hand with its box.
    for old in $refused_windows; do
        run winecfg -v "$old" >/dev/null 2>&1 || fail "could not make Wine say it is $old"
        settle
        install
        status=$?
        settle
        expected=$([ $kind = nsis ] && echo 3 || echo 67)
        [ $status -eq "$expected" ] || fail "$old: the installer ended with $status, not $expected"
        by_hand
        status=$?
        settle
        [ $status -ne 99 ] || fail "$old: run by hand, the installer showed no window"
        [ $status -ne 0 ] || fail "$old: run by hand, the installer ended with 0"
        [ -e "$installed" ] && fail "$old: the installer installed the program"
        listing >"$work/after-refusal.txt"
        diff -q "$work/before.txt" "$work/after-refusal.txt" >/dev/null ||
            fail "$old: the prefix differs after the refusal: $(diff "$work/before.txt" "$work/after-refusal.txt")"
        echo "refused on $old: status $expected silently, a window by hand"
    done
fi
# Back to the Windows the prefix was made for, or to the one the test was given.
if [ -n "$windows_given" ]; then
    run winecfg -v "$windows" >/dev/null 2>&1 || fail "could not make Wine say it is $windows"
else
    run --restore-version >/dev/null 2>&1 || fail "could not make Wine say again it is ${LABWORK_WINE_SYSTEM:-win10_64}"
fi
settle
listing >"$work/before.txt"

if [ $kind = msi ]; then
    # The MSIs of other versions, of the same files.
    major=${version%%.*}
    older="$work/labwork-1.0.0.msi" newer="$work/labwork-$((major + 1)).0.0.msi"
    check="$(dirname "$setup")/running-check.exe"
    "$here/../../scripts/windows/msi.sh" "$(dirname "$setup")/labwork" 1.0.0 "$older" "$check" >/dev/null ||
        fail "no MSI of 1.0.0"
    "$here/../../scripts/windows/msi.sh" "$(dirname "$setup")/labwork" "$((major + 1)).0.0" "$newer" "$check" \
        >/dev/null ||
        fail "no MSI of $((major + 1)).0.0"
    older_product=$(property "$older" ProductCode) newer_product=$(property "$newer" ProductCode)
    # The entries in the list of programs of these three products.
    entries() {
        local code
        for code in "$older_product" "$product" "$newer_product"; do
            has_key "$(product_key "$code")" && echo "$code"
        done
    }
    run msiexec /i "Z:${older//\//\\}" /qn || fail "the MSI of 1.0.0 failed"
    settle
    [ "$(entries)" = "$older_product" ] || fail "after 1.0.0 the entries are: $(entries | tr '\n' ' ')"
fi

if [ $kind = msi ]; then
    # By hand, as a teacher double-clicks it: its windows, Enter on each (the progress window has nothing
    # to press), and it installs over 1.0.0 as /qn does.
    answered_by_hand msiexec /i "$windows_setup"
    status=$?
    [ $status -eq 0 ] || fail "by hand, the MSI ended with $status"
    [ $answered -ge 3 ] || fail "by hand, the MSI showed $answered windows, not its welcome, licence and end"
    echo "by hand: the MSI installed, $answered windows answered"
else
    install || fail "the installer failed"
fi
settle
if [ $kind = msi ]; then
    [ "$(entries)" = "$product" ] || fail "after 1.0.0 and $version the entries are: $(entries | tr '\n' ' ')"
fi
# Qt and the compiler's runtime are linked into the two programs: no DLL beside them.
for f in labwork.exe labwork-guard.exe LICENSE.txt licenses/README.txt licenses/qt5-base.txt \
    licenses/gcc-runtime.txt licenses/mingw-w64-winpthreads.txt licenses/giflib.txt licenses/LGPL-3.txt \
    licenses/GPL-3.txt; do
    [ -f "$installed/$f" ] || fail "not installed: $program_files/labwork/$f"
done
[ $kind = nsis ] && { [ -f "$installed/uninstall.exe" ] || fail "not installed: $program_files/labwork/uninstall.exe"; }
cmp -s "$installed/LICENSE.txt" "$here/../../LICENSE" || fail "LICENSE.txt is not the project's licence"
if [ $kind != zip ]; then
    shortcut_made || fail "no Start-menu entry «$title»"
    has_key "$uninstall_key" || fail "no uninstall entry in the registry"
fi
echo "installed: $(cd "$installed" && find . -type f | wc -l) files, $(du -sk "$installed" | cut -f1) KiB"

# The installed program, with its own DLLs only.
cat >"$work/installed-labwork.sh" <<LAUNCHER
#!/bin/sh
exec "$wine_run" "$wine_prefix" "" '$windows_installed\\labwork.exe'
LAUNCHER
chmod +x "$work/installed-labwork.sh"
labwork="$work/installed-labwork.sh"
# What an installer may not change while labwork runs: every file with its contents and the entries.
state() {
    listing
    (cd "$installed" && find . -type f -exec md5sum {} + | sort -k2)
    [ -z "$uninstall_key" ] || key_values "$uninstall_key"
}
# Runs an installer or uninstaller with labwork running: it must end with a status other than 0
# (unless told "any", for NSIS's uninstaller, whose first process hands over to a copy of itself and
# ends with 0) and change nothing.
# (Wine's server cannot be waited for here, as labwork runs: the programs Windows lists must come back to
# what they were, the copy an uninstaller hands over to having ended.)
image_names() { run "$probe" processes 2>/dev/null | tr -d '\r' | awk '{print tolower($1)}' | grep -v windowprobe | sort; }
same_programs() { [ "$(image_names)" = "$(cat "$work/programs.txt")" ]; }
refuses_while_running() {
    local what=$1 expected=$2 status
    shift 2
    state >"$work/running-before.txt"
    image_names >"$work/programs.txt"
    run "$@"
    status=$?
    wait_for 60 same_programs || fail "while labwork runs: what $what started still runs: $(image_names | tr '\n' ' ')"
    echo "while labwork runs: $what ended with $status"
    [ "$expected" = any ] || [ $status -ne 0 ] || fail "while labwork runs: $what ended with 0"
    state >"$work/running-after.txt"
    diff -q "$work/running-before.txt" "$work/running-after.txt" >/dev/null ||
        fail "while labwork runs: $what changed: $(diff "$work/running-before.txt" "$work/running-after.txt")"
}
if start_labwork "installed"; then
    expect_size 1600x900 "installed: while running"
    rect=$(run "$probe" rect 2>/dev/null | tr -d '\r')
    [ "$rect" = "0 50 1600 800" ] || fail "installed: outer rectangle $rect, expected 0 50 1600 800"
    if [ $kind = nsis ]; then
        refuses_while_running "the installer" nonzero "$setup" /S
        refuses_while_running "uninstall.exe" nonzero "$windows_installed\\uninstall.exe" /S
        refuses_while_running "uninstall-helper.exe" any "$windows_installed\\uninstall-helper.exe" /S
        window_id >/dev/null || fail "while labwork runs: its window is gone"
    fi
    if [ $kind = msi ]; then
        refuses_while_running "msiexec /x" nonzero msiexec /x "$installed_product" /qn
        refuses_while_running "the newer MSI" nonzero msiexec /i "Z:${newer//\//\\}" /qn
        refuses_while_running "the same MSI again" nonzero msiexec /i "$windows_setup" /qn REINSTALL=ALL
        window_id >/dev/null || fail "while labwork runs: its window is gone"
    fi
    press_escape
    expect_exit "installed"
    expect_size 1920x1080 "installed: after the end"
fi
end_case
settle

if [ $kind = msi ]; then
    # Under /qn no window at all, while it installs.
    run msiexec /i "Z:${newer//\//\\}" /qn &
    pid=$!
    seen=""
    while kill -0 $pid 2>/dev/null; do
        [ -n "$seen" ] || seen=$(installer_window)
        sleep 0.2
    done
    wait $pid || fail "the newer MSI failed"
    [ -z "$seen" ] || fail "under /qn the newer MSI showed a window: $(xdotool getwindowname "$seen" 2>&1)"
    settle
    [ "$(entries)" = "$newer_product" ] || fail "after the newer MSI the entries are: $(entries | tr '\n' ' ')"
    installed_product=$newer_product
    uninstall_key=$(product_key "$newer_product")
    # The build's own MSI may not go over a newer one.
    state >"$work/newer.txt"
    install && fail "$version went over $((major + 1)).0.0"
    settle
    state >"$work/newer-after.txt"
    diff -q "$work/newer.txt" "$work/newer-after.txt" >/dev/null ||
        fail "$version over $((major + 1)).0.0 changed: $(diff "$work/newer.txt" "$work/newer-after.txt")"
fi
if [ $kind = nsis ]; then
    key_values "$uninstall_key" | grep -q "DisplayVersion *REG_SZ *$version\$" ||
        fail "the uninstall entry does not give the version $version"
fi

uninstall || fail "the uninstaller failed"
settle
[ -e "$installed" ] && fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
shortcut_made && fail "the Start-menu entry is left"
[ -n "$uninstall_key" ] && has_key "$uninstall_key" &&
    fail "the uninstall entry is left in the registry"
[ $kind = msi ] && [ -n "$(entries)" ] && fail "entries left after uninstalling: $(entries | tr '\n' ' ')"
listing >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt"; then
    fail "the prefix differs after uninstalling: $(cat "$work/diff.txt")"
fi
stop_xorg

finish "installer"
