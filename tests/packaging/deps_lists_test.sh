#!/bin/bash
# scripts/install-deps.sh names each Debian package once: in the list of what building and running need
# (make run) or in the list of what the tests need besides (make test), never in both nor twice in one.
#
# usage: deps_lists_test.sh INSTALL_DEPS_SCRIPT
set -uo pipefail

script=$1
run=$(sh "$script" list-run) || { echo "FAIL: $script list-run failed" >&2; exit 1; }
test=$(sh "$script" list-test) || { echo "FAIL: $script list-test failed" >&2; exit 1; }
[ -n "$run" ] && [ -n "$test" ] || { echo "FAIL: an empty list: run \"$run\", test \"$test\"" >&2; exit 1; }
twice=$(printf '%s\n' $run $test | sort | uniq -d)
if [ -n "$twice" ]; then
    echo "FAIL: named more than once in $script:" $twice >&2
    exit 1
fi
echo "$(printf '%s\n' $run | grep -c .) packages to run, $(printf '%s\n' $test | grep -c .) more to test, each named once"
