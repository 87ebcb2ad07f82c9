#!/bin/bash
# labwork's start on a real X server: a hundred starts in a row, each closed by Esc, with the display
# given back every time and not one message from Qt; a start with the start-up race forced; desktops
# that ask Qt to scale (Xft.dpi, QT_SCALE_FACTOR), which must not scale the window; Qt's own
# command-line options, which labwork does not take; and the window mapped once, at its final place
# and size.
#
# usage: startup_test.sh LABWORK_BINARY FIRST_THREAD_DELAY_LIBRARY
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
first_thread_delay=$2
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# As a desktop session has it; without one Qt says so on stderr at every start.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt's messages are what these checks look for: none may be filtered out.
unset QT_LOGGING_RULES QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
# The leak checker of the sanitized build would list the suppressions it used at every end.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# Fails when labwork wrote anything on stderr.
expect_quiet() {
    local what=$1
    [ -s "$app_err" ] && fail "$what: labwork wrote on stderr: $(head -5 "$app_err")"
}

# Esc, the end, the display back, and nothing on stderr.
close_by_escape() {
    local what=$1
    press_escape
    expect_exit "$what" >/dev/null
    expect_size "$initial_size" "$what: after the end"
    expect_quiet "$what"
}

# A picture of the window's client area after a click on a button at the right ("tit", "exp1"), the
# mouse resting on that button.
btn_tit_y=452
btn_exp1_y=516
shoot_page() {
    local button_y=$1 out=$2
    read -r x y _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((x + 1404 + 80)) $((y + button_y + 12)) click 1
    sleep 0.6
    import -window "$window" "$out" 2>/dev/null || fail "no picture of the window for $out"
}

same_pixels() {
    local what=$1 a=$2 b=$3 differing
    differing=$(compare -metric AE "$a" "$b" null: 2>&1)
    [ "$differing" = 0 ] || fail "$what: $differing pixels differ from the plain start"
}

# --- No window manager: the display switches from 1920 x 1080 ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"

for run in $(seq 1 100); do
    start_labwork "start $run" || { end_case; continue; }
    expect_size 1600x900 "start $run: while running"
    close_by_escape "start $run"
    end_case
done
echo "ended: 100 starts"

# The start-up race forced: the picture-decoding thread is done before the application object exists.
if LD_PRELOAD="$first_thread_delay${LD_PRELOAD:+:$LD_PRELOAD}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    start_labwork "race forced"; then
    sleep 0.3
    close_by_escape "race forced"
fi
end_case

# Qt's options on the command line take no effect: the window shows on DISPLAY, on the X display, as
# always, and each page looks as on a plain start.
missing=""
for n in 29 28 27 26 25; do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then missing=:$n; break; fi
done
printf 'QWidget { background: red; color: yellow; }\n' >"$work/red.qss"
if start_labwork "plain"; then
    shoot_page $btn_tit_y "$work/plain-title.png"
    shoot_page $btn_exp1_y "$work/plain-task.png"
    close_by_escape "plain"
fi
end_case
for options in "-display $missing" "-platform offscreen" "-reverse" "-stylesheet $work/red.qss"; do
    # shellcheck disable=SC2086 # the options are words
    if start_labwork "$options" $options; then
        expect_size 1600x900 "$options: while running"
        shoot_page $btn_tit_y "$work/options-title.png"
        shoot_page $btn_exp1_y "$work/options-task.png"
        same_pixels "$options: title page" "$work/plain-title.png" "$work/options-title.png"
        same_pixels "$options: task page" "$work/plain-task.png" "$work/options-task.png"
        close_by_escape "$options"
    fi
    end_case
done

# The first map: where the window manager is not there to frame it, the window is mapped once at
# 1600 x 800 at (0, 50) and stays so.
watch_root() {
    /usr/bin/python3 "$here/firstmap_watcher.py" >"$work/events.txt" 2>"$work/watcher.err" &
    watcher_pid=$!
    wait_for 10 grep -q '^ready$' "$work/events.txt" || fail "the map watcher did not start: $(cat "$work/watcher.err")"
}
# The geometries "x y width height" of a window in the watcher's lines up to now: the one it had when
# it was mapped, then every later one.
mapped_geometries() {
    awk -v id="$1" '$2 == id && $1 == "map" { mapped = 1 }
        $2 == id && mapped { print $3, $4, $5, $6 }' "$work/events.txt"
}
expect_one_geometry() {
    local what=$1 id=$2 wanted=$3 seen
    seen=$(mapped_geometries "$(printf '0x%x' "$id")" | sort -u | tr '\n' ';')
    [ "$seen" = "$wanted;" ] || fail "$what: mapped and then placed as: $seen expected only $wanted"
}

watch_root
if start_labwork "first map, no window manager"; then
    sleep 0.5
    expect_one_geometry "first map, no window manager" "$window" "0 50 1600 800"
    close_by_escape "first map, no window manager"
fi
kill "$watcher_pid" 2>/dev/null
wait "$watcher_pid" 2>/dev/null
end_case

# --- Under openbox: the frame is known before the first map ---
start_openbox
frame_of() { xwininfo -id "$1" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }

watch_root
if start_labwork "first map, openbox"; then
    wait_for 10 frame_is "0 50 1600 800" || fail "first map, openbox: outer frame is $(frame_geometry_of "$window")"
    sleep 0.3
    expect_one_geometry "first map, openbox" "$(frame_of "$window")" "0 50 1600 800"
    shoot_page $btn_exp1_y "$work/openbox-task.png"
    close_by_escape "first map, openbox"
fi
kill "$watcher_pid" 2>/dev/null
wait "$watcher_pid" 2>/dev/null
end_case

# A desktop that scales: the window, its frame and its pixels stay as they are.
for scaling in "Xft.dpi 120" "Xft.dpi 144" "Xft.dpi 192" "QT_SCALE_FACTOR=2" "QT_SCREEN_SCALE_FACTORS=2" \
    "QT_FONT_DPI=192"; do
    exported=""
    case $scaling in
        Xft.dpi*) printf 'Xft.dpi: %s\n' "${scaling#Xft.dpi }" | xrdb -load - ;;
        *) export "${scaling?}" && exported=${scaling%%=*} ;;
    esac
    if start_labwork "$scaling"; then
        wait_for 10 frame_is "0 50 1600 800" ||
            fail "$scaling: outer frame is $(frame_geometry_of "$window"), expected 0 50 1600 800 (x y width height)"
        shoot_page $btn_exp1_y "$work/scaled-task.png"
        same_pixels "$scaling: task page" "$work/openbox-task.png" "$work/scaled-task.png"
        close_by_escape "$scaling"
    fi
    [ -n "$exported" ] && unset "$exported"
    xrdb -load /dev/null
    end_case
done

stop_xorg
finish "start-up"
