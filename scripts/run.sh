#!/bin/sh
# make run: opens labwork's window. Where no display can be opened, says so in one line and plays the
# whole work off screen instead (scripts/walkthrough.sh), ending with the folder of its pictures.
# Usage: scripts/run.sh [BUILD_DIR [FOLDER]]   (defaults: build and BUILD_DIR/walkthrough)
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)

# As labwork itself: the first platform QT_QPA_PLATFORM names is tried first, and unset it is xcb.
platform=$(printf '%s' "${QT_QPA_PLATFORM:-}" | cut -d ';' -f 1 | cut -d : -f 1)
if [ -n "$platform" ] && [ "$platform" != xcb ]; then
    exec "$build/app/labwork"
fi
if [ -z "${DISPLAY:-}" ]; then
    why="DISPLAY is not set"
elif ! xdpyinfo >/dev/null 2>&1; then
    why="the X display \"$DISPLAY\" cannot be opened"
else
    exec "$build/app/labwork"
fi
echo "No display to show labwork's window ($why): playing the whole laboratory work off screen instead."
exec sh "$here/walkthrough.sh" "$build" ${2:+"$2"}
