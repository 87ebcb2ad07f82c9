#!/bin/bash
# The real program on a display of two monitors: Xorg with the dummy video driver driving DUMMY0 (the
# primary, a laptop's panel) and DUMMY1 (a projector), arranged by xrandr as a classroom has them:
# mirrored, with and without a 1600 x 900 mode on the projector, and extended to the right and to
# the left. Checks, under openbox, which outputs switch and where each stands while labwork runs,
# that the window's outer frame lies inside the primary monitor, centred on it, and that every
# output, its place included, comes back after each way out (the guardian's after SIGKILL too).
#
# usage: monitors_test.sh LABWORK_BINARY [SCREENSHOT.png]
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
screenshot=${2:-}
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# Every connected output as "NAME WxH+X+Y" (primary marked), and the screen's size, on one line.
layout() {
    xrandr --current 2>/dev/null | awk '
        /^Screen 0:/ { sub(/.*current /, ""); sub(/,.*/, ""); gsub(/ /, ""); screen = $0 }
        / connected/ { geometry = ($3 == "primary") ? $4 " primary" : $3; outputs = outputs " " $1 " " geometry }
        END { print "screen " screen ";" outputs }'
}

layout_is() { [ "$(layout)" = "$1" ]; }

expect_layout() {
    local wanted=$1 what=$2
    wait_for 10 layout_is "$wanted" || fail "$what: outputs are \"$(layout)\", expected \"$wanted\""
}

# Arranges the two outputs; DUMMY1 gets the 1600 x 900 mode of DUMMY0 only where asked.
arrange() {
    local placement=$1 projector_mode=$2
    if [ "$projector_mode" = with-1600x900 ]; then
        xrandr --addmode DUMMY1 1600x900 2>/dev/null
    else
        xrandr --output DUMMY1 --mode 1920x1080 && xrandr --delmode DUMMY1 1600x900 2>/dev/null
    fi
    case $placement in
        mirrored) xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
            --output DUMMY1 --mode 1920x1080 --same-as DUMMY0 --fb 1920x1080 ;;
        right) xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
            --output DUMMY1 --mode 1920x1080 --pos 1920x0 ;;
        left) xrandr --output DUMMY1 --mode 1920x1080 --pos 0x0 \
            --output DUMMY0 --mode 1920x1080 --pos 1920x0 --primary ;;
    esac
}

# Ends labwork in one of the ways a pupil or the system does, and checks the exit status.
end_labwork() {
    local how=$1 what=$2
    case $how in
        exit-button) click_exit_button; expect_exit "$what" ;;
        escape) press_escape; expect_exit "$what" ;;
        close-box) close_through_window_manager close-box; expect_exit "$what" ;;
        SIGTERM) kill -TERM "$app_pid"; expect_exit "$what" $((128 + 15)) ;;
        # The guardian gives the outputs back: the program cannot.
        SIGKILL) kill -KILL "$app_pid"; expect_exit "$what" nonzero ;;
        xkill) xkill -id "$window" >/dev/null 2>&1; expect_exit "$what" nonzero ;;
    esac
}

start_xorg "$xorg_dir/xorg-dummy-two-outputs.conf" || no_xorg "Xorg with two dummy outputs does not start"
echo "Xorg on $display"
# Each case puts its own arrangement back; the one-size restoring of the shared library would undo it.
initial_size=""
start_openbox

# name | arrangement | the projector's modes | outputs while labwork runs | outer frame (x y w h) | ways out
cases=(
    "mirrored|mirrored|with-1600x900|screen 1600x900; DUMMY0 1600x900+0+0 primary DUMMY1 1600x900+0+0|0 50 1600 800|exit-button SIGKILL"
    "mirrored, projector without 1600x900|mirrored|without|screen 1920x1080; DUMMY0 1920x1080+0+0 primary DUMMY1 1920x1080+0+0|160 140 1600 800|exit-button SIGKILL"
    "extended right|right|without|screen 3520x1080; DUMMY0 1600x900+0+0 primary DUMMY1 1920x1080+1600+0|0 50 1600 800|exit-button escape close-box SIGTERM SIGKILL xkill"
    "extended left|left|without|screen 3520x1080; DUMMY0 1600x900+1920+0 primary DUMMY1 1920x1080+0+0|1920 50 1600 800|exit-button SIGKILL"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name placement projector running frame ways <<<"$row"
    arrange "$placement" "$projector" || fail "$name: xrandr could not arrange the outputs"
    before=$(layout)
    echo "$name: $before"
    for how in $ways; do
        what="$name, $how"
        start_labwork "$what" || { end_case; arrange "$placement" "$projector"; continue; }
        expect_layout "$running" "$what: while running"
        wait_for 10 frame_is "$frame" ||
            fail "$what: outer frame is $(frame_geometry_of "$window"), expected $frame (x y width height)"
        [ "$name" = "extended left" ] && [ "$how" = exit-button ] && take_screenshot "$screenshot"
        end_labwork "$how" "$what"
        expect_layout "$before" "$what: after the end"
        [ "$how" = SIGKILL ] || [ "$how" = xkill ] ||
            ! grep -q "^labwork:" "$app_err" || fail "$what: labwork reported: $(cat "$app_err")"
        end_case
        layout_is "$before" || arrange "$placement" "$projector"
    done
done
stop_xorg

finish monitors
