#!/bin/bash
# The whole work with Orca, Debian's screen reader, and keys alone: on Xorg with the dummy driver,
# in a D-Bus session of the test's own (the AT-SPI bus and registry start in it on demand), with a
# HOME, runtime and configuration folders of its own, and speech-dispatcher's output going to
# speech_capture_module.py, which writes down every text Orca speaks. Orca starts first and turns
# accessibility on, as on a pupil's desktop; then labwork starts. Every key comes through XTest
# (xdotool). meter_watcher.py writes down when the meters come to rest.
#
# Orca is never started with --replace, which kills every other orca of the user: when one already
# runs for this user, the test does not start.
#
# usage: orca_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when Xorg, D-Bus, AT-SPI, Orca or speech-dispatcher
# is missing and CI is not true; under CI=true that is a failure.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

command -v orca >/dev/null || unavailable "no Orca (Debian: orca)"
command -v speech-dispatcher >/dev/null || unavailable "no speech-dispatcher (Debian: speech-dispatcher)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    unavailable "/usr/bin/python3 has no pyatspi (Debian: python3-pyatspi)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    unavailable "no AT-SPI bus to start (Debian: at-spi2-core)"
# Orca refuses to start while another Orca of the same user runs, so runs of this test from other
# build folders of the same user (which CTest's resource lock does not see) take turns on a lock of
# the user's; an Orca of some other origin is waited for a while.
exec 9>"${TMPDIR:-/tmp}/labwork-orca-test-$(id -u).lock"
flock -w 360 9 || unavailable "another run of this test held the Orca lock for 6 minutes"
other_orca() { pgrep -u "$(id -u)" -x orca >/dev/null; }
if other_orca && ! wait_for 60 eval '! other_orca'; then
    unavailable "an Orca of this user runs already, and a second one refuses to start"
fi

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"

# A home of the test's own: Orca's and speech-dispatcher's settings, the speech-dispatcher socket.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
spoken=$work/spoken.txt
: >"$spoken"
printf 'CaptureFile "%s"\n' "$spoken" >"$work/capture.conf"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "capture" "$here/speech_capture_module.py" "$work/capture.conf"
DefaultModule capture
LanguageDefaultModule "ru" "capture"
LogDir "$work/speechd"
CONF
# Orca's speech of Russian text needs nothing but the text reaching the module; its own words are
# English under C.UTF-8, where no Russian locale is installed.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then export LANG=ru_RU.UTF-8; else export LANG=C.UTF-8; fi
unset LC_ALL LANGUAGE QT_LINUX_ACCESSIBILITY_ALWAYS_ON

start_dbus_session || unavailable "the D-Bus session bus does not start (Debian: dbus-daemon)"

orca_pid=""
watcher_pid=""
stop_helpers() {
    for pid in $watcher_pid $orca_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    watcher_pid="" orca_pid=""
}
trap 'stop_helpers; on_exit' EXIT

# What Orca said since the last mark, one text a line.
mark=0
set_mark() { mark=$(wc -l <"$spoken"); }
said() { tail -n +"$((mark + 1))" "$spoken" | awk -F'\t' '$2 == "text" {print $3}'; }
heard() { said | grep -qF -- "$1"; }
# When TEXT was first heard since the mark (wall-clock seconds), and whether it was cut short.
heard_at() { tail -n +"$((mark + 1))" "$spoken" | awk -F'\t' -v t="$1" '$2 == "text" && index($3, t) {print $1; exit}'; }
cut_short() { tail -n +"$((mark + 1))" "$spoken" | awk -F'\t' -v t="$1" '$2 == "stopped" && index($3, t) {f=1} END {exit !f}'; }

expect_heard() {
    local seconds=$1 text=$2 what=$3
    if ! wait_for "$seconds" heard "$text"; then
        fail "$what: Orca did not say «$text»; it said:"
        said | sed 's/^/    /' >&2
        return 1
    fi
}
expect_not_heard() {
    local text=$1 what=$2
    if heard "$text"; then fail "$what: Orca said «$text»"; fi
}

press() {
    xdotool key --delay 120 "$@"
    sleep 0.4
}

# The lock is not handed on to Orca and what it starts (speech-dispatcher may outlive it a moment).
orca >"$work/orca.out" 2>&1 9>&- &
orca_pid=$!
if ! wait_for 30 heard "Screen reader on"; then
    cat "$work/orca.out" >&2
    unavailable "Orca did not start speaking"
fi
echo "Orca speaks"

/usr/bin/python3 "$here/meter_watcher.py" >"$work/meters.txt" 2>"$work/meters.err" &
watcher_pid=$!
wait_for 20 grep -q ready "$work/meters.txt" || fail "the meter watcher did not start: $(cat "$work/meters.err")"

start_labwork "orca" || { stop_helpers; finish "Orca"; }
xdotool windowfocus --sync "$window" 2>/dev/null
set_mark
expect_heard 20 "титульный лист push button" "at start, the focused page button"
# Nothing is told before the pupil presses a key: no bench news, and no description on the button.
sleep 3
for news in "ключ" "амперметр" "вольтметр" "Лабораторная работа"; do
    expect_not_heard "$news" "at start, before any key"
done
set_mark
press KP_Enter
expect_heard 10 "титульный лист" "where am I at start"
sleep 2
expect_not_heard "ключ" "where am I at start"

# --- Each page read through Orca's flat review after switching pages, in both orders -------------
# Page button by its place in the Tab cycle from «титульный лист», the page's caption, a line only
# it holds, and a line of another page that must not be read with it.
read_page() {
    local what=$1 caption=$2 line=$3 other=$4
    press space
    expect_heard 5 "$caption" "$what: the shown page's caption"
    sleep 1.5
    set_mark
    press KP_Subtract
    expect_heard 5 "Entering flat review" "$what: flat review"
    set_mark
    # KP_Add twice reads the whole window in flat review.
    xdotool key --delay 150 KP_Add KP_Add
    expect_heard 15 "$line" "$what: the page's contents in flat review"
    sleep 2
    expect_not_heard "$other" "$what: a hidden page's contents"
    expect_not_heard "рамка" "$what: a decorative frame"
    press KP_Subtract
    expect_heard 5 "Leaving flat review" "$what: leaving flat review"
    sleep 0.5
    set_mark
}
title_line="Разработка: учитель физики"
procedure_line="Цель работы"
questions_line="Какое соединение потребителей называют последовательным?"
set_mark
press Tab
expect_heard 15 "ход работы push button" "Tab to «ход работы»"
read_page "procedure page after the title page" "Ход работы" "$procedure_line" "$title_line"
press shift+Tab
expect_heard 15 "титульный лист push button" "Shift+Tab to «титульный лист»"
read_page "title page after the procedure page" "Лабораторная работа" "$title_line" "$procedure_line"
press Tab Tab Tab
expect_heard 15 "вопросы push button" "Tab to «вопросы»"
read_page "questions page after the title page" "Контрольные вопросы" "$questions_line" "$title_line"
press shift+Tab shift+Tab
expect_heard 15 "ход работы push button" "Shift+Tab to «ход работы»"
read_page "procedure page after the questions page" "Ход работы" "$procedure_line" "$questions_line"

# --- The four circuits: the circuit button, the key, and the readings heard ----------------------
# Heard within 3 s after the needles stop (the last meter renamed, as meter_watcher.py saw it), and
# not cut short by anything Orca said after them.
expect_readings() {
    local what=$1 voltage=$2 current=$3
    local started=$4
    if ! wait_for 15 heard "$current"; then
        fail "$what: Orca did not say «$current»; it said:"
        said | sed 's/^/    /' >&2
        return
    fi
    expect_heard 1 "$voltage" "$what: the voltmeter's reading"
    local stopped
    stopped=$(awk -F'\t' -v s="$started" '$1 > s {t=$1} END {print t}' "$work/meters.txt")
    [ -n "$stopped" ] || { fail "$what: the meters were not renamed after the key"; return; }
    for reading in "$voltage" "$current"; do
        local at
        at=$(heard_at "$reading")
        if awk -v a="$at" -v s="$stopped" 'BEGIN {exit !(a - s > 3 || a < s - 0.05)}'; then
            fail "$what: «$reading» heard $(awk -v a="$at" -v s="$stopped" 'BEGIN {printf "%.2f", a - s}') s after the needles stopped"
        fi
        sleep 2
        if cut_short "$reading"; then fail "$what: «$reading» was cut short"; fi
    done
    echo "$what: heard «$voltage» and «$current» $(awk -v a="$(heard_at "$current")" -v s="$stopped" 'BEGIN {printf "%.2f", a - s}') s after the needles stopped"
}

# From «ход работы»: to «задание», then Tab past «выход» into the task page.
press Tab
expect_heard 15 "задание push button" "Tab to «задание»"
set_mark
press space
expect_heard 5 "Задание 1" "the task page's caption"
sleep 1
press Tab Tab
set_mark
press Tab
expect_heard 15 "резистор эр один push button" "Tab from «выход» to the first circuit button"
set_mark
press space
# With the key open, the circuit button tells which circuit it built, while R1 slides.
expect_heard 5 "собрана цепь: резистор эр один" "R1: the circuit built"
sleep 2.5

# The task page in flat review: the tables' columns with their units in words, and no part of a meter
# that tells nothing.
set_mark
press KP_Subtract
expect_heard 5 "Entering flat review" "task page: flat review"
set_mark
xdotool key --delay 150 KP_Add KP_Add
for column in "и один, ампер" "у четыре, вольт" "эр один равно у один делить на и один, ом" \
    "эр пар равно у четыре делить на и четыре, ом"; do
    expect_heard 20 "$column" "task page in flat review: a column of the tables"
done
sleep 2
for part in "рамка" "стрелка" "колпачок" "основание" "I1" ", А"; do
    expect_not_heard "$part" "task page in flat review"
done
press KP_Subtract
expect_heard 5 "Leaving flat review" "task page: leaving flat review"
sleep 0.5
press Tab Tab Tab
set_mark
press Tab
expect_heard 15 "ключ разомкнут push button" "Tab to the key"
set_mark
started=$(date +%s.%N)
press space
expect_heard 5 "ключ замкнут" "R1: the key closed"
expect_readings "R1" "6 вольт" "1,5 ампера" "$started"

# Each other circuit: Shift+Tab back from the key to its button, which opens the closed key first
# (and says so), Tab forward to the key, and the key again.
measure() {
    local what=$1 back=$2 voltage=$3 current=$4 slide=$5 circuit=$6
    set_mark
    local keys=()
    for _ in $(seq "$back"); do keys+=(shift+Tab); done
    press "${keys[@]}"
    expect_heard 15 "$what push button" "$what: Shift+Tab to its button"
    set_mark
    press space
    expect_heard 5 "ключ разомкнут" "$what: the closed key opened first"
    expect_heard 5 "амперметр: 0 ампер" "$what: the ammeter back at rest"
    expect_heard 5 "собрана цепь: $circuit" "$what: the circuit built"
    sleep "$slide"
    keys=()
    for _ in $(seq "$back"); do keys+=(Tab); done
    set_mark
    press "${keys[@]}"
    expect_heard 15 "ключ разомкнут push button" "$what: Tab to the key"
    set_mark
    started=$(date +%s.%N)
    press space
    expect_heard 5 "ключ замкнут" "$what: the key closed"
    expect_readings "$what" "$voltage" "$current" "$started"
}
measure "резистор эр два" 3 "6 вольт" "1 ампер" 3 "резистор эр два"
measure "последовательно" 2 "6 вольт" "0,6 ампера" 4.5 "последовательное соединение"
measure "параллельно" 1 "3 вольта" "1,25 ампера" 4.5 "параллельное соединение"

# The key opened again from the keyboard.
set_mark
press space
expect_heard 5 "ключ разомкнут" "the key opened again"
expect_heard 5 "вольтметр: 0 вольт" "the voltmeter back at rest"

press Escape
expect_exit "orca"
end_case
stop_helpers
stop_xorg
finish "Orca"
