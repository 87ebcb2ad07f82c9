#!/bin/bash
# The bench's test program links Qt Gui and no library of the widgets, X11, XRandR or giflib.
set -u
binary=$1
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
    echo "no NEEDED entries read from $binary" >&2
    exit 1
fi
echo "$needed" | grep -q '^libQt6Gui\.' || { echo "$binary does not link Qt Gui:" $needed >&2; exit 1; }
bad=$(echo "$needed" | grep -E '^lib(Qt6Widgets|X11|Xrandr|gif)\.' || true)
if [ -n "$bad" ]; then
    echo "$binary links more than Qt Gui:" $bad >&2
    exit 1
fi
echo "links:" $needed
