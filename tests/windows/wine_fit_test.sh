#!/bin/bash
# labwork.exe under Wine on Xorg with the dummy video driver offering 1366 x 768 only, as on a school
# laptop's panel: ChangeDisplaySettingsA cannot set 1600 x 900, and the whole window is shown scaled down
# to the work area and centred. Windows (asked by windowprobe.exe) must see the outer rectangle, its frame
# included, inside the monitor; every page is reached by a click at its button's scaled place and looks
# like the 1:1 page (drawn off screen by labwork-script.exe) scaled the same way; each circuit measured by
# clicks at its button's and the key's scaled places swings the needles to their angles; the exit button
# at its scaled place ends the program, the display as it was.
#
# usage: wine_fit_test.sh LAUNCHER WINDOWPROBE.exe LABWORK-SCRIPT.exe FONT_FOLDER
#   LAUNCHER starts labwork.exe under Wine (LABWORK_WINEPREFIX names the prefix, LABWORK_EXE another program)
#   FONT_FOLDER holds the fonts of the off-screen pages
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

labwork=$1
probe=$2
labwork_script=$3
fonts=$4
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"
# shellcheck source=../fit/fitlib.sh
source "$here/../fit/fitlib.sh"

wine_prefix="$work/wineprefix"
# shellcheck source=winetestlib.sh
source "$here/winetestlib.sh"
export LABWORK_WINEPREFIX=$wine_prefix

ask_windows() { LABWORK_EXE=$probe "$labwork" "$@" 2>/dev/null | tr -d '\r'; }
# labwork-script.exe writes its pictures where a Windows path says.
script_path() { echo "Z:${1//\//\\}"; }

size_name=1366x768
start_xorg "$xorg_dir/xorg-dummy-$size_name.conf" || no_xorg "Xorg with the dummy driver does not start"
size_is "$size_name" || fail "the server came up at $(current_size), expected $size_name"
echo "Xorg on $display"
LABWORK_EXE=--make-prefix "$labwork" || { fail "Wine does not start"; exit 1; }
draw_references env QT_QPA_FONTDIR="$fonts" LABWORK_EXE="$labwork_script" "$labwork"

if start_labwork "$size_name"; then
    # Nothing changed the display; Windows' work area is the whole screen, with no taskbar under Wine.
    expect_size "$size_name" "$size_name: while running"
    scale=$(expected_scale "$size_name")
    wait_for 10 sh -c "[ \"\$(LABWORK_EXE='$probe' '$labwork' rect 2>/dev/null | tr -d '\r' | cut -d' ' -f3)\" -lt 1600 ]" ||
        fail "$size_name: the window was never scaled down"
    sleep 0.5
    frame=$(ask_windows rect)
    client=$(ask_windows client)
    echo "  scale $scale: outer rectangle $frame, client $client (Windows' own)"
    expect_fitted_frame "$frame" "$size_name"
    work_through_fitted_window
    expect_size "$size_name" "$size_name: after the exit"
fi
end_case
stop_xorg

finish "Windows fit"
