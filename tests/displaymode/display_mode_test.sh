#!/bin/bash
# The real program on a real X server whose display mode can change: Xorg with the dummy video driver.
# Checks with xrandr that the display is 1600 x 900 while labwork runs and comes back after the exit
# button, Esc and the termination signals (which then end the process by the same signal); that a display without a 1600 x 900 mode is left alone;
# and, under openbox and mutter, the outer frame and the actions the frame allows: the close box, no
# resizing and no maximising (mutter, honouring the window's Motif functions, no minimising either;
# openbox keeps its minimise button whatever a window asks).
#
# usage: display_mode_test.sh LABWORK_BINARY [SCREENSHOT.png]
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
screenshot=${2:-}
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# --- A display with 1920 x 1080, 1600 x 900 and 1280 x 1024, no window manager ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
expect_size 1920x1080 "before the start"

# This script starts labwork in the background, which ignores SIGINT for it as for any job of a shell
# without job control; labwork keeps that. The SIGINT case starts it as a terminal's shell does.
for how in exit-button escape SIGTERM SIGINT SIGHUP; do
    labwork_prefix=()
    [ "$how" = SIGINT ] && labwork_prefix=(env --default-signal=INT)
    start_labwork "$how" || { end_case; continue; }
    expect_size 1600x900 "$how: while running"
    if [ "$how" = exit-button ]; then
        read -r x y w h <<<"$(geometry_of "$window")"
        [ "$x $y $w $h" = "0 50 1600 800" ] || fail "no window manager: window at $x,$y size ${w}x$h, expected 1600x800 at 0,50"
    fi
    case $how in
        exit-button) click_exit_button ;;
        escape) press_escape ;;
        SIG*) kill -s "${how#SIG}" "$app_pid" ;;
    esac
    # Ended by a signal, the process ends by that signal once the display is back: 128 + its number.
    case $how in
        SIG*) expect_exit "$how" $((128 + $(kill -l "${how#SIG}"))) ;;
        *) expect_exit "$how" ;;
    esac
    expect_size 1920x1080 "$how: after the end"
    end_case
done

# A SIGINT ignored when labwork starts stays ignored: it runs on, the display at 1600 x 900.
labwork_prefix=()
if start_labwork "SIGINT ignored"; then
    kill -s INT "$app_pid"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "SIGINT ignored at the start ended labwork"
    expect_size 1600x900 "SIGINT ignored: after the SIGINT"
    click_exit_button
    expect_exit "SIGINT ignored"
    expect_size 1920x1080 "SIGINT ignored: after the end"
fi
end_case

# --- The same display under openbox: outer frame, stacking, and the close box ---
start_openbox
for how in close-box alt-f4; do
    start_labwork "openbox $how" || { end_case; continue; }
    expect_size 1600x900 "openbox $how: while running"
    wait_for 10 frame_is "0 50 1600 800" ||
        fail "openbox: outer frame is $(frame_geometry_of "$window"), expected 0 50 1600 800 (x y width height)"
    if [ "$how" = close-box ]; then
        xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "openbox: not kept above"
        hints=$(xprop -id "$window" WM_NORMAL_HINTS)
        minimum=$(sed -n 's/.*minimum size: //p' <<<"$hints")
        maximum=$(sed -n 's/.*maximum size: //p' <<<"$hints")
        [ -n "$minimum" ] && [ "$minimum" = "$maximum" ] || fail "openbox: resizable (minimum $minimum, maximum $maximum)"
        actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
        grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions" || fail "openbox allows no close: $actions"
        grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" && fail "openbox allows: $actions"
        take_screenshot "$screenshot"
    fi
    close_through_window_manager "$how"
    expect_exit "openbox $how"
    expect_size 1920x1080 "openbox $how: after the end"
    end_case
done
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null

# --- The same display under mutter as an X11 window manager: the frame allows closing and moving only ---
if ! command -v mutter >/dev/null; then
    unavailable "no mutter (Debian: mutter)"
fi
start_dbus_session || unavailable "no D-Bus session bus for mutter"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mutter --x11 >"$work/mutter.log" 2>&1 &
wm_pid=$!
wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { tail -20 "$work/mutter.log" >&2; unavailable "mutter does not start on Xorg"; }
# Mutter takes the compositing manager's selection once it has set up the screen; a switch made
# before that, while it still takes over from openbox, is undone by the monitor configuration it
# then applies.
compositing() {
    /usr/bin/python3 -c 'import sys
from Xlib import display
d = display.Display()
sys.exit(0 if d.get_selection_owner(d.intern_atom("_NET_WM_CM_S0")) else 1)'
}
wait_for 30 compositing || { tail -20 "$work/mutter.log" >&2; fail "mutter never became the compositing manager"; }
if start_labwork "mutter"; then
    expect_size 1600x900 "mutter: while running"
    # Allowed actions as mutter sets them once it manages the window.
    wait_for 10 sh -c "xprop -id $window _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE" ||
        fail "mutter: no close among the allowed actions: $(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE|RESIZE|FULLSCREEN)' <<<"$actions" && fail "mutter allows: $actions"
    wait_for 10 frame_is "0 50 1600 800" ||
        fail "mutter: outer frame is $(frame_geometry_of "$window"), expected 0 50 1600 800 (x y width height)"
    close_through_window_manager close-box
    expect_exit "mutter close-box"
    expect_size 1920x1080 "mutter: after the end"
fi
end_case
stop_xorg

# --- A display without a 1600 x 900 mode: nothing changes, the window is scaled down to it at y 192 ---
start_xorg "$xorg_dir/xorg-dummy-1280x1024.conf" || { fail "second Xorg does not start"; exit 1; }
expect_size 1280x1024 "1280x1024 only: before the start"
if start_labwork "1280x1024 only"; then
    sleep 0.5
    [ "$(current_size)" = 1280x1024 ] || fail "1280x1024 only: display changed to $(current_size)"
    read -r x y w h <<<"$(geometry_of "$window")"
    # 1600 x 800 at 0.8 device pixels a layout pixel, centred; no window manager frames it.
    [ "$x $y $w $h" = "0 192 1280 640" ] || fail "1280x1024 only: window at $x,$y size ${w}x$h, expected 1280x640 at 0,192"
    press_escape
    expect_exit "1280x1024 only"
    grep -q "^labwork:" "$app_err" && fail "1280x1024 only: labwork reported: $(cat "$app_err")"
    expect_size 1280x1024 "1280x1024 only: after the end"
fi
end_case
stop_xorg

finish "display mode"
