#!/bin/bash
# The display guardian is labwork started again, in a session of its own, with a pipe named by
# LABWORK_DISPLAY_GUARDIAN_FD. The variable alone (left in an environment by accident) must not turn a
# start into a guardian, whatever descriptor 3 is, and a guardian given a pipe it cannot read a record
# from says so and ends without touching anything. No X server: the
# guardian's own giving back is in waysout_test.sh.
#
# usage: guardian_mode_test.sh LABWORK_BINARY
set -uo pipefail

labwork=$1
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/labwork-guardian.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs labwork with the variable set (to 3 unless VALUE is given) and fd 3 given by the caller's
# redirection; checks status and stderr. The caller's redirection is on this function, not a pipeline,
# so that a failure is counted here and not lost in a subshell.
expect_run() {
    local what=$1 status=$2 expected_err=$3
    local err="$work/err" got
    env -u QT_QPA_PLATFORM -u DISPLAY LABWORK_DISPLAY_GUARDIAN_FD="${VALUE:-3}" timeout 30 ${SESSION:-} "$labwork" \
        2>"$err" >/dev/null
    got=$?
    [ $got -eq "$status" ] || fail "$what: exit status $got, expected $status: $(cat "$err")"
    [ "$(cat "$err")" = "$expected_err" ] || fail "$what: stderr is: $(cat "$err")"
}

no_display="labwork: no X display to open (DISPLAY is not set): start it from a desktop session or set DISPLAY"
stray() { printf 'labwork: LABWORK_DISPLAY_GUARDIAN_FD=%s is set, but this is no display guard that labwork started (%s); the variable is ignored\n%s' "${VALUE:-3}" "$1" "$no_display"; }

# A stray variable: labwork says so and starts as usual (here: no display), whatever descriptor 3 is.
expect_run "variable, no descriptor" 1 "$(stray "descriptor 3 is no pipe")" 3<&-
echo data >"$work/file"
expect_run "variable, a plain file" 1 "$(stray "descriptor 3 is no pipe")" 3<"$work/file"
VALUE=4 expect_run "variable naming another descriptor" 1 "$(VALUE=4 stray "it names no descriptor but 3")" 4< <(:)
# A pipe from the shell that started it, empty and still open: no silent guardian waiting on it.
exec {held}< <(sleep 60)
held_pid=$!
expect_run "a pipe from the shell" 1 "$(stray "it has no session of its own")" 3<&$held
SESSION=setsid expect_run "a pipe, in a session of its own, that holds nothing yet" 2 \
    "labwork: the display guard found no record of the display's sizes in its pipe; it ends" 3<&$held
kill "$held_pid" 2>/dev/null
exec {held}<&-

# Opens descriptor $filled on a pipe that holds TEXT (printf's escapes) in full and has no writer left,
# as the program hands its guard the record: written before the start, so that no process
# substitution still writing makes a guard find half a record.
fill_pipe() {
    local fifo="$work/fifo" writer
    rm -f "$fifo"
    mkfifo "$fifo"
    exec {writer}<>"$fifo"
    printf '%b' "$1" >&$writer
    exec {filled}<"$fifo"
    exec {writer}>&-
    rm -f "$fifo"
}

# Started as the program starts its guard, with a pipe that holds no whole record: it says so and ends,
# touching nothing.
no_sizes="labwork: the display guard found no record of the display's sizes in its pipe; it ends"
fill_pipe 'something else\n'
SESSION=setsid expect_run "pipe without a record" 2 "$no_sizes" 3<&$filled
exec {filled}<&-
fill_pipe 'labwork-display-guardian 1920 1080\n'
SESSION=setsid expect_run "pipe with half a record" 2 "$no_sizes" 3<&$filled
exec {filled}<&-
fill_pipe 'labwork-display-guardian 1920 1080 1600 900\n'
SESSION=setsid expect_run "record without the layouts" 2 \
    "labwork: the display guard found no record of the monitors' layout in its pipe; it ends" 3<&$filled
exec {filled}<&-

fill_pipe 'labwork-display-guardian 1920 1080 1600 900\nsaved size 1920 1080\n'
SESSION=setsid expect_run "record without the planned layout" 2 \
    "labwork: the display guard found no record of the monitors' layout in its pipe; it ends" 3<&$filled
exec {filled}<&-

# A record, then the end (during the switch, or after it), with no display to give anything back to:
# the guardian ends quietly.
record='labwork-display-guardian 1920 1080 1600 900\nsaved size 1920 1080\nplanned size 1600 900\n'
fill_pipe "$record"
SESSION=setsid expect_run "record, no display" 0 "" 3<&$filled
exec {filled}<&-
fill_pipe "${record}set size 1600 900\n"
SESSION=setsid expect_run "record and the layout set, no display" 0 "" 3<&$filled
exec {filled}<&-

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all guardian mode checks passed"
