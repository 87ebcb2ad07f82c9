#!/bin/bash
# labwork started where no X display can be opened, or with a Qt platform that cannot open one: one
# line on stderr that says so and what to do, exit status 1, and never Qt's abort.
#
# usage: no_display_test.sh LABWORK_BINARY
set -uo pipefail

labwork=$1
failures=0

# A runtime folder of the test's own: where none is set (a desktop reached through `sudo -i`), the
# Wayland client library under Qt's Wayland plugin says so on stderr ("XDG_RUNTIME_DIR is invalid or not
# set"), a line that is not labwork's own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A display number that no server on this machine answers to.
missing=""
for n in 29 28 27 26 25; do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then missing=:$n; break; fi
done
[ -n "$missing" ] || { echo "no free display number to point DISPLAY at" >&2; exit 1; }

check() {
    local what=$1 expected=$2
    shift 2
    local err status
    err=$(env -u QT_QPA_PLATFORM "$@" timeout 30 "$labwork" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 1 ] || fail "$what: exit status $status, expected 1"
    [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || fail "$what: expected one line on stderr, got: $err"
    [ "$err" = "$expected" ] || fail "$what: stderr is: $err"
}

check "DISPLAY=$missing" \
    "labwork: cannot open the X display \"$missing\": start it from a desktop session or set DISPLAY" \
    DISPLAY="$missing"
check "DISPLAY unset" \
    "labwork: no X display to open (DISPLAY is not set): start it from a desktop session or set DISPLAY" \
    -u DISPLAY
check "QT_QPA_PLATFORM=xcb" \
    "labwork: cannot open the X display \"$missing\": start it from a desktop session or set DISPLAY" \
    DISPLAY="$missing" QT_QPA_PLATFORM=xcb

# A Qt platform that cannot open: one that is not installed, and Wayland where no compositor runs (the
# same line whether its plugin is missing or finds no compositor), also ahead of xcb in a list.
for platform in nosuchplatform wayland "wayland;xcb"; do
    check "QT_QPA_PLATFORM=$platform" \
        "labwork: cannot open a display through the Qt platform \"$platform\" (QT_QPA_PLATFORM): start it from a desktop session or unset QT_QPA_PLATFORM" \
        -u WAYLAND_DISPLAY DISPLAY="$missing" QT_QPA_PLATFORM="$platform"
done

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "no-display checks passed"
