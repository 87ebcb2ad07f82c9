#!/bin/bash
# The pictures of README.md and docs/ are what the walkthrough draws today: each one drawn again has the
# committed file's pixels, and no picture is drawn that is not committed nor committed that is not
# drawn. A change to what the pages show that is not followed by `make docs-pictures` fails here.
#
# usage: pictures_test.sh BUILD_DIR DOCS_DIR   (BUILD_DIR holds app/labwork-script)
set -uo pipefail

build=$1
docs=$2
walkthrough="$(dirname "$0")/../../scripts/walkthrough.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! sh "$walkthrough" "$build" "$work/drawn" >"$work/out" 2>&1; then
    echo "FAIL: the walkthrough failed:" >&2
    cat "$work/out" >&2
    exit 1
fi

failures=0
compared=0
for file in "$docs"/*.png; do
    [ -e "$file" ] || continue
    name=${file##*/}
    drawn="$work/drawn/$name"
    if [ ! -e "$drawn" ]; then
        echo "FAIL: docs/$name is committed but the walkthrough no longer draws it" >&2
        failures=$((failures + 1))
        continue
    fi
    # The pixels, not the bytes: another zlib may pack the same picture otherwise.
    differing=$(compare -metric AE "$file" "$drawn" null: 2>&1)
    if [ "$differing" != 0 ]; then
        echo "FAIL: docs/$name differs from what the walkthrough draws now in $differing pixels" \
            "(make docs-pictures draws them again)" >&2
        failures=$((failures + 1))
    else
        compared=$((compared + 1))
    fi
done
for file in "$work/drawn"/*.png; do
    [ -e "$file" ] || continue
    name=${file##*/}
    if [ ! -e "$docs/$name" ]; then
        echo "FAIL: the walkthrough draws $name, which docs/ does not hold (make docs-pictures)" >&2
        failures=$((failures + 1))
    fi
done
if [ "$compared" -eq 0 ] && [ "$failures" -eq 0 ]; then
    echo "FAIL: no picture compared: neither $docs nor the walkthrough has any" >&2
    exit 1
fi
[ "$failures" -eq 0 ] || exit 1
echo "$compared pictures drawn again, each with the pixels of the one in docs/"
