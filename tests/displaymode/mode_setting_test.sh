#!/bin/bash
# How the program's display mode changes a real X server's size, read back with xrandr:
# - through RandR 1.0's screen-wide sizes alone, as on a server that offers no outputs: 1600 x 900 is
#   taken and the first size comes back; a size the server does not offer, or the size it has, changes
#   nothing;
# - through the primary output, where two timings of 1600 x 900 have one refresh rate: the first the
#   server lists (its preferred) is taken.
#
# usage: mode_setting_test.sh LABWORK_SET_RESOLUTION
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

set_resolution=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# Asks for a size; checks the size the display mode read before asking.
ask() {
    local what=$1 read_before=$2
    shift 2
    local out
    if ! out=$("$set_resolution" "$@" 2>"$work/set.err"); then
        fail "$what: $set_resolution $* failed: $(cat "$work/set.err")"
        return
    fi
    [ "$out" = "$read_before" ] || fail "$what: the size read before asking is $out, expected $read_before"
    [ -s "$work/set.err" ] && fail "$what: stderr: $(cat "$work/set.err")"
}

# Where the size stays, it must stay for good: the change would have been made before the call returned.
expect_size_stays() {
    local wanted=$1 what=$2
    sleep 0.3
    size_is "$wanted" || fail "$what: display is $(current_size), expected $wanted"
}

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
expect_size 1920x1080 "before the start"

ask "screen sizes: to 1600 x 900" 1920x1080 --screen-sizes-only 1600 900
expect_size 1600x900 "screen sizes: to 1600 x 900"
ask "screen sizes: back" 1600x900 --screen-sizes-only 1920 1080
expect_size 1920x1080 "screen sizes: back"
ask "screen sizes: a size not offered" 1920x1080 --screen-sizes-only 1024 768
expect_size_stays 1920x1080 "screen sizes: a size not offered"
ask "screen sizes: the size it has" 1920x1080 --screen-sizes-only 1920 1080
expect_size_stays 1920x1080 "screen sizes: the size it has"
ask "screen sizes: the last size offered" 1920x1080 --screen-sizes-only 1280 1024
expect_size 1280x1024 "screen sizes: the last size offered"
restore_display
stop_xorg

# The current mode's name, as xrandr marks it.
current_mode() {
    xrandr --current | sed -n 's/^ *\([^ ]*\) .*\*.*/\1/p' | head -1
}
# The name of the first mode of that size the server lists for its primary output.
first_listed() {
    xrandr --verbose --current | sed -n "s/^ *\\($1[^ ]*\\) (0x[0-9a-f]*).*/\\1/p" | head -1
}

start_xorg "$xorg_dir/xorg-dummy-two-1600x900.conf" || no_xorg "Xorg with two 1600 x 900 timings does not start"
echo "Xorg with two 1600 x 900 timings on $display"
listed=$(xrandr --verbose --current | grep -c '^ *1600x900[^ ]* (0x')
[ "$listed" -eq 2 ] || fail "the server lists $listed modes of 1600 x 900, expected the two of its configuration"
first=$(first_listed 1600x900)
[ "$first" = 1600x900 ] || fail "the server lists $first first, expected 1600x900 as its configuration does"
ask "two timings: to 1600 x 900" 1920x1080 1600 900
expect_size 1600x900 "two timings: to 1600 x 900"
mode=$(current_mode)
[ "$mode" = "$first" ] || fail "two timings: mode $mode taken, expected the first listed, $first"
ask "two timings: back" 1600x900 1920 1080
expect_size 1920x1080 "two timings: back"

finish "mode setting"
