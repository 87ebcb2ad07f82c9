#!/bin/bash
# Which clock paces the animations on X11, on the real program on Xorg with the dummy video driver:
# the server's Present frames where they are the screen's (the dummy driver has no vertical blank, so
# the server counts frames of its own, 60 a second unless -fakescreenfps says otherwise, and the
# screen's mode is 60 Hz), and the system clock where Present counts other frames than the screen
# shows. In each case the slides and sweeps run to their end. (Xorg cannot be started without Present.)
#
# usage: displayclock_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

exp1_button="1484 528" # Btn_exp1
series_button="1268 127" # SpeedButton3, "последовательно"
key="659 130"          # Img_vkl1

click_at() {
    read -r wx wy _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
}

pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | sed 's/ .*//'; }

export QT_LOGGING_RULES="labwork.frameclock.info=true"

while IFS='|' read -r name server_options said; do
    # shellcheck disable=SC2086  # the options are words
    start_xorg "$xorg_dir/xorg-dummy.conf" $server_options || no_xorg "Xorg with the dummy driver does not start"
    echo "$name: Xorg on $display ($server_options)"
    start_labwork "$name" || { stop_xorg; continue; }
    wait_for 10 grep -qF "$said" "$app_err" || fail "$name: labwork did not say \"$said\": $(cat "$app_err")"
    # The series circuit and the key: the resistors slide up 178 steps, then both needles swing; the
    # bench then looks as it does when every animation has run to its end. Each click waits for the
    # one before to end, so that none is nested in another's animation however slow the machine.
    click_at $exp1_button
    wait_until_still "$name"
    click_at $series_button
    wait_until_still "$name: the series circuit"
    click_at $key
    wait_until_still "$name: the key closed" "$work/$name-first.png"
    click_at $key
    wait_until_still "$name: the key opened"
    click_at $key
    wait_until_still "$name: the key closed again" "$work/$name-second.png"
    differ=$(pixels_differ "$work/$name-first.png" "$work/$name-second.png")
    [ "$differ" = 0 ] || fail "$name: the bench after a second closing differs from the first in $differ pixels"
    press_escape
    expect_exit "$name"
    end_case
    stop_xorg
# The frame is measured from the times the server's frames are told to labwork: on a loaded machine a
# late notice puts it a few tenths of a percent off 16.667 ms (16.717 seen on 2 busy cores), within the
# 1 % by which the clock still takes the server's frames as the screen's; which clock is chosen is the
# fact this test holds to.
done <<'CASES'
present||the animations follow the display's frames of 16.
foreign-frames|-fakescreenfps 30|the server counts frames of 33.
CASES

finish "display clock"
