#!/bin/bash
# The Windows program, labwork.exe, under Wine on Xorg with the dummy video driver. Checks with xrandr that
# ChangeDisplaySettingsA puts the display at 1600 x 900 while labwork runs, and that the saved size comes
# back after the exit button, Esc, the taskbar entry's "Close window", the end of the session (WM_ENDSESSION), a SIGKILL of the program's
# Unix process and a TerminateProcess of it (the guardian's work); under openbox after Alt+F4 and the close box. Windows itself (asked by
# windowprobe.exe) must see the window's outer rectangle at (0, 50), 1600 x 800, at 96 and at 144 dots per
# inch alike, and the taskbar entry titled after the program's file, "labwork"; UI Automation must reach the
# program's own provider (Qt's) for the window.
#
# usage: wine_display_mode_test.sh LAUNCHER WINDOWPROBE.exe [SCREENSHOT.png]
#   LAUNCHER starts labwork.exe under Wine (LABWORK_WINEPREFIX names the prefix, LABWORK_EXE another program)
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

labwork=$1
probe=$2
screenshot=${3:-}
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

wine_prefix="$work/wineprefix"
# shellcheck source=winetestlib.sh
source "$here/winetestlib.sh"
export LABWORK_WINEPREFIX=$wine_prefix

ask_windows() { LABWORK_EXE=$probe "$labwork" "$@" 2>/dev/null | tr -d '\r'; }
outer_rect_is() { [ "$(ask_windows rect)" = "$1" ]; }
expect_outer_rect() {
    wait_for 10 outer_rect_is "0 50 1600 800" ||
        fail "$1: Windows sees the outer rectangle at $(ask_windows rect), expected 0 50 1600 800 (x y width height)"
}
# The Unix process of labwork.exe itself (Wine's launcher is another one).
program_pid() { xdotool getwindowpid "$window"; }

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
LABWORK_EXE=--make-prefix "$labwork" || { fail "Wine does not start"; exit 1; }
expect_size 1920x1080 "before the start"

# --- No window manager ---
for how in exit-button escape taskbar-close endsession kill terminate; do
    wait_for 15 no_window || fail "$how: a labwork window is still there before the start"
    start_labwork "$how" || { end_case; continue; }
    expect_size 1600x900 "$how: while running"
    if [ "$how" = exit-button ]; then
        expect_outer_rect "$how"
        # The taskbar entry is labwork.exe's name, as the program's application window carries it.
        title=$(ask_windows taskbar)
        [ "$title" = labwork ] || fail "$how: the taskbar entry is titled \"$title\", expected \"labwork\""
        # A screen reader (Narrator, NVDA) learns of the window through UI Automation, from the program's own
        # provider: Qt's, with the window's caption and object name. (Wine 8's client cannot yet walk down to
        # the controls from another process; accessibility_tests check those through Qt's interfaces.)
        automation=$(timeout 30 env LABWORK_EXE="$probe" "$labwork" uia 2>/dev/null | tr -d '\r')
        for line in "name Лабораторные работы, 11класс" "controltype 50032" "framework Qt" "automationid mainForm"; do
            grep -qxF "$line" <<<"$automation" ||
                fail "$how: UI Automation does not say \"$line\" of the window: $(tr '\n' '|' <<<"$automation")"
        done
    fi
    status=0
    case $how in
        exit-button) click_exit_button ;;
        escape) press_escape ;;
        taskbar-close) ask_windows closeentry || fail "taskbar-close: windowprobe could not close the entry" ;;
        endsession)
            # After WM_ENDSESSION Windows may end the process at any moment: the size is back already.
            ask_windows endsession
            [ "$(current_size)" = 1920x1080 ] || fail "endsession: display is $(current_size) once the message returned"
            press_escape
            ;;
        kill)
            pid=$(program_pid)
            if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'labwork\.exe'; then
                kill -KILL "$pid"
            else
                fail "kill: the window names no labwork.exe process (${pid:-none})"
            fi
            status=
            ;;
        terminate)
            ask_windows terminate || fail "terminate: windowprobe could not end the process"
            status=
            ;;
    esac
    if [ -n "$status" ]; then
        expect_exit "$how"
    else
        # Killed: its exit status is whatever Wine makes of that; the guardian gives the size back.
        if wait_for 15 sh -c "! kill -0 $app_pid"; then
            wait "$app_pid" 2>/dev/null
            app_pid=""
        else
            fail "$how: Wine's launcher still runs"
        fi
    fi
    expect_size 1920x1080 "$how: after the end"
    end_case
done

# --- At 144 dots per inch the window keeps its size in device pixels ---
WINEPREFIX=$LABWORK_WINEPREFIX wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1 || fail "could not set 144 dpi"
wait_for 15 no_window
if start_labwork "144 dpi"; then
    expect_size 1600x900 "144 dpi: while running"
    expect_outer_rect "144 dpi"
    # The exit button is where the client area's device pixels put it only if nothing was scaled.
    click_exit_button
    expect_exit "144 dpi"
    expect_size 1920x1080 "144 dpi: after the end"
fi
end_case
WINEPREFIX=$LABWORK_WINEPREFIX wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
    >/dev/null 2>&1

# --- Under openbox: Alt+F4 and the close box ---
start_openbox
for how in close-box alt-f4; do
    wait_for 15 no_window || fail "openbox $how: a labwork window is still there before the start"
    start_labwork "openbox $how" || { end_case; continue; }
    expect_size 1600x900 "openbox $how: while running"
    expect_outer_rect "openbox $how"
    echo "openbox $how: X frame $(frame_geometry_of "$window") (x y width height; openbox's own frame)"
    [ "$how" = close-box ] && take_screenshot "$screenshot"
    close_through_window_manager "$how"
    expect_exit "openbox $how"
    expect_size 1920x1080 "openbox $how: after the end"
    end_case
done
stop_xorg

finish "Windows display mode"
