#!/bin/sh
# Draws the task page after each circuit's measurement into docs/, with labwork-script.
# Usage: scripts/bench-screenshots.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
script="$build/app/labwork-script"
[ -x "$script" ] || { echo "bench-screenshots: build first ($script is missing)" >&2; exit 1; }
mkdir -p docs
for circuit in "SpeedButton1 r1" "SpeedButton2 r2" "SpeedButton3 series" "SpeedButton4 parallel"; do
    button=${circuit% *}
    name=${circuit#* }
    printf 'click Btn_exp1\nclick %s\nclick Img_vkl1\nshot docs/bench-%s.png\n' "$button" "$name" |
        QT_QPA_PLATFORM=offscreen "$script" > /dev/null
done
