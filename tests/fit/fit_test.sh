#!/bin/bash
# The real program on screens that cannot take its 1600 x 800 window as it is (Xorg with the dummy video
# driver offering 1366 x 768 only, 1024 x 768 only, 1280 x 1024 only, a portrait 1080 x 1920, a 4K
# panel without 1600 x 900) and on two monitors arranged as classrooms have them: the whole window is
# fitted to the monitor it is on and centred there (scaled down, or at 2x on the 4K panel), and fitted
# again to the monitor it is moved to (xdotool windowmove) or that changes under it (xrandr). There every page is reached by a click at
# its button's drawn place and looks like the 1:1 page (drawn off screen by labwork-script) scaled the
# same way, AT-SPI tells the controls where they are drawn, and on the rows that say so each circuit
# measured by clicks at the drawn places of its button and the key swings the needles to their
# readings.
#
# usage: [LABWORK_FIT_ROWS=REGEX] fit_test.sh LABWORK_BINARY LABWORK_SCRIPT_BINARY
# LABWORK_FIT_ROWS runs only the rows (screens or arrangements) whose names match; one that matches
# none is a failure.
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not
# true; the accessibility bus and pyatspi missing is a skip too, and a failure under CI=true.
set -uo pipefail

labwork=$1
labwork_script=$2
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"
# shellcheck source=fitlib.sh
source "$here/fitlib.sh"

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    unavailable "/usr/bin/python3 has no pyatspi (Debian: python3-pyatspi)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    unavailable "no AT-SPI bus to start (Debian: at-spi2-core)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

rows=${LABWORK_FIT_ROWS:-.}
selected=0
chosen() { [[ $1 =~ $rows ]] && selected=$((selected + 1)); }

draw_references "$labwork_script"

# The monitor "x y width height" that holds the centre of the window's frame.
monitor_under_window() {
    local fx fy fw fh
    read -r fx fy fw fh <<<"$(frame_geometry_of "$window")"
    xrandr --current | sed -n 's/^[^ ]* connected \(primary \)\{0,1\}\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\4 \5 \2 \3/p' |
        while read -r mx my mw mh; do
            cx=$((fx + fw / 2)) cy=$((fy + fh / 2))
            [ $cx -ge "$mx" ] && [ $cx -lt $((mx + mw)) ] && [ $cy -ge "$my" ] && [ $cy -lt $((my + mh)) ] &&
                echo "$mx $my $mw $mh" && break
        done
}

# Waits for the window to be framed on the monitor "x y width height" (or "under": the one it stands on)
# at the scale the monitor's size asks for, then checks the frame (centred, or anywhere inside) and
# sets `scale` and `client`.
expect_fitted_on() {
    local monitor=$1 where=$2 frame
    if [ "$monitor" = under ]; then
        sleep 0.7
        monitor=$(monitor_under_window)
        [ -n "$monitor" ] || { fail "$size_name: the window stands on no monitor"; return; }
    fi
    read -r _ _ mw mh <<<"$monitor"
    scale=$(expected_scale "${mw}x$mh")
    wait_for 10 frame_geometry_of "$window" || fail "$size_name: the window was never framed"
    # Looked at once the window manager has settled it.
    sleep 0.7
    frame=$(frame_geometry_of "$window")
    client=$(geometry_of "$window")
    echo "  scale $scale on $monitor: frame $frame, client $client"
    expect_fitted_frame "$frame" "$monitor" "$where"
}

# Every page reached by a click at its button's drawn place, compared with its 1:1 picture; the
# accessible places of the buttons, and on the task page of a circuit button and the key.
work_through_pages() {
    local page
    for page in procedure task questions title; do
        click_layout "${button_at[$page]}"
        sleep 0.7
        shoot "$work/$size_name-page-$page"
        expect_page "$work/$size_name-page-$page" "$page"
        [ "$page" = task ] && expect_accessible_places "резистор эр один" "ключ разомкнут" "задание"
    done
    expect_accessible_places "титульный лист" "ход работы" "задание" "вопросы" "выход"
}

# The window is made on the monitor "x y width height" it is first fitted to: made elsewhere, its first
# resizes reach Qt after it is moved there, and Qt would take it to the other monitor's scale and back.
# Needs watch_creation started before labwork.
watch_creation() {
    /usr/bin/python3 "$here/../startup/firstmap_watcher.py" >"$work/created.txt" 2>"$work/watcher.err" &
    watcher_pid=$!
    wait_for 10 grep -q '^ready$' "$work/created.txt" ||
        fail "$size_name: the root watcher did not start: $(cat "$work/watcher.err")"
}
expect_made_on() {
    local mx my mw mh x y
    read -r mx my mw mh <<<"$1"
    read -r x y <<<"$(awk -v id="$(printf '0x%x' "$window")" '$1 == "create" && $2 == id { print $3, $4; exit }' \
        "$work/created.txt")"
    kill "$watcher_pid" 2>/dev/null && wait "$watcher_pid" 2>/dev/null
    if [ -z "$x" ]; then
        fail "$size_name: the window was never seen made"
    elif [ "$x" -lt "$mx" ] || [ "$x" -ge $((mx + mw)) ] || [ "$y" -lt "$my" ] || [ "$y" -ge $((my + mh)) ]; then
        fail "$size_name: the window was made at $x $y, off the monitor $1 it is fitted to"
    else
        echo "  made at $x $y on $1"
    fi
}

# Moves the window's client area to the root point "x y" as a teacher dragging it would.
move_window() {
    # shellcheck disable=SC2086
    xdotool windowmove "$window" $1 || fail "$size_name: xdotool could not move the window"
    sleep 1
}

# One screen of one monitor: WxH | what is done (circuits: every circuit measured, then the exit
# button; pages: the pages and the exit button).
screens=(
    "1366x768|circuits"
    "1024x768|circuits"
    "1280x1024|circuits"
    "1080x1920|pages"
    "3840x2160|circuits"
)
for row in "${screens[@]}"; do
    IFS='|' read -r size_name work_done <<<"$row"
    chosen "$size_name" || continue
    start_xorg "$xorg_dir/xorg-dummy-$size_name.conf" || no_xorg "Xorg with the dummy driver did not start"
    size_is "$size_name" || fail "the server came up at $(current_size), expected $size_name"
    start_dbus_session || unavailable "the D-Bus session bus does not start (Debian: dbus-daemon)"
    start_openbox
    echo "screen $size_name ($SECONDS s)"
    if start_labwork "$size_name"; then
        expect_fitted_on "0 0 ${size_name/x/ }" centred
        if [ "$work_done" = circuits ]; then
            expect_accessible_places "титульный лист" "выход"
            work_through_fitted_window
        else
            work_through_pages
            click_layout "$exit_at"
            expect_exit "$size_name: the exit button at its drawn place"
        fi
        expect_size "$size_name" "$size_name: after the exit"
    fi
    end_case
    stop_xorg
done

# Two monitors: name | xrandr arrangement | the monitor the window first stands on, centred | what
# is then done, each "move X Y" (the window moved there) or "xrandr ARGUMENTS", with the monitor the
# window is then on after a colon (comma-separated); "under" where the window manager decides whether
# a window goes with its monitor when the monitors move.
monitors=(
    "small primary right of a panel|--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1366x768 --pos 1920x0 --primary|1920 0 1366 768|"
    "small primary below a panel|--output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1366x768 --pos 0x1080 --primary|0 1080 1366 768|"
    "moved to a larger monitor and back|--output DUMMY1 --mode 1366x768 --pos 0x0 --primary --output DUMMY0 --mode 1920x1080 --pos 1366x0|0 0 1366 768|move 1466 100:1366 0 1920 1080,move 40 60:0 0 1366 768"
    "its monitor changing mode and place|--output DUMMY1 --mode 1366x768 --pos 0x0 --primary --output DUMMY0 --mode 1920x1080 --pos 1366x0|0 0 1366 768|xrandr --output DUMMY1 --mode 1920x1080 --output DUMMY0 --pos 1920x0:0 0 1920 1080,xrandr --output DUMMY1 --mode 1366x768 --output DUMMY0 --pos 1366x0:0 0 1366 768,xrandr --output DUMMY0 --pos 0x0 --output DUMMY1 --pos 1920x0:under"
)
arranged=()
for row in "${monitors[@]}"; do
    IFS='|' read -r size_name _ <<<"$row"
    chosen "$size_name" && arranged+=("$row")
done
[ ${#arranged[@]} -gt 0 ] && {
    start_xorg "$xorg_dir/xorg-dummy-monitors.conf" || no_xorg "Xorg with two dummy outputs did not start"
    start_dbus_session || unavailable "the D-Bus session bus does not start (Debian: dbus-daemon)"
    start_openbox
}
# Each row arranges the outputs itself; the one-size restoring of the shared library would undo it.
initial_size=""
for row in "${arranged[@]}"; do
    IFS='|' read -r size_name arrangement monitor moves <<<"$row"
    # shellcheck disable=SC2086
    xrandr $arrangement || { fail "$size_name: xrandr could not arrange the outputs"; continue; }
    echo "$size_name ($SECONDS s)"
    watch_creation
    if start_labwork "$size_name"; then
        expect_made_on "$monitor"
        expect_fitted_on "$monitor" centred
        work_through_pages
        IFS=',' read -r -a steps <<<"$moves"
        for step in "${steps[@]}"; do
            action=${step%%:*}
            echo "  $action"
            case $action in
                move\ *) move_window "${action#move }" ;;
                # shellcheck disable=SC2086
                xrandr\ *) xrandr ${action#xrandr } || fail "$size_name: $action failed"; sleep 1 ;;
            esac
            expect_fitted_on "${step#*:}" anywhere
            work_through_pages
        done
        click_layout "$exit_at"
        expect_exit "$size_name: the exit button at its drawn place"
    fi
    end_case
done
stop_xorg

[ $selected -gt 0 ] || fail "LABWORK_FIT_ROWS=$rows names no row"
finish "fit"
