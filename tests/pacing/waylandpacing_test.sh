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
# Without Qt's own window decorations, which would have its Wayland plugin set up Mesa's EGL only to ask
# whether it can draw them, and Mesa leaves what it allocated then to LeakSanitizer in the sanitized build.
# The steps' pace does not depend on them.
WAYLAND_DISPLAY=labwork-pacing QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program"
