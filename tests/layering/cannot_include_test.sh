#!/bin/bash
# A library sees the headers of what it links and no others: builds TARGET (made of one file that
# includes HEADER) and expects the compiler to stop there because HEADER is not found. Any other
# failure, or a build that passes, fails the test.
#
# usage: cannot_include_test.sh CMAKE BUILD_FOLDER TARGET HEADER
set -uo pipefail
cmake=$1 build=$2 target=$3 header=$4
output=$("$cmake" --build "$build" --target "$target" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    echo "FAIL: $target compiled: $header is reachable from a library that does not link its own" >&2
    exit 1
fi
if ! grep -q "$header: No such file or directory" <<<"$output"; then
    echo "FAIL: $target failed for another reason than $header not being found:" >&2
    echo "$output" >&2
    exit 1
fi
echo "$target: $header not found, as it must not be"
