#!/bin/bash
# Runs waylandpacing_tests on Qt's Wayland platform under a headless Weston of its own, with no X display,
# and Weston's timeline of its commits and repaints written down beside it (weston-debug).
# usage: waylandpacing_test.sh TEST_PROGRAM [GTEST_OPTIONS...]
# Under CI=true a Weston that does not start is a failure; elsewhere it is a skip (77).
# LABWORK_WAYLAND_SOCKET names Weston's socket (in a runtime folder of the test's own).
set -uo pipefail
program=$1
shift
work=$(mktemp -d)
weston=""
timeline=""
trap 'kill $timeline $weston 2>/dev/null; wait $timeline $weston 2>/dev/null; rm -rf "$work"' EXIT
unavailable() {
    echo "waylandpacing: $1" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
}
command -v weston >/dev/null || unavailable "no weston (Debian: weston)"
command -v weston-debug >/dev/null || unavailable "no weston-debug (Debian: weston)"
socket=${LABWORK_WAYLAND_SOCKET:-labwork-pacing}
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY
# --debug lets weston-debug subscribe to the timeline.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1920 --height=1080 --debug \
    >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || unavailable "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=$socket
# Weston writes the timeline into the file itself, as each event happens.
weston-debug -o "$work/timeline.jsonl" timeline 2>"$work/timeline.log" &
timeline=$!
sleep 0.3
kill -0 "$timeline" 2>/dev/null || unavailable "weston-debug did not subscribe to the timeline: $(cat "$work/timeline.log")"
export LABWORK_WESTON_TIMELINE=$work/timeline.jsonl
# Without Qt's own window decorations, which would have its Wayland plugin set up Mesa's EGL only to ask
# whether it can draw them, and Mesa leaves what it allocated then to LeakSanitizer in the sanitized build.
# The steps' pace does not depend on them.
QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program" "$@"
