#!/bin/bash
# Every way labwork can end gives the display back its size, on Xorg with the dummy video driver: the
# signals that cannot be caught or leave no time (SIGQUIT, SIGSEGV, SIGABRT, SIGKILL), a connection
# closed by xkill, the window (or its frame) destroyed by another client, every process named like labwork
# killed at once, the whole process group killed, a crash after the guardian itself was killed, a crash
# signal on the display's first change of screen in the middle of the switch (30 runs); a window unmapped
# from outside is mapped again. The guardian gives back only the size labwork set and ends with it. A second start raises the running window and leaves the display alone;
# a SIGHUP ignored by nohup stays ignored.
#
# usage: waysout_test.sh LABWORK_BINARY SIGNAL_ON_SCREEN_CHANGE
# Exits 77 (reported by CTest as skipped) only when no Xorg server can be started at all and CI is not true.
set -uo pipefail

labwork=$1
signal_on_screen_change=$2
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

# A background job of a script starts with SIGQUIT ignored; from a desktop or a terminal it is not.
labwork_prefix=(env --default-signal=QUIT)
# The crash rows would leave core files.
ulimit -c 0

guardian=""
# The guardian is labwork's only child while labwork runs.
find_guardian() { guardian=$(pgrep -P "$app_pid" -x display-guard); }
guardian_gone() {
    ! kill -0 "$guardian" 2>/dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$guardian/stat" 2>/dev/null
}
expect_guardian_gone() {
    [ -z "$guardian" ] || wait_for 10 guardian_gone || fail "$1: the guardian $guardian still runs"
}
window_count() { xdotool search --class labwork 2>/dev/null | wc -l; }
map_state_is() { xwininfo -id "$window" | grep -q "Map State: $1"; }
active_window_is() {
    [ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *//p')" = "$(printf '0x%x' "$window")" ]
}

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
expect_size 1920x1080 "before the start"

# --- Ends the program cannot clean up after: the guardian gives the display back ---
for how in SIGQUIT SIGSEGV SIGABRT SIGKILL xkill; do
    start_labwork "$how" || { end_case; continue; }
    expect_size 1600x900 "$how: while running"
    wait_for 5 find_guardian || fail "$how: no guardian runs beside labwork"
    if [ "$how" = xkill ]; then
        xkill -id "$window" >/dev/null || fail "xkill failed"
    else
        kill -s "${how#SIG}" "$app_pid"
    fi
    expect_exit "$how" nonzero
    expect_size 1920x1080 "$how: after the end"
    expect_guardian_gone "$how"
    grep -q "^labwork: the program ended without giving the display back its size; 1920x1080 is set again$" \
        "$app_err" || fail "$how: the guardian said nothing: $(cat "$app_err")"
    if [ "$how" = xkill ]; then
        grep -q "Did the X11 server die" "$app_err" && fail "xkill: Qt's message: $(cat "$app_err")"
        grep -q '^labwork: the connection to the X display ".*" was closed from outside' "$app_err" ||
            fail "xkill: no line about the closed connection: $(cat "$app_err")"
    fi
    end_case
done

# --- A crash signal the moment the switch first changes the screen, before the program could go on ---
# The signal comes on the first RandR screen-change event, with the mode switched and the screen not
# yet shrunk to it (or a moment later): the guardian, watching from before the switch, gives back.
crash_runs=30
crash_signals=(SEGV ABRT KILL)
stuck=0
for run in $(seq 1 $crash_runs); do
    sig=${crash_signals[$((run % 3))]}
    ended=$(env --default-signal=QUIT "$signal_on_screen_change" "$(kill -l "$sig")" "$labwork" 2>"$app_err")
    status=$?
    if [ $status -ne 0 ]; then
        fail "crash on the first screen change, run $run (SIG$sig): the helper ended with $status: $(cat "$app_err")"
    elif [ "$ended" != "signal $(kill -l "$sig")" ] && { [ "$ended" = "exit 0" ] || [ "$sig" = KILL ]; }; then
        # A sanitizer catches SIGSEGV and ends the process with a status of its own; nothing ends well.
        fail "crash on the first screen change, run $run (SIG$sig): labwork ended by \"$ended\""
    fi
    if ! wait_for 10 size_is 1920x1080; then
        stuck=$((stuck + 1))
        fail "crash on the first screen change, run $run (SIG$sig): the display stays $(current_size) ($(xrandr --current | grep -c '\*') mode(s) current)"
    fi
    # A display left switched would make every later run start on 1600 x 900 and switch nothing.
    restore_display || { fail "crash on the first screen change: the display cannot be given back its $initial_size"; break; }
done
echo "crash on the first screen change: display given back in $((crash_runs - stuck)) of $crash_runs runs"

# --- The whole process group killed at once (a session's end, kill -9 -PGID): the guardian is not in it ---
labwork_prefix=(setsid env --default-signal=QUIT)
if start_labwork "process group killed"; then
    expect_size 1600x900 "process group killed: while running"
    wait_for 5 find_guardian || fail "process group killed: no guardian"
    [ "$(ps -o pgid= -p "$app_pid" | tr -d ' ')" = "$app_pid" ] || fail "process group killed: labwork leads no group of its own"
    kill -KILL -- -"$app_pid"
    expect_exit "process group killed" nonzero
    expect_size 1920x1080 "process group killed: after the end"
    expect_guardian_gone "process group killed"
fi
end_case
labwork_prefix=(env --default-signal=QUIT)

# --- The guardian killed first: labwork starts another, and a crash after it still gives the display back ---
if start_labwork "guardian killed"; then
    expect_size 1600x900 "guardian killed: while running"
    wait_for 5 find_guardian || fail "guardian killed: no guardian"
    first=$guardian
    kill -KILL "$first"
    another_guardian() { find_guardian && [ -n "$guardian" ] && [ "$guardian" != "$first" ]; }
    wait_for 5 another_guardian || fail "guardian killed: no new guardian after $first was killed"
    grep -q "^labwork: the process that gives the display back ended; another one is started$" "$app_err" ||
        fail "guardian killed: labwork said nothing of it: $(cat "$app_err")"
    grep -q '^[0-9]* ([^)]*) Z' "/proc/$first/stat" 2>/dev/null && fail "guardian killed: $first is left a zombie"
    kill -SEGV "$app_pid"
    expect_exit "guardian killed, then a crash" nonzero
    expect_size 1920x1080 "guardian killed, then a crash"
    expect_guardian_gone "guardian killed, then a crash"
fi
end_case

# --- Every process named like labwork killed at once, as a teacher's pkill -9 labwork does ---
# pkill itself would reach other tests' labworks too: the same match (by name, or with -f by the whole
# command line) is taken here among this labwork and its children only, and all of them killed at once.
family_named_like_labwork() {
    local children
    children=$(pgrep -d '|' -P "$app_pid")
    pgrep "$@" labwork | grep -xE "$app_pid${children:+|$children}"
}
for match in name command-line; do
    how="every process whose $match holds labwork killed"
    start_labwork "$how" || { end_case; continue; }
    expect_size 1600x900 "$how: while running"
    wait_for 5 find_guardian || fail "$how: no guardian"
    if [ "$match" = name ]; then victims=$(family_named_like_labwork); else victims=$(family_named_like_labwork -f); fi
    grep -qx "$guardian" <<<"$victims" && fail "$how: the guardian's $match holds labwork"
    # shellcheck disable=SC2086
    kill -KILL $victims
    expect_exit "$how" nonzero
    expect_size 1920x1080 "$how: after the end"
    expect_guardian_gone "$how"
    end_case
done

# --- A size someone else chose meanwhile is left as it is ---
if start_labwork "changed meanwhile"; then
    expect_size 1600x900 "changed meanwhile: while running"
    wait_for 5 find_guardian || fail "changed meanwhile: no guardian"
    xrandr -s 1280x1024
    expect_size 1280x1024 "changed meanwhile: after xrandr"
    kill -KILL "$app_pid"
    expect_exit "changed meanwhile" 137
    expect_guardian_gone "changed meanwhile"
    [ "$(current_size)" = 1280x1024 ] || fail "changed meanwhile: the guardian set $(current_size)"
    grep -q "is set again" "$app_err" && fail "changed meanwhile: the guardian acted: $(cat "$app_err")"
fi
end_case

# --- A close the program handles itself leaves the guardian nothing to do ---
if start_labwork "escape"; then
    wait_for 5 find_guardian || fail "escape: no guardian"
    press_escape
    expect_exit "escape"
    expect_size 1920x1080 "escape: after the end"
    expect_guardian_gone "escape"
    [ -s "$app_err" ] && grep -q "^labwork:" "$app_err" && fail "escape: labwork said: $(cat "$app_err")"
fi
end_case

# --- The window destroyed by another client: the program ends as on a close ---
if start_labwork "destroyed from outside"; then
    expect_size 1600x900 "destroyed from outside: while running"
    /usr/bin/python3 "$here/destroy_window.py" "$window" || fail "destroyed from outside: the helper failed"
    expect_exit "destroyed from outside"
    expect_size 1920x1080 "destroyed from outside: after the end"
    grep -q "is set again" "$app_err" && fail "destroyed from outside: left to the guardian: $(cat "$app_err")"
    grep -qE "XCB error|qt\.qpa" "$app_err" && fail "destroyed from outside: Qt warned: $(cat "$app_err")"
fi
end_case

# --- The window unmapped by another client comes back, with or without a window manager ---
for wm in none openbox; do
    how="unmapped from outside, window manager $wm"
    [ "$wm" = openbox ] && start_openbox
    if start_labwork "$how"; then
        xdotool windowunmap "$window" || fail "$how: xdotool windowunmap failed"
        wait_for 5 map_state_is IsViewable || fail "$how: the window stays unmapped"
        expect_size 1600x900 "$how: while running"
        press_escape
        expect_exit "$how"
        expect_size 1920x1080 "$how: after the end"
    fi
    end_case
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        wm_pid=""
    fi
done

# --- Started under nohup: SIGHUP stays ignored ---
nohup "$labwork" >/dev/null 2>"$app_err" &
app_pid=$!
if wait_for 15 window_id; then
    window=$(window_id)
    expect_size 1600x900 "nohup: while running"
    kill -HUP "$app_pid"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "nohup: SIGHUP ended labwork"
    [ "$(current_size)" = 1600x900 ] || fail "nohup: after SIGHUP the display is $(current_size)"
    press_escape
    expect_exit "nohup"
    expect_size 1920x1080 "nohup: after the end"
else
    fail "nohup: no labwork window"
fi
end_case

# --- Two starts at the same moment: one window, the other start ends with 0 ---
"$labwork" >/dev/null 2>"$work/first.err" &
first=$!
"$labwork" >/dev/null 2>"$work/second.err" &
second=$!
wait_for 15 window_id || fail "at once: no window"
ended=""
end=$((SECONDS + 15))
while [ -z "$ended" ] && [ $SECONDS -lt $end ]; do
    kill -0 "$first" 2>/dev/null || ended=$first
    kill -0 "$second" 2>/dev/null || ended=$second
    sleep 0.05
done
if [ -n "$ended" ]; then
    wait "$ended"
    status=$?
    [ $status -eq 0 ] || fail "at once: the start that gave way ended with $status"
    app_pid=$((first + second - ended))
    sleep 0.5
    [ "$(window_count)" -eq 1 ] || fail "at once: $(window_count) labwork windows"
    kill -0 "$app_pid" 2>/dev/null || fail "at once: the other start ended too"
    window=$(window_id)
    expect_size 1600x900 "at once: while running"
    press_escape
    expect_exit "at once"
    expect_size 1920x1080 "at once: after the end"
else
    fail "at once: both starts still run"
    kill -KILL "$first" "$second" 2>/dev/null
fi
end_case

# --- Under openbox: a second start brings the minimised window back and leaves the display alone ---
start_openbox
if start_labwork "second start"; then
    expect_size 1600x900 "second start: while running"
    xdotool windowminimize "$window"
    wait_for 10 map_state_is IsUnMapped || fail "second start: the window would not minimise"
    # xrandr's own change shows whether the second start touched the display: it must not set 1600x900.
    xrandr -s 1280x1024
    expect_size 1280x1024 "second start: after xrandr"
    timeout 15 "$labwork" >/dev/null 2>"$work/second.err"
    status=$?
    [ $status -eq 0 ] || fail "second start: exit status $status, expected 0: $(cat "$work/second.err")"
    [ "$(current_size)" = 1280x1024 ] || fail "second start: the display became $(current_size)"
    [ "$(window_count)" -eq 1 ] || fail "second start: $(window_count) labwork windows"
    wait_for 10 map_state_is IsViewable || fail "second start: the running window stays minimised"
    wait_for 10 active_window_is || fail "second start: the running window is not the active one"
    kill -0 "$app_pid" 2>/dev/null || fail "second start: the first labwork ended"
    xrandr -s 1600x900
    press_escape
    expect_exit "second start"
    expect_size 1920x1080 "second start: after the first ends"
fi
end_case

# --- Under openbox, the frame destroyed by another client takes the window with it ---
if start_labwork "frame destroyed"; then
    wait_for 10 frame_is "0 50 1600 800" || fail "frame destroyed: no frame around the window"
    frame=$(xwininfo -id "$window" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    /usr/bin/python3 "$here/destroy_window.py" "$frame" || fail "frame destroyed: the helper failed"
    expect_exit "frame destroyed"
    expect_size 1920x1080 "frame destroyed: after the end"
fi
end_case
stop_xorg

finish "ways out"
