#!/bin/bash
# The real program on a display of two monitors: Xorg with the dummy video driver driving DUMMY0 (the
# primary, a laptop's panel) and DUMMY1 (a projector), arranged by xrandr as a classroom has them:
# mirrored, with and without a 1600 x 900 mode on the projector, the projector mirrored at 1366 x 768,
# and extended to the right and to the left. Checks, under openbox, which outputs switch and where each
# stands while labwork runs, that the window's outer frame lies inside the primary monitor (and inside
# the smaller mirror), centred on it, and that every output, its mode, place and mirroring included,
# comes back after each way out (the guardian's after SIGKILL too). A projector moved by someone else
# while labwork runs is left where it was put; a screen larger than its monitors show, as a switch cut
# short leaves it, is left alone with a message.
#
# usage: monitors_test.sh LABWORK_BINARY [SCREENSHOT.png [MIRRORED_SCREENSHOT.png]]
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
screenshot=${2:-}
mirror_screenshot=${3:-}
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# Every connected output as "NAME WxH+X+Y" (primary marked), and the screen's size, on one line.
layout() {
    xrandr --current 2>/dev/null | awk '
        /^Screen 0:/ { sub(/.*current /, ""); sub(/,.*/, ""); gsub(/ /, ""); screen = $0 }
        / connected/ { geometry = ($3 == "primary") ? $4 " primary" : $3; if (geometry == "" || geometry ~ /^\(/) geometry = "off"
                       outputs = outputs " " $1 " " geometry }
        END { print "screen " screen ";" outputs }'
}

layout_is() { [ "$(layout)" = "$1" ]; }

# Whether the window's outer frame lies inside the rectangle "x y width height".
frame_inside() {
    local fx fy fw fh
    read -r fx fy fw fh <<<"$(frame_geometry_of "$window")" || return 1
    read -r ax ay aw ah <<<"$1"
    [ -n "$fh" ] && [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
        [ $((fy + fh)) -le $((ay + ah)) ]
}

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
        mirrored-1366) xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
            --output DUMMY1 --mode 1366x768 --same-as DUMMY0 --fb 1920x1080 ;;
        # What a switch to 1600 x 900 cut short between its steps leaves: the mode set, the screen not
        # yet shrunk to it.
        cut-short) xrandr --output DUMMY1 --off --output DUMMY0 --mode 1600x900 --pos 0x0 --primary \
            --fb 1920x1080 ;;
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
    "mirrored, projector at 1366x768|mirrored-1366|without|screen 1920x1080; DUMMY0 1920x1080+0+0 primary DUMMY1 1366x768+0+0|inside 0 0 1366 768|escape close-box SIGTERM SIGKILL"
    "screen larger than its monitors|cut-short|without|screen 1920x1080; DUMMY0 1600x900+0+0 primary DUMMY1 off|0 50 1600 800|escape SIGKILL"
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
        if [ "${frame%% *}" = inside ]; then
            wait_for 10 frame_inside "${frame#inside }" ||
                fail "$what: outer frame is $(frame_geometry_of "$window"), expected inside ${frame#inside } (x y width height)"
        else
            wait_for 10 frame_is "$frame" ||
                fail "$what: outer frame is $(frame_geometry_of "$window"), expected $frame (x y width height)"
        fi
        if [ "$placement" = cut-short ]; then
            grep -q "^labwork: the screen is 1920x1080 while its monitors show 1600x900 of it" "$app_err" ||
                fail "$what: labwork said nothing of the screen: $(cat "$app_err")"
        fi
        [ "$name" = "extended left" ] && [ "$how" = exit-button ] && take_screenshot "$screenshot"
        [ "$placement" = mirrored-1366 ] && [ "$how" = escape ] && take_screenshot "$mirror_screenshot"
        end_labwork "$how" "$what"
        expect_layout "$before" "$what: after the end"
        [ "$how" = SIGKILL ] || [ "$how" = xkill ] || [ "$placement" = cut-short ] ||
            ! grep -q "^labwork:" "$app_err" || fail "$what: labwork reported: $(cat "$app_err")"
        end_case
        layout_is "$before" || arrange "$placement" "$projector"
    done
done
# --- The projector moved by someone else while labwork runs: the guardian leaves it where it was put ---
arrange right without || fail "moved meanwhile: xrandr could not arrange the outputs"
if start_labwork "projector moved meanwhile"; then
    expect_layout "screen 3520x1080; DUMMY0 1600x900+0+0 primary DUMMY1 1920x1080+1600+0" "moved meanwhile: while running"
    xrandr --output DUMMY1 --pos 1600x180
    moved="screen 3520x1260; DUMMY0 1600x900+0+0 primary DUMMY1 1920x1080+1600+180"
    expect_layout "$moved" "moved meanwhile: after xrandr"
    kill -KILL "$app_pid"
    expect_exit "projector moved meanwhile" nonzero
    # The guardian's moment to act, had it meant to.
    sleep 1
    layout_is "$moved" || fail "moved meanwhile: the guardian changed the outputs to \"$(layout)\""
    grep -q "is set again" "$app_err" && fail "moved meanwhile: the guardian acted: $(cat "$app_err")"
fi
end_case
stop_xorg

finish monitors
