#!/bin/bash
# The display guardian is labwork started again with a pipe named by LABWORK_DISPLAY_GUARDIAN_FD. The
# variable alone (left in an environment by accident) must not turn a start into a guardian, and a
# guardian given a pipe it cannot read a record from ends without touching anything. No X server: the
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

# Runs labwork with the variable set and fd 3 given by the caller's redirection; checks status and stderr.
expect_run() {
    local what=$1 status=$2 expected_err=$3
    local err="$work/err" got
    env -u QT_QPA_PLATFORM -u DISPLAY LABWORK_DISPLAY_GUARDIAN_FD=3 timeout 30 "$labwork" 2>"$err" >/dev/null
    got=$?
    [ $got -eq "$status" ] || fail "$what: exit status $got, expected $status: $(cat "$err")"
    [ "$(cat "$err")" = "$expected_err" ] || fail "$what: stderr is: $(cat "$err")"
}

no_display="labwork: no X display to open (DISPLAY is not set): start it from a desktop session or set DISPLAY"

# A stray variable: descriptor 3 closed, or a plain file. labwork starts as usual (here: no display).
expect_run "variable, no descriptor" 1 "$no_display" 3<&-
echo data >"$work/file"
expect_run "variable, a plain file" 1 "$no_display" 3<"$work/file"

# A pipe whose first line is not the program's record, or a record without both layouts: nothing is
# done. (Fed through process substitution, not a pipe: a pipe would run expect_run in a subshell,
# whose failures this script would never count.)
expect_run "pipe without a record" 2 "" 3< <(printf 'something else\n')
expect_run "pipe with half a record" 2 "" 3< <(printf 'labwork-display-guardian 1920 1080\n')
expect_run "record without the layouts" 2 "" 3< <(printf 'labwork-display-guardian 1920 1080 1600 900\n')
expect_run "record without the planned layout" 2 "" \
    3< <(printf 'labwork-display-guardian 1920 1080 1600 900\nsaved size 1920 1080\n')

# A record, then the end (during the switch, or after it), with no display to give anything back to:
# the guardian ends quietly.
record='labwork-display-guardian 1920 1080 1600 900\nsaved size 1920 1080\nplanned size 1600 900\n'
expect_run "record, no display" 0 "" 3< <(printf "$record")
expect_run "record and the layout set, no display" 0 "" 3< <(printf "${record}set size 1600 900\n")

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all guardian mode checks passed"
