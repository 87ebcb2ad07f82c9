#!/bin/sh
# Plays the whole laboratory work off screen with labwork-script and writes a picture of each step: the
# title and procedure pages, the empty bench, the bench after each circuit's measurement, the questions.
# Each step starts from a new window, so every picture shows what a pupil sees after those clicks alone.
#
# Usage: scripts/walkthrough.sh [BUILD_DIR] [FOLDER]   (defaults: build and BUILD_DIR/walkthrough)
# `make run` plays it where no display can be opened; `scripts/walkthrough.sh build docs` draws the
# pictures of README.md. The last line printed names the folder.
set -eu
build=${1:-build}
folder=${2:-$build/walkthrough}
script="$build/app/labwork-script"
[ -x "$script" ] || { echo "walkthrough: build first ($script is missing)" >&2; exit 1; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# The scales run from 60 degrees (zero) to -60 degrees (full scale): 6 V and 2 A.
reading() {
    awk -v angle="$1" -v full="$2" 'BEGIN { printf "%g", (60 - angle) * full / 120 }'
}

# step NAME CAPTION SCRIPT_LINE...: plays the lines on a new window and saves its picture as NAME.png.
step() {
    name=$1
    caption=$2
    shift 2
    if ! final=$(printf '%s\n' "$@" "shot $folder/$name.png" | "$script" 2>"$errors" | tail -n 1) ||
        [ ! -s "$folder/$name.png" ]; then
        cat "$errors" >&2
        echo "walkthrough: labwork-script could not play the step \"$caption\"" >&2
        exit 1
    fi
    case $name in
        bench-*)
            volts=$(printf '%s' "$final" | sed -n 's/.*"needleV":\(-\{0,1\}[0-9]*\).*/\1/p')
            amperes=$(printf '%s' "$final" | sed -n 's/.*"needleA":\(-\{0,1\}[0-9]*\).*/\1/p')
            caption="$caption: the voltmeter shows $(reading "$volts" 6) V, the ammeter $(reading "$amperes" 2) A"
            ;;
    esac
    printf '  %-20s %s\n' "$name.png" "$caption"
}

step page-title "the title page" "click Btn_tit"
step page-procedure "the procedure of the work" "click Btn_teor"
step page-task "the bench, no circuit chosen, the key open" "click Btn_exp1"
step bench-r1 "R1 alone, the key closed" "click Btn_exp1" "click SpeedButton1" "click Img_vkl1"
step bench-r2 "R2 alone, the key closed" "click Btn_exp1" "click SpeedButton2" "click Img_vkl1"
step bench-series "R1 and R2 in series, the key closed" "click Btn_exp1" "click SpeedButton3" "click Img_vkl1"
step bench-parallel "R1 and R2 in parallel, the key closed" "click Btn_exp1" "click SpeedButton4" "click Img_vkl1"
step page-questions "the control questions" "click Btn_vopr"
echo "The pictures of the walkthrough are in $folder"
