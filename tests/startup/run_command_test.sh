#!/bin/bash
# `make run` (scripts/run.sh): on an X display it opens labwork's window, with nothing on stderr also
# where XDG_RUNTIME_DIR is not set (a desktop reached through `sudo -i`); with a Wayland display alone it
# starts labwork as a Wayland client; where no display can be opened it says so in one line, plays the
# whole work off screen and names the folder of its pictures last.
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
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM sh "$run_sh" "$build" "$folder" 2>"$work/run.err")
status=$?
[ $status -eq 0 ] || { fail "no display: exit status $status"; cat "$work/run.err" >&2; }
first=$(head -n 1 <<<"$output")
last=$(tail -n 1 <<<"$output")
[ "$first" = "No display to show labwork's window (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the whole laboratory work off screen instead." ] ||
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

# --- Displays that cannot be opened: the reason in the first line, then the walkthrough all the same ---
missing_display=""
for n in 29 28 27 26 25; do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then missing_display=:$n; break; fi
done
mkdir -m 700 "$work/empty-runtime"
while IFS='|' read -r what reason settings; do
    # shellcheck disable=SC2086 # the settings are words for env
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR $settings \
        sh "$run_sh" "$build" "$work/walkthrough-$what" 2>"$work/run.err")
    status=$?
    [ $status -eq 0 ] || { fail "$what: exit status $status"; cat "$work/run.err" >&2; }
    first=$(head -n 1 <<<"$output")
    [ "$first" = "No display to show labwork's window ($reason): playing the whole laboratory work off screen instead." ] ||
        fail "$what: first line is: $first"
    [ "$(ls "$work/walkthrough-$what"/*.png 2>/dev/null | wc -l)" -eq 8 ] || fail "$what: the walkthrough did not draw its 8 pictures"
done <<CASES
x11-missing|the X display "$missing_display" cannot be opened|DISPLAY=$missing_display WAYLAND_DISPLAY=labwork-none XDG_RUNTIME_DIR=$work/empty-runtime
xcb-without-display|DISPLAY is not set|QT_QPA_PLATFORM=xcb
wayland-missing|no compositor at the Wayland display "labwork-none"|WAYLAND_DISPLAY=labwork-none XDG_RUNTIME_DIR=$work/empty-runtime
wayland-without-runtime|XDG_RUNTIME_DIR, where the Wayland display "wayland-0" is, is not set|WAYLAND_DISPLAY=wayland-0
CASES

# --- A Wayland display alone, or beside an X display that is gone: labwork runs as its client ---
# Without Weston this case alone is left out (the others have run), but under CI=true that is a failure.
wayland_unavailable() {
    if [ "${CI:-}" = true ]; then
        fail "$* (under CI=true this is a failure: CI installs it)"
    else
        echo "SKIP: the Wayland case: $*"
    fi
}
if ! command -v weston >/dev/null; then
    wayland_unavailable "no weston (Debian: weston)"
else
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR=$work/runtime weston --backend=headless-backend.so --use-pixman --socket=labwork-run \
        --width=1920 --height=1080 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_for 15 test -S "$work/runtime/labwork-run"
    if [ ! -S "$work/runtime/labwork-run" ]; then
        wayland_unavailable "weston did not start: $(tail -5 "$work/weston.log")"
    else
        # A session with a Wayland display alone, and one whose X display is gone beside it.
        while IFS='|' read -r what said settings; do
            # shellcheck disable=SC2086 # the settings are words for env
            env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=labwork-run $settings \
                sh "$run_sh" "$build" "$work/walkthrough-$what" >"$work/$what.out" 2>"$app_err" &
            app_pid=$!
            wait_for 15 sh -c "[ \"\$(ps -o comm= -p $app_pid)\" = labwork ]" ||
                fail "$what: run.sh did not hand over to labwork: $(cat "$work/$what.out" "$app_err")"
            # Still there a while later: it opened the compositor's display rather than saying it could not.
            sleep 2
            kill -0 "$app_pid" 2>/dev/null || fail "$what: labwork ended: $(cat "$app_err")"
            [ ! -e "$work/walkthrough-$what" ] || fail "$what: the walkthrough ran"
            [ "$(cat "$work/$what.out")" = "$said" ] || fail "$what: run.sh said: $(cat "$work/$what.out")"
            kill -TERM "$app_pid" 2>/dev/null
            wait "$app_pid"
            status=$?
            [ $status -eq 143 ] || fail "$what: exit status $status after SIGTERM, expected 143"
            app_pid=""
        done <<CASES
wayland-alone||
x11-gone|The X display "$missing_display" cannot be opened: labwork's window opens on the Wayland display "labwork-run" instead.|DISPLAY=$missing_display
CASES
    fi
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
fi

# --- An X display: the window opens, as it always did, and says nothing without XDG_RUNTIME_DIR ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
walkthrough_before=$(ls "$build/walkthrough" 2>/dev/null | wc -l)
labwork_binary=$labwork
labwork=sh
labwork_prefix=(env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY)
if start_labwork "with a display" "$run_sh" "$build"; then
    [ "$(ps -o comm= -p "$app_pid")" = labwork ] || fail "with a display: run.sh did not hand over to labwork"
    press_escape
    expect_exit "with a display"
    [ ! -s "$app_err" ] || fail "with a display, without XDG_RUNTIME_DIR: labwork wrote on stderr: $(cat "$app_err")"
fi
labwork_prefix=()
labwork=$labwork_binary
end_case
[ "$(ls "$build/walkthrough" 2>/dev/null | wc -l)" -eq "$walkthrough_before" ] ||
    fail "with a display: the walkthrough ran too"
stop_xorg

finish "run command"
