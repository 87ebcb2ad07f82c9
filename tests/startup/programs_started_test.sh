#!/bin/bash
# labwork starts no program but its own display guard: traced with strace on Xorg with the dummy driver
# (so that the display switches and the guard starts), every execve of labwork and of what it starts is
# that of labwork itself or of /proc/self/exe, the guard. Run with no D-Bus session bus at all (where
# libdbus would otherwise start one through dbus-launch) and with one of the test's own.
#
# usage: programs_started_test.sh LABWORK_BINARY
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

if ! command -v strace >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: strace is not installed" >&2; exit 1; }
    echo "strace is not installed: skipped" >&2
    exit $skip
fi

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"

trace_case() {
    local what=$1 trace="$work/execve-$2.log"
    # LeakSanitizer cannot run under ptrace: a sanitized build is traced with its leak check off (the other
    # tests keep it).
    labwork_prefix=(strace -E "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
        -f -qq -e trace=execve -e signal=none -o "$trace")
    start_labwork "$what" || { end_case; return; }
    expect_size 1600x900 "$what: while running"
    press_escape
    expect_exit "$what"
    expect_size 1920x1080 "$what: after the end"
    # Every successful execve: the first is labwork itself, any other must be the guard.
    local programs
    programs=$(grep -E 'execve\(' "$trace" | grep -v ' = -1 ' | sed -E 's/^[0-9]+ +execve\("([^"]*)".*/\1/')
    echo "$what: $(tr '\n' ' ' <<<"$programs")"
    grep -q '/proc/self/exe' <<<"$programs" || fail "$what: the display guard was not started"
    local others
    others=$(tail -n +2 <<<"$programs" | grep -vx '/proc/self/exe')
    [ -z "$others" ] || fail "$what: labwork started $(tr '\n' ' ' <<<"$others")"
    # A program tried and not found counts too: dbus-launch looked for along PATH is the fault this catches.
    local tried
    tried=$(grep -E 'execve\(' "$trace" | grep ' = -1 ' | sed -E 's/^[0-9]+ +execve\("([^"]*)".*/\1/' | sort -u)
    [ -z "$tried" ] || fail "$what: labwork tried to start $(tr '\n' ' ' <<<"$tried")"
    end_case
}

# No session bus: neither an address nor a per-user bus in the runtime folder.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
(
    unset DBUS_SESSION_BUS_ADDRESS
    export XDG_RUNTIME_DIR=$runtime
    trace_case "no session bus" nobus
    [ $failures -eq 0 ]
) || failures=$((failures + 1))

if start_dbus_session; then
    trace_case "a session bus of the test's own" bus
else
    fail "no D-Bus session bus could be started"
fi

finish "programs started"
