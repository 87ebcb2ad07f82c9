#!/bin/bash
# The real program on screens that cannot take its 1600 x 800 window (Xorg with the dummy video driver
# offering 1366 x 768 only, 1024 x 768 only, 1280 x 1024 only): the whole window is scaled down to the
# screen and centred, every page is reached by a click at its button's scaled place and looks like the
# 1:1 page (drawn off screen by labwork-script) scaled the same way, and each circuit measured by
# clicks at the scaled places of its button and the key swings the needles to their readings.
#
# usage: fit_test.sh LABWORK_BINARY LABWORK_SCRIPT_BINARY
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
labwork_script=$2
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"
# shellcheck source=fitlib.sh
source "$here/fitlib.sh"

draw_references "$labwork_script"

for size_name in 1366x768 1024x768 1280x1024; do
    start_xorg "$xorg_dir/xorg-dummy-$size_name.conf" || no_xorg "Xorg with the dummy driver did not start"
    size_is "$size_name" || fail "the server came up at $(current_size), expected $size_name"
    start_openbox
    echo "screen $size_name ($SECONDS s)"
    if start_labwork "$size_name"; then
        scale=$(expected_scale "$size_name")
        wait_for 10 frame_geometry_of "$window" || fail "$size_name: the window was never framed"
        sleep 0.5
        frame=$(frame_geometry_of "$window")
        client=$(geometry_of "$window")
        echo "  scale $scale: frame $frame, client $client"
        expect_fitted_frame "$frame" "$size_name"
        work_through_fitted_window
        expect_size "$size_name" "$size_name: after the exit"
    fi
    end_case
    stop_xorg
done

finish "fit"
