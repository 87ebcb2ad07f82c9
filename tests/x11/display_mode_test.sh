#!/bin/bash
# The real program on a real X server whose display mode can change: Xorg with the dummy video driver.
# Checks with xrandr that the display is 1600 x 900 while labwork runs and comes back after the exit
# button, Esc and the termination signals; that a display without a 1600 x 900 mode is left alone;
# and, under openbox, the outer frame and the close box.
#
# usage: display_mode_test.sh LABWORK_BINARY [SCREENSHOT.png]
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all.
set -uo pipefail

labwork=$1
screenshot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
skip=77

xorg_pid=""
wm_pid=""
app_pid=""
display=""
failures=0

cleanup() {
    for pid in $app_pid $wm_pid $xorg_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    app_pid="" wm_pid="" xorg_pid=""
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}

current_size() {
    xrandr --current 2>/dev/null | sed -n 's/^Screen 0:.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'
}

size_is() { [ "$(current_size)" = "$1" ]; }

expect_size() {
    local wanted=$1 what=$2
    wait_for 10 size_is "$wanted" || fail "$what: display is $(current_size), expected $wanted"
}

# Xorg refuses a -config outside its own directories unless run by root.
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then run_as_root=(sudo -n); else
        echo "SKIP: starting Xorg with a configuration of our own needs root or password-less sudo"
        exit $skip
    fi
fi
command -v Xorg >/dev/null || { echo "SKIP: no Xorg (Debian: xserver-xorg-core, xserver-xorg-video-dummy)"; exit $skip; }

start_xorg() {
    local config=$1
    for n in 22 23 24 25 26 27 28; do
        [ -e /tmp/.X$n-lock ] && continue
        display=:$n
        "${run_as_root[@]}" Xorg "$display" -noreset -nolisten tcp -config "$config" \
            -logfile "/tmp/labwork-xtest-$n.log" >/dev/null 2>&1 &
        xorg_pid=$!
        export DISPLAY=$display
        if wait_for 20 xrandr --current; then return 0; fi
        kill "$xorg_pid" 2>/dev/null
        wait "$xorg_pid" 2>/dev/null
        xorg_pid=""
    done
    return 1
}

stop_xorg() {
    cleanup
    wait_for 10 test ! -e "/tmp/.X${display#:}-lock"
}

start_openbox() {
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

window_id() { xdotool search --onlyvisible --class labwork 2>/dev/null | tail -1; }

start_labwork() {
    "$labwork" >/dev/null 2>"/tmp/labwork-xtest-app.err" &
    app_pid=$!
    wait_for 15 window_id || { fail "$1: no labwork window"; return 1; }
    window=$(window_id)
}

# Waits for labwork to end and checks that it ended normally.
expect_exit() {
    local what=$1
    local end=$((SECONDS + 15))
    while kill -0 "$app_pid" 2>/dev/null; do
        if [ $SECONDS -ge $end ]; then
            fail "$what: labwork still runs"
            kill -KILL "$app_pid" 2>/dev/null
            break
        fi
        sleep 0.05
    done
    wait "$app_pid"
    local status=$?
    if [ $status -ne 0 ]; then
        fail "$what: exit status $status"
        tail -20 /tmp/labwork-xtest-app.err >&2
    fi
    app_pid=""
    echo "ended: $what"
}

# Prints "x y width height" of a window (its client area) in root coordinates.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}

# Prints "x y width height" of the window's outer frame, from _NET_FRAME_EXTENTS (left right top bottom).
frame_geometry_of() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "$extents" ] || return 1
    read -r left right top bottom <<<"$extents"
    read -r x y w h <<<"$(geometry_of "$1")"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

frame_is() { [ "$(frame_geometry_of "$window")" = "$1" ]; }

click_exit_button() {
    # Btn_close: left 1404, top 678, 160 x 25 in the client area.
    read -r x y _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((x + 1404 + 80)) $((y + 678 + 12)) click 1
}

press_escape() {
    read -r x y _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((x + 700)) $((y + 400))
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape
}

# --- A display with 1920 x 1080, 1600 x 900 and 1280 x 1024, no window manager ---
if ! start_xorg "$here/xorg-dummy.conf"; then
    echo "SKIP: Xorg with the dummy driver does not start (see /tmp/labwork-xtest-*.log)"
    exit $skip
fi
echo "Xorg on $display"
expect_size 1920x1080 "before the start"

for how in exit-button escape SIGTERM SIGINT SIGHUP; do
    start_labwork "$how" || continue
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
    expect_exit "$how"
    expect_size 1920x1080 "$how: after the end"
done

# --- The same display under openbox: outer frame, stacking, and the close box ---
start_openbox
for how in close-box alt-f4; do
    start_labwork "openbox $how" || continue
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
        grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" && fail "openbox allows: $actions"
        if [ -n "$screenshot" ]; then
            sleep 0.5
            import -window root "$screenshot" || fail "no screenshot"
        fi
        # wmctrl asks the window manager, which sends WM_DELETE_WINDOW as its close box does.
        wmctrl -i -c "$window" || fail "wmctrl -c failed"
    else
        xdotool windowfocus "$window" 2>/dev/null
        xdotool key alt+F4
    fi
    expect_exit "openbox $how"
    expect_size 1920x1080 "openbox $how: after the end"
done
stop_xorg

# --- A display without a 1600 x 900 mode: nothing changes, the window stands at y 112 ---
start_xorg "$here/xorg-dummy-1280x1024.conf" || { fail "second Xorg does not start"; exit 1; }
expect_size 1280x1024 "1280x1024 only: before the start"
if start_labwork "1280x1024 only"; then
    sleep 0.5
    [ "$(current_size)" = 1280x1024 ] || fail "1280x1024 only: display changed to $(current_size)"
    read -r x y w h <<<"$(geometry_of "$window")"
    [ "$x $y $w $h" = "0 112 1600 800" ] || fail "1280x1024 only: window at $x,$y size ${w}x$h, expected 1600x800 at 0,112"
    press_escape
    expect_exit "1280x1024 only"
    grep -q '^labwork:' /tmp/labwork-xtest-app.err && fail "1280x1024 only: labwork reported: $(cat /tmp/labwork-xtest-app.err)"
    expect_size 1280x1024 "1280x1024 only: after the end"
fi
stop_xorg

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all display mode checks passed"
