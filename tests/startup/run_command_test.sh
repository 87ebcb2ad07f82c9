#!/bin/bash
# `make run` (scripts/run.sh): on an X display it opens labwork's window; where no display can be opened
# it says so in one line, plays the whole work off screen and names the folder of its pictures last.
#
# usage: run_command_test.sh LABWORK_BINARY   (the build folder is the one that holds app/labwork)
set -uo pipefail

labwork=$1
build=$(cd "$(dirname "$labwork")/.." && pwd)
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"
run_sh="$here/../../scripts/run.sh"

# --- No display: one line that says so, then the walkthrough ---
folder="$work/walkthrough"
output=$(env -u DISPLAY -u QT_QPA_PLATFORM sh "$run_sh" "$build" "$folder" 2>"$work/run.err")
status=$?
[ $status -eq 0 ] || { fail "no display: exit status $status"; cat "$work/run.err" >&2; }
first=$(head -n 1 <<<"$output")
last=$(tail -n 1 <<<"$output")
[ "$first" = "No display to show labwork's window (DISPLAY is not set): playing the whole laboratory work off screen instead." ] ||
    fail "no display: first line is: $first"
[ "$last" = "The pictures of the walkthrough are in $folder" ] || fail "no display: last line is: $last"

# Each picture with the reading the needles stopped at, where the step measures one.
while IFS='|' read -r name said; do
    grep -qF "$name.png" <<<"$output" || fail "no display: $name.png is not named"
    [ -z "$said" ] || grep -F "$name.png" <<<"$output" | grep -qF "$said" ||
        fail "no display: $name: expected \"$said\" in: $(grep -F "$name.png" <<<"$output")"
    [ "$(identify -format '%m %wx%h' "$folder/$name.png" 2>/dev/null)" = "PNG 1596x796" ] ||
        fail "no display: $folder/$name.png is not a PNG picture of the window's client area"
done <<'STEPS'
page-title|
page-procedure|
page-task|
bench-r1|the voltmeter shows 6 V, the ammeter 1.5 A
bench-r2|the voltmeter shows 6 V, the ammeter 1 A
bench-series|the voltmeter shows 6 V, the ammeter 0.6 A
bench-parallel|the voltmeter shows 3 V, the ammeter 1.25 A
page-questions|
STEPS
# Eight steps, eight different pictures: a step that shows the window unchanged fails here.
distinct=$(for f in "$folder"/*.png; do identify -format '%#\n' "$f"; done | sort -u | grep -c .)
[ "$distinct" -eq 8 ] || fail "no display: $distinct different pictures among the 8"

# --- An X display: the window opens, as it always did ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
walkthrough_before=$(ls "$build/walkthrough" 2>/dev/null | wc -l)
labwork_binary=$labwork
labwork=sh
if start_labwork "with a display" "$run_sh" "$build"; then
    [ "$(ps -o comm= -p "$app_pid")" = labwork ] || fail "with a display: run.sh did not hand over to labwork"
    press_escape
    expect_exit "with a display"
fi
labwork=$labwork_binary
end_case
[ "$(ls "$build/walkthrough" 2>/dev/null | wc -l)" -eq "$walkthrough_before" ] ||
    fail "with a display: the walkthrough ran too"
stop_xorg

finish "run command"
