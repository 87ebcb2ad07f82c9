#!/bin/bash
# The pictures the program embeds are the ones its drawing program draws today: each file drawn again
# is the committed one byte for byte, and no file is drawn that is not committed nor committed that is
# not drawn. A change to the drawing code that is not followed by `make pictures` fails here.
#
# usage: redraw_test.sh LABWORK_DRAW_PICTURES COMMITTED_PICTURES_DIR
set -uo pipefail

draw=$1
committed=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! QT_QPA_PLATFORM=offscreen "$draw" "$work/drawn" >"$work/out" 2>&1; then
    echo "FAIL: $draw failed:" >&2
    cat "$work/out" >&2
    exit 1
fi

failures=0
compared=0
for file in "$committed"/*; do
    name=${file##*/}
    if [ ! -e "$work/drawn/$name" ]; then
        echo "FAIL: $name is committed but no longer drawn" >&2
        failures=$((failures + 1))
    elif ! cmp -s "$file" "$work/drawn/$name"; then
        echo "FAIL: $name drawn again differs from the committed file (run make pictures):" \
            "$(cmp "$file" "$work/drawn/$name" 2>&1 | head -1)" >&2
        failures=$((failures + 1))
    else
        compared=$((compared + 1))
    fi
done
for file in "$work/drawn"/*; do
    [ -e "$file" ] || continue
    name=${file##*/}
    if [ ! -e "$committed/$name" ]; then
        echo "FAIL: $name is drawn but not committed" >&2
        failures=$((failures + 1))
    fi
done
if [ "$compared" -eq 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAIL: no picture compared: $committed is empty" >&2
    exit 1
fi
[ "$failures" -eq 0 ] || exit 1
echo "$compared pictures drawn again, each equal to the committed file"
