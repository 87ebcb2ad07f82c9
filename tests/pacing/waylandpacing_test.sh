#!/bin/bash
# Runs waylandpacing_tests on Qt's Wayland platform under a headless Weston of its own, with no X display.
# usage: waylandpacing_test.sh TEST_PROGRAM
# Under CI=true a Weston that does not start is a failure; elsewhere it is a skip (77).
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$work"' EXIT
unavailable() {
    echo "waylandpacing: $1" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
}
command -v weston >/dev/null || unavailable "no weston (Debian: weston)"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --socket=labwork-pacing --width=1920 --height=1080 \
    >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/labwork-pacing" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/labwork-pacing" ] || unavailable "weston did not start: $(cat "$work/weston.log")"
WAYLAND_DISPLAY=labwork-pacing QT_QPA_PLATFORM=wayland "$program"
