#!/bin/bash
# What the window needs of the system before anything on the display changes: a display of 16 bits a
# pixel or more (on 256 colours Qt cannot paint it), and a font with Cyrillic letters (without one every
# text is boxes). Where either is missing: one line on stderr that says so, exit status 1, no window,
# and the display left at its size.
#
# usage: display_needs_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# A runtime folder of the test's own: without one Qt says so on stderr, a line that is not labwork's.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Runs labwork on the display with the environment given, and checks it refuses with that line alone.
expect_refusal() {
    local what=$1 expected=$2
    shift 2
    local err="$work/refused.err" status
    env -u QT_QPA_PLATFORM "$@" timeout 30 "$labwork" 2>"$err" >/dev/null &
    app_pid=$!
    wait "$app_pid"
    status=$?
    app_pid=""
    [ $status -eq 1 ] || fail "$what: exit status $status, expected 1"
    [ "$(cat "$err")" = "$expected" ] || fail "$what: stderr is: $(cat "$err")"
    [ "$(current_size)" = "$initial_size" ] || fail "$what: the display is $(current_size), not $initial_size"
    [ -z "$(xdotool search --class labwork 2>/dev/null)" ] || fail "$what: a labwork window was made"
    echo "refused: $what"
}

# --- 256 colours ---
start_xorg "$xorg_dir/xorg-dummy-8bit.conf" || no_xorg "Xorg with the dummy driver does not start at 8 bits a pixel"
echo "Xorg on $display"
xdpyinfo | grep -q '^  depth of root window: *8 planes' || fail "the server is not at 8 bits a pixel: $(xdpyinfo | grep 'depth of root')"
expect_refusal "an 8-bit display" \
    "labwork: the display has 8 bits a pixel (256 colours), and the window needs 16 or more: set the display to thousands or millions of colours"
stop_xorg

# --- No font: a fontconfig that knows no folder of fonts ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
CONF
expect_refusal "no font" \
    "labwork: no installed font has Cyrillic letters, so every text would be drawn as boxes: install one (Debian: fonts-dejavu-core)" \
    FONTCONFIG_FILE="$work/fonts.conf"
# The same display with the system's fonts: the window opens (what the refusals above are told from).
if start_labwork "the system's fonts, 24 bits a pixel"; then
    expect_size 1600x900 "the system's fonts: while running"
    press_escape
    expect_exit "the system's fonts"
fi
end_case
stop_xorg

finish "display needs"
