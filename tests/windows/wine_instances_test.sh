#!/bin/bash
# labwork.exe under Wine on Xorg with the dummy video driver, as a pupil and a teacher start and end it.
# One labwork per session: a second start, one after the other or at the same moment, leaves one window,
# ends with 0, leaves the display alone and brings a minimised window back; a start after a labwork that
# ended without letting its claim go takes the claim over. The display comes back at 1920 x 1080 however
# labwork's processes are ended with taskkill /F, as a teacher ends them from Task Manager: the guardian
# first, then the program; the program first, then the guardian; both at once (where Windows itself gives
# the display back, which Wine does not: see below). The guardian carries a name and a description of its
# own.
#
# usage: wine_instances_test.sh LAUNCHER WINDOWPROBE.exe LABWORK-GUARD.exe
#   LAUNCHER starts labwork.exe under Wine (LABWORK_WINEPREFIX names the prefix, LABWORK_EXE another program)
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

labwork=$1
probe=$2
guard=$3
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

wine_prefix="$work/wineprefix"
# shellcheck source=winetestlib.sh
source "$here/winetestlib.sh"
export LABWORK_WINEPREFIX=$wine_prefix

windows() { LABWORK_EXE=$1 "$labwork" "${@:2}" 2>/dev/null | tr -d '\r'; }
# The processes Windows has of that image name.
processes_named() { windows "$probe" processes | awk -v name="$1" 'tolower($1) == tolower(name) {print $2}'; }
count_named() { processes_named "$1" | wc -l; }
count_is() { [ "$(count_named "$1")" -eq "$2" ]; }
window_count() {
    local id n=0
    for id in $(xdotool search --onlyvisible --class labwork 2>/dev/null); do
        [ "$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/{print $NF}')" -gt 1 ] 2>/dev/null && n=$((n + 1))
    done
    echo "$n"
}
another_guardian_than() {
    local now
    now=$(processes_named labwork-guard.exe)
    [ -n "$now" ] && [ "$now" != "$1" ]
}
# Ends the processes of those image names with taskkill /F, as Task Manager's "End task" does: by their
# ids, all in one taskkill (Wine's taskkill does not find other programs' processes by image name). Where
# none is left (a guardian that gave the display back and ended), there is nothing to end.
end_processes() {
    local name ids=()
    for name in "$@"; do
        for id in $(processes_named "$name"); do ids+=(/PID "$id"); done
    done
    [ ${#ids[@]} -gt 0 ] || return 0
    windows taskkill.exe /F "${ids[@]}" >/dev/null || fail "taskkill /F ${ids[*]} failed"
}
# Waits for the launcher of a labwork ended from outside; its exit status is whatever Wine makes of that.
expect_launcher_gone() {
    if wait_for 15 sh -c "! kill -0 $app_pid"; then
        wait "$app_pid" 2>/dev/null
        app_pid=""
    else
        fail "$1: Wine's launcher still runs"
    fi
}

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
LABWORK_EXE=--make-prefix "$labwork" || { fail "Wine does not start"; exit 1; }
expect_size 1920x1080 "before the start"

# --- What Task Manager shows: the guardian under its own name and description ---
program_description=$(windows "$probe" description 'Z:'"$(dirname "$guard" | tr / '\\')"'\labwork.exe')
guard_description=$(windows "$probe" description 'Z:'"$(tr / '\\' <<<"$guard")")
echo "descriptions: labwork.exe «$program_description», labwork-guard.exe «$guard_description»"
[ "$program_description" = "Лабораторные работы, 11класс" ] ||
    fail "labwork.exe is described as «$program_description»"
[ "$guard_description" = "Лабораторные работы: возврат размера экрана" ] ||
    fail "labwork-guard.exe is described as «$guard_description»"

# --- Two starts, one after the other ---
if start_labwork "second start"; then
    expect_size 1600x900 "second start: while the first runs"
    wait_for 15 count_is labwork-guard.exe 1 || fail "second start: no guardian beside the first start"
    "$labwork" >/dev/null 2>"$work/second.err" &
    second=$!
    if wait_for 60 sh -c "! kill -0 $second"; then
        wait "$second"
        status=$?
        [ $status -eq 0 ] || fail "second start: exit status $status, expected 0"
    else
        fail "second start: still runs beside the first"
        kill -KILL "$second" 2>/dev/null
    fi
    [ "$(window_count)" -eq 1 ] || fail "second start: $(window_count) labwork windows"
    [ "$(count_named labwork.exe)" -eq 1 ] || fail "second start: $(count_named labwork.exe) labwork.exe processes"
    [ "$(count_named labwork-guard.exe)" -eq 1 ] ||
        fail "second start: $(count_named labwork-guard.exe) guardians"
    expect_size 1600x900 "second start: after it ended"
    press_escape
    expect_exit "second start"
    expect_size 1920x1080 "second start: after the first one's exit"
fi
end_case
settle

# --- Two starts at the same moment ---
"$labwork" >/dev/null 2>"$work/first.err" &
one=$!
"$labwork" >/dev/null 2>"$work/other.err" &
other=$!
wait_for 60 window_id || fail "at once: no labwork window"
wait_for 60 sh -c "! kill -0 $one || ! kill -0 $other" || fail "at once: both starts still run"
if ! kill -0 "$one" 2>/dev/null; then ended=$one app_pid=$other; else ended=$other app_pid=$one; fi
wait "$ended"
status=$?
[ $status -eq 0 ] || fail "at once: the start that gave way ended with $status, expected 0"
sleep 1
[ "$(window_count)" -eq 1 ] || fail "at once: $(window_count) labwork windows"
[ "$(count_named labwork.exe)" -eq 1 ] || fail "at once: $(count_named labwork.exe) labwork.exe processes"
expect_size 1600x900 "at once: while the one runs"
window=$(window_id)
press_escape
expect_exit "at once"
expect_size 1920x1080 "at once: after the exit"
end_case
settle

# --- A second start while the window is minimised: the window comes back ---
iconic_is() { [ "$(windows "$probe" iconic)" = "$1" ]; }
if start_labwork "minimised"; then
    windows "$probe" minimize || fail "minimised: the probe could not minimise the window"
    wait_for 15 iconic_is 1 || fail "minimised: the window did not minimise"
    timeout 60 "$labwork" >/dev/null 2>"$work/second.err"
    status=$?
    [ $status -eq 0 ] || fail "minimised: the second start ended with $status, expected 0"
    wait_for 15 iconic_is 0 || fail "minimised: a second start left the window minimised"
    [ "$(count_named labwork.exe)" -eq 1 ] || fail "minimised: $(count_named labwork.exe) labwork.exe processes"
    press_escape
    expect_exit "minimised"
fi
end_case
settle

# --- The claim of a labwork ended from outside, handed to the next start as abandoned ---
# Windows destroys the claim with its last holder; here the probe holds it, as a start at that moment
# would, so that the next start finds it abandoned and must take it over.
if start_labwork "abandoned claim"; then
    # Not through windows(): its tr would hold the line back until the probe ends.
    LABWORK_EXE=$probe "$labwork" holdclaim >"$work/hold.out" 2>/dev/null &
    holder=$!
    wait_for 15 grep -q held "$work/hold.out" || fail "abandoned claim: the probe does not hold the claim"
    windows "$probe" terminate || fail "abandoned claim: the probe could not end labwork"
    expect_launcher_gone "abandoned claim"
    expect_size 1920x1080 "abandoned claim: after the end"
    # The X window of the labwork ended from outside lingers a moment: the next start's is another.
    wait_for 15 no_window || fail "abandoned claim: the window of the labwork ended is still there"
    if start_labwork "abandoned claim: the next start"; then
        expect_size 1600x900 "abandoned claim: the next start"
        press_escape
        expect_exit "abandoned claim: the next start"
    fi
    wait "$holder"
fi
end_case
settle

# --- Every labwork process ended from outside, in each order and at once ---
# Windows gives a mode set as a temporary one (CDS_FULLSCREEN) back by itself when the process that set it
# ends, whatever became of its guardian; Wine 8 does not. Under Wine, ending both at once therefore shows
# that no labwork process is left and that labwork asked for the mode as a temporary one (Wine's trace of the
# call says so), and the display is put back by the test.
asked_temporary_modes_only() {
    local calls
    calls=$(grep -a -A1 'NtUserChangeDisplaySettings (null)' "$app_err" | grep -a -c 'NtUserChangeDisplaySettings flags=FULLSCREEN$')
    [ "$calls" -ge 1 ] && [ "$calls" -eq "$(grep -a -c 'NtUserChangeDisplaySettings (null)' "$app_err")" ]
}
for how in guardian-first program-first at-once; do
    wait_for 15 no_window || fail "$how: a labwork window is still there before the start"
    labwork_prefix=()
    [ $how = at-once ] && labwork_prefix=(env WINEDEBUG=-all,trace+system)
    start_labwork "$how" || { end_case; continue; }
    expect_size 1600x900 "$how: while running"
    wait_for 15 count_is labwork-guard.exe 1 || fail "$how: no guardian"
    first_guardian=$(processes_named labwork-guard.exe)
    case $how in
        guardian-first)
            end_processes labwork-guard.exe
            # The program starts another guardian; a teacher then ends that one's program too.
            wait_for 15 another_guardian_than "$first_guardian" ||
                fail "guardian-first: no new guardian after the first was ended"
            expect_size 1600x900 "guardian-first: after the guardian was ended"
            end_processes labwork.exe
            ;;
        program-first)
            end_processes labwork.exe
            wait_for 15 count_is labwork.exe 0 || fail "program-first: labwork.exe still runs"
            end_processes labwork-guard.exe
            ;;
        at-once) end_processes labwork.exe labwork-guard.exe ;;
    esac
    expect_launcher_gone "$how"
    if [ $how = at-once ]; then
        wait_for 15 count_is labwork.exe 0 || fail "$how: labwork.exe is left running"
        asked_temporary_modes_only ||
            fail "$how: labwork asked for a mode Windows does not give back at its end: $(grep -a -A1 \
                'NtUserChangeDisplaySettings (null)' "$app_err" | tr '\n' ' ')"
    else
        expect_size 1920x1080 "$how: after both were ended"
    fi
    wait_for 15 count_is labwork-guard.exe 0 || fail "$how: a guardian is left running"
    end_case
    settle
done
stop_xorg

finish "Windows instances"
