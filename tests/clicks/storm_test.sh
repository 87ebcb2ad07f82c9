#!/bin/bash
# Clicks as fast as a machine sends them, on the real program on Xorg with the dummy video driver:
# 4,000 clicks on a circuit button during its slide, then Esc, must end the program within a few
# seconds with the display given back; and a double click on the key counts as one click, while two
# clicks further apart than the double-click interval count as two.
#
# usage: storm_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# Window client coordinates (page controls lie 8 px right of and below their page places).
exp1_button="1484 528"    # Btn_exp1
circuit_button="1268 87"  # SpeedButton2, "резистор R2", from x 1168 to 1367
r1_button="1268 47"       # SpeedButton1, "резистор R1"
key="659 130"             # Img_vkl1

# Moves the pointer to a point of the window's client area.
point_at() {
    read -r wx wy _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((wx + $1)) $((wy + $2))
}

click_at() {
    point_at "$1" "$2"
    xdotool click 1
}

# The number of pixels that differ between two pictures.
pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | sed 's/ .*//'; }

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
expect_size 1920x1080 "before the start"

# --- A storm of 4,000 clicks during the slide, then Esc ---
if start_labwork "storm"; then
    # shellcheck disable=SC2086
    click_at $exp1_button
    # shellcheck disable=SC2086
    click_at $circuit_button
    # Each click 150 px from the one before it on the same button, so that no two make a double click.
    read -r wx wy _ _ <<<"$(geometry_of "$window")"
    /usr/bin/python3 "$here/clickstorm.py" 4000 $((wx + 1185)) $((wy + 87)) $((wx + 1335)) $((wy + 87)) 1 ||
        fail "storm: the clicks could not be sent"
    kill -0 "$app_pid" 2>/dev/null || fail "storm: labwork ended during the storm"
    started=$SECONDS
    press_escape
    expect_exit "storm"
    echo "storm: $((SECONDS - started)) s from Esc to the end"
    [ $((SECONDS - started)) -le 5 ] || fail "storm: $((SECONDS - started)) s from Esc to the end, expected 5 at most"
    expect_size 1920x1080 "storm: after the end"
fi
end_case

# --- A double click on the key ---
# Each case measures R1, then clicks the key once, twice as a double click, or twice with a pause
# longer than the double-click interval, and takes a picture once the sweeps have ended.
key_case() {
    local what=$1 picture=$2
    shift 2
    start_labwork "$what" || return 1
    # shellcheck disable=SC2086
    click_at $exp1_button
    # shellcheck disable=SC2086
    click_at $r1_button
    wait_until_still "$what: R1's slide"
    # shellcheck disable=SC2086
    point_at $key
    xdotool click "$@" 1
    # The second click 900 ms after the first comes during the first's sweeps, however loaded the machine.
    point_at 1100 700
    wait_until_still "$what: the sweeps" "$picture"
    press_escape
    expect_exit "$what"
}

key_case "one click on the key" "$work/one.png"
end_case
key_case "a double click on the key" "$work/double.png" --repeat 2 --delay 60
end_case
key_case "two clicks on the key 900 ms apart" "$work/two.png" --repeat 2 --delay 900
end_case
if [ -s "$work/one.png" ] && [ -s "$work/double.png" ] && [ -s "$work/two.png" ]; then
    differ=$(pixels_differ "$work/one.png" "$work/double.png")
    [ "$differ" = 0 ] || fail "a double click on the key: $differ pixels differ from one click"
    differ=$(pixels_differ "$work/one.png" "$work/two.png")
    [ "$differ" != 0 ] || fail "two clicks on the key 900 ms apart: the same picture as one click"
fi
stop_xorg

finish "storm"
