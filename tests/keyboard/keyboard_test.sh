#!/bin/bash
# The whole work with the keyboard alone, on Xorg with the dummy driver: every key comes through
# XTest (xdotool), no pointer moves. Each row presses its keys and looks at the screen: on the other
# pages Tab runs through the five page buttons and back, Shift+Tab the other way; on the task page the
# circuit buttons and the key follow «выход»; Space and Enter press them; the needles stop at each
# circuit's readings, checked on screenshots along the needle; the key opens again; Esc on the key
# closes the window. Each page is told by the picture of its whole area, the same each time it is
# shown and unlike every other page's.
#
# usage: keyboard_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when no Xorg can start and CI is not true.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"

press() {
    xdotool key --delay 80 "$@"
    sleep 0.3
}

shot=$work/shot.png
screenshot() { import -window root "$shot" || fail "no screenshot"; }

# The colour of a pixel of the last screenshot at a point of the task page, as "R G B".
page_origin_x=0 page_origin_y=0
pixel() {
    local hex
    hex=$(convert "$shot" -crop "1x1+$((page_origin_x + $1))+$((page_origin_y + $2))" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
    [ -n "$hex" ] || { echo "0 0 0"; return; }
    echo $((16#${hex:0:2})) $((16#${hex:2:2})) $((16#${hex:4:2}))
}
dark() { read -r r g b <<<"$(pixel "$1" "$2")"; [ $((r + g + b)) -lt 200 ]; }

# Whether the needle of a meter (pivot on the page) stands at `degrees`: a dark pixel within one
# pixel of its line at 50 and 58 px from the pivot, clear of the pivot cap and of the scale's ticks.
needle_at() {
    local px=$1 py=$2 degrees=$3 r
    for r in 50 58; do
        local x y found=1
        read -r x y <<<"$(awk -v px="$px" -v py="$py" -v d="$degrees" -v r="$r" \
            'BEGIN {a = d * atan2(0, -1) / 180; printf "%d %d\n", px - r * sin(a) + 0.5, py - r * cos(a) + 0.5}')"
        for dx in -1 0 1; do
            for dy in -1 0 1; do
                dark $((x + dx)) $((y + dy)) && found=0
            done
        done
        [ $found -eq 0 ] || return 1
    done
}
ammeter_pivot="773 377"
voltmeter_pivot="220 260"
expect_needles() {
    local what=$1 volt_degrees=$2 amp_degrees=$3
    screenshot
    # shellcheck disable=SC2086
    needle_at $voltmeter_pivot "$volt_degrees" || fail "$what: the voltmeter's needle is not at $volt_degrees°"
    # shellcheck disable=SC2086
    needle_at $ammeter_pivot "$amp_degrees" || fail "$what: the ammeter's needle is not at $amp_degrees°"
    cp "$shot" "${LABWORK_KEYBOARD_SHOTS:-$work}/$(echo "$what" | tr ' /' '__').png" 2>/dev/null
}

# The task page is shown when its first circuit button's face stands at its place, a button's grey
# and not the page's white.
task_page_shown() {
    screenshot
    read -r r g b <<<"$(pixel 1170 39)"
    [ "$r $g $b" != "255 255 255" ] && [ $((r + g + b)) -gt 400 ]
}

start_labwork "keyboard" || finish "keyboard"
read -r wx wy _ _ <<<"$(geometry_of "$window")"
page_origin_x=$((wx + 8)) page_origin_y=$((wy + 8))
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5

# Which page the window shows: the task page by its first circuit button's face; every page by the
# picture of its whole area, which must be the one it had before and no other page's.
declare -A page_looks
page_picture() {
    convert "$shot" -crop "1380x746+$page_origin_x+$page_origin_y" +repage -format '%#' info:
}
expect_page() {
    local page=$1 what=$2 looks other
    sleep 0.5
    screenshot
    looks=$(page_picture)
    for other in "${!page_looks[@]}"; do
        if [ "$other" != "$page" ] && [ "${page_looks[$other]}" = "$looks" ]; then
            fail "$what: the window shows the $other page, not the $page page"
            return
        fi
    done
    if [ -n "${page_looks[$page]:-}" ] && [ "${page_looks[$page]}" != "$looks" ]; then
        fail "$what: the $page page does not look as it did before"
    fi
    page_looks[$page]=$looks
    if [ "$page" = task ]; then
        task_page_shown || fail "$what: the task page is not shown"
    else
        task_page_shown && fail "$what: the task page is shown, not the $page page"
    fi
}

# --- Rows: the five-button cycle on the other pages ---------------------------------------------
# On each of the other pages five Tabs (or five Shift+Tabs) from a page button come back to it, the
# hidden task page's controls skipped: the button then reached by one more key shows its page.
expect_page title "at start"
# Title page, from «титульный лист»: five Tabs round, two more to «задание», Space.
press Tab Tab Tab Tab Tab
press Tab Tab
press space
expect_page task "title page: five Tabs back to «титульный лист», two more and Space"
# Shift+Tab twice from «задание» and Enter: the title page.
press shift+Tab shift+Tab
press Return
expect_page title "Shift+Tab twice and Enter from «задание»"
# Five Shift+Tabs round from «титульный лист», two Tabs to «задание», Space.
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
press Tab Tab
press space
expect_page task "title page: five Shift+Tabs back to «титульный лист»"
# The procedure page; there, five Tabs round from «ход работы», then two more to «вопросы», Enter.
press shift+Tab
press space
expect_page procedure "Shift+Tab and Space from «задание»"
press Tab Tab Tab Tab Tab
press Tab Tab
press Return
expect_page questions "procedure page: five Tabs back to «ход работы», two more and Enter"
# The questions page; there, five Shift+Tabs round from «вопросы», then one more to «задание», Space.
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
press shift+Tab
press space
expect_page task "questions page: five Shift+Tabs back to «вопросы», one more and Space"
[ ${#page_looks[@]} -eq 4 ] || fail "the four pages were not told apart: ${#page_looks[@]} looks"

# --- Rows: the four circuits measured from the keyboard ------------------------------------------
# From «задание»: Tab to «вопросы», «выход», then the circuit buttons in their order and the key.
# circuit, Tabs from «выход» to its button, the key's Shift+Tab distance back to it, the key
# pressed by, slide time, voltmeter and ammeter end angles.
press Tab Tab
rows=(
    "R1 alone|1|space|2.5|-60|-30"
    "R2 alone|2|Return|3|-60|0"
    "series|3|space|4.5|-60|24"
    "parallel|4|Return|4.5|0|-15"
)
first=1
for row in "${rows[@]}"; do
    IFS='|' read -r what button key slide volts amps <<<"$row"
    if [ $first -eq 1 ]; then
        keys=()
        for _ in $(seq "$button"); do keys+=(Tab); done
        press "${keys[@]}"
        first=0
    else
        # From the key back to this circuit's button.
        keys=()
        for _ in $(seq $((5 - button))); do keys+=(shift+Tab); done
        press "${keys[@]}"
    fi
    press "$key"
    sleep "$slide"
    keys=()
    for _ in $(seq $((5 - button))); do keys+=(Tab); done
    press "${keys[@]}"
    press "$key"
    sleep 4
    expect_needles "$what" "$volts" "$amps"
done
# The key opened again: both needles at rest.
press space
sleep 0.5
expect_needles "key opened again" 60 60
# Tab from the key goes round to «титульный лист»: Space shows the title page.
press Tab
press space
expect_page title "Tab from the key and Space"

# Esc from a control of the task page: «задание», then Tab past «выход» to the key.
press Tab Tab
press space
sleep 0.5
press Tab Tab Tab Tab Tab Tab Tab
press Escape
expect_exit "keyboard"
end_case
stop_xorg
finish "keyboard"
