#!/bin/bash
# The monitors' layout as the program's display mode reads it, all its questions sent before any reply
# is taken, against the same layout read request by request, on Xorg with the dummy driver's two
# outputs arranged as a classroom has them: extended right and left, mirrored at a smaller mode, the
# projector primary, one output off with the screen left larger than the other shows, and no primary
# output at all. Each row also checks the primary screen's size and the primary monitor's rectangle.
#
# usage: layout_reading_test.sh LABWORK_LAYOUT_READING
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

layout_reading=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

start_xorg "$xorg_dir/xorg-dummy-two-outputs.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
xrandr --addmode DUMMY1 1600x900 2>/dev/null

# name | xrandr arguments | primary screen | primary monitor
rows=(
    "right|--output DUMMY0 --mode 1920x1080 --pos 0x0 --primary --output DUMMY1 --mode 1920x1080 --pos 1920x0|1920x1080|1920x1080+0+0"
    "left|--output DUMMY1 --mode 1920x1080 --pos 0x0 --output DUMMY0 --mode 1920x1080 --pos 1920x0 --primary|1920x1080|1920x1080+1920+0"
    "mirrored at 1366 x 768|--output DUMMY0 --mode 1920x1080 --pos 0x0 --primary --output DUMMY1 --mode 1366x768 --same-as DUMMY0 --fb 1920x1080|1920x1080|1366x768+0+0"
    "projector primary|--output DUMMY0 --mode 1600x900 --pos 0x0 --output DUMMY1 --mode 1366x768 --pos 1600x0 --primary --fb 2966x900|1366x768|1366x768+1600+0"
    "one off, screen larger|--output DUMMY1 --off --output DUMMY0 --mode 1600x900 --pos 0x0 --primary --fb 1920x1080|1600x900|1600x900+0+0"
    "no primary output|--noprimary --output DUMMY0 --off --output DUMMY1 --mode 1366x768 --pos 0x0 --fb 1366x768|1366x768|1366x768+0+0"
)

for row in "${rows[@]}"; do
    IFS='|' read -r name arguments screen monitor <<<"$row"
    # shellcheck disable=SC2086
    if ! xrandr $arguments 2>"$work/xrandr.err"; then
        fail "$name: xrandr $arguments failed: $(cat "$work/xrandr.err")"
        continue
    fi
    if ! out=$("$layout_reading" 2>"$work/reading.err"); then
        fail "$name: the two readings differ or failed: $(cat "$work/reading.err")"
        continue
    fi
    echo "$name: $(echo "$out" | head -1)"
    [ "$(echo "$out" | sed -n 2p)" = "primary screen $screen" ] ||
        fail "$name: $(echo "$out" | sed -n 2p), expected primary screen $screen"
    [ "$(echo "$out" | sed -n 3p)" = "primary monitor $monitor" ] ||
        fail "$name: $(echo "$out" | sed -n 3p), expected primary monitor $monitor"
done
stop_xorg
finish "layout reading"
