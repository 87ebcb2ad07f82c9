#!/bin/sh
# make run: opens labwork's window, on the X display or, in a session with a Wayland display only, as a
# Wayland client. Where neither can be opened, says so in one line and plays the whole work off screen
# instead (scripts/walkthrough.sh), ending with the folder of its pictures.
# Usage: scripts/run.sh [BUILD_DIR [FOLDER]]   (defaults: build and BUILD_DIR/walkthrough)
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)

# Why the Wayland display cannot be opened; nothing when a compositor's socket is there, found as the
# Wayland client library finds it: a name in XDG_RUNTIME_DIR, or a path.
wayland_problem() {
    case $WAYLAND_DISPLAY in
        /*) socket=$WAYLAND_DISPLAY ;;
        *) socket=${XDG_RUNTIME_DIR:-}/$WAYLAND_DISPLAY ;;
    esac
    if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
        echo "XDG_RUNTIME_DIR, where the Wayland display \"$WAYLAND_DISPLAY\" is, is not set"
    elif [ ! -S "$socket" ]; then
        echo "no compositor at the Wayland display \"$WAYLAND_DISPLAY\""
    fi
}

# The display labwork itself opens: the first platform QT_QPA_PLATFORM names, where it is set; unset, the
# X display where DISPLAY is set, the Wayland display where only WAYLAND_DISPLAY is.
platform=$(printf '%s' "${QT_QPA_PLATFORM:-}" | cut -d ';' -f 1 | cut -d : -f 1)
if [ -n "$platform" ] && [ "$platform" != xcb ]; then
    exec "$build/app/labwork"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "$platform" ]; then
    if [ -z "${DISPLAY:-}" ]; then
        why="DISPLAY is not set"
    elif ! xdpyinfo >/dev/null 2>&1; then
        why="the X display \"$DISPLAY\" cannot be opened"
        # A session's Wayland display beside an X display that is gone: labwork, asked to, opens there.
        if [ -z "$platform" ] && [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "$(wayland_problem)" ]; then
            echo "The X display \"$DISPLAY\" cannot be opened: labwork's window opens on the Wayland display \"$WAYLAND_DISPLAY\" instead."
            export QT_QPA_PLATFORM=wayland
            exec "$build/app/labwork"
        fi
    else
        exec "$build/app/labwork"
    fi
elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
    why=$(wayland_problem)
    [ -n "$why" ] || exec "$build/app/labwork"
else
    why="neither DISPLAY nor WAYLAND_DISPLAY is set"
fi
echo "No display to show labwork's window ($why): playing the whole laboratory work off screen instead."
exec sh "$here/walkthrough.sh" "$build" ${2:+"$2"}
