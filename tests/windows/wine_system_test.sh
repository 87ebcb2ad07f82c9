#!/bin/bash
# The Wine prefix of a Windows test system says, from inside, the Windows it stands for: Wine's own cmd and
# registry (what an installer reads) and windowprobe.exe, a program of the build (RtlGetVersion, the native
# machine and its own width), whether it runs natively or under WoW64. The prefix refuses to be taken for the
# other system.
#
# usage: wine_system_test.sh WINE_RUN PREFIX_ROOT WINDOWPROBE.exe PROGRAM_BITS
#   LABWORK_WINE_SYSTEM (environment) win7_32 or win10_64; the prefix is PREFIX_ROOT-<system>
#   PROGRAM_BITS        32 or 64: the build's programs
# A prefix that cannot be made is a failure.
set -uo pipefail

wine_run=$1 prefix=$2-${LABWORK_WINE_SYSTEM:?LABWORK_WINE_SYSTEM names the system} probe=$3 bits=$4
system=$LABWORK_WINE_SYSTEM
failures=0
fail() { echo "FAIL: $system: $*" >&2; failures=$((failures + 1)); }

#        version     service pack      machine  the registry's PROCESSOR_ARCHITECTURE  the other system
case $system in
    win7_32) expected=(6.1.7601 "Service Pack 1" x86 x86 win10_64) ;;
    win10_64) expected=(10.0.19045 "" x64 AMD64 win7_32) ;;
    *) echo "FAIL: no such system: $system" >&2; exit 1 ;;
esac
run() { "$wine_run" "$prefix" "" "$@" 2>/dev/null | tr -d '\r'; }

"$wine_run" "$prefix" "" --make-prefix || { fail "the prefix cannot be made"; exit 1; }

said=$(run cmd /c ver | grep -o '[0-9][0-9.]*')
[ "$said" = "${expected[0]}" ] || fail "cmd's ver says \"$said\", expected ${expected[0]}"
registry() { run reg query "$1" /v "$2" | awk -v name="$2" '$1 == name {sub(/^ *[^ ]+ +[^ ]+ */, ""); print}'; }
current='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
[ "$(registry "$current" CurrentVersion).$(registry "$current" CurrentBuildNumber)" = "${expected[0]%.*}.${expected[0]##*.}" ] ||
    fail "the registry says $(registry "$current" CurrentVersion) build $(registry "$current" CurrentBuildNumber)"
[ "$(registry "$current" CSDVersion)" = "${expected[1]}" ] ||
    fail "the registry's service pack is \"$(registry "$current" CSDVersion)\", expected \"${expected[1]}\""
architecture=$(registry 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' PROCESSOR_ARCHITECTURE)
[ "$architecture" = "${expected[3]}" ] || fail "PROCESSOR_ARCHITECTURE is \"$architecture\", expected ${expected[3]}"

answer=$(run "$probe" system)
echo "$system, as windowprobe.exe ($bits-bit) sees it:"
sed 's/^/  /' <<<"$answer"
for line in "version ${expected[0]}" "servicepack ${expected[1]}" "machine ${expected[2]}" "process $bits"; do
    grep -qxF "$line" <<<"$answer" || fail "windowprobe does not say \"$line\""
done

LABWORK_WINE_SYSTEM=${expected[4]} "$wine_run" "$prefix" "" --make-prefix 2>/dev/null &&
    fail "the prefix let itself be taken for ${expected[4]}"

[ $failures -eq 0 ] || exit 1
echo "PASS: $system"
