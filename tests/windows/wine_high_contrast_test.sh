#!/bin/bash
# labwork.exe under Wine with Windows' High Contrast Black set in the prefix, as Windows sets it: the
# system's colours (white and yellow text for black windows and button faces) and the visual style
# turned off. Every page is shown by a click on its button, and on each the texts (labels, page
# captions, buttons) are measured on the screen: each must stand out from what it is drawn on at 4.5:1
# at least, as WCAG asks of text.
#
# usage: wine_high_contrast_test.sh LAUNCHER WINDOWPROBE.exe
#   LAUNCHER starts labwork.exe under Wine (LABWORK_WINEPREFIX names the prefix, LABWORK_EXE another program)
# Exits 77 (CTest: skipped) only when no Xorg can be started at all and CI is not true. A Wine that does not
# start is always a failure.
set -uo pipefail

labwork=$1
probe=$2
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

wine_prefix="$work/wineprefix"
# shellcheck source=winetestlib.sh
source "$here/winetestlib.sh"
export LABWORK_WINEPREFIX=$wine_prefix
for tool in import convert; do
    command -v $tool >/dev/null || { echo "FAIL: no $tool (Debian: imagemagick)" >&2; exit 1; }
done

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
LABWORK_EXE=--make-prefix "$labwork" || { fail "Wine does not start"; exit 1; }

# High Contrast Black's colours, and high contrast on: Windows then draws no visual style.
set_colour() {
    WINEPREFIX=$wine_prefix wine reg add 'HKCU\Control Panel\Colors' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1 ||
        fail "could not set the colour $1 in the prefix"
}
for role in Window ButtonFace Menu Background ActiveBorder InactiveBorder AppWorkspace ButtonShadow; do
    set_colour "$role" "0 0 0"
done
for role in WindowText ButtonText MenuText WindowFrame CaptionText InactiveCaptionText ButtonHilight; do
    set_colour "$role" "255 255 255"
done
set_colour GrayText "63 242 63"
set_colour Hilight "26 235 255"
set_colour HilightText "0 0 0"
WINEPREFIX=$wine_prefix wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /t REG_SZ /d 127 /f \
    >/dev/null 2>&1 || fail "could not turn high contrast on in the prefix"
WINEPREFIX=$wine_prefix wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive \
    /t REG_SZ /d 0 /f >/dev/null 2>&1 || fail "could not turn the visual style off in the prefix"
settle

# The texts of each page, in the client area at 1:1: "name:x,y,width,height", each rectangle holding
# one text and what it is drawn on (the page's controls lie 8 px right of and below their places).
# A button's rectangle keeps inside the focus band of the focused one, so that its text, not the band,
# is what is measured.
buttons="Btn_tit:1414,459,140,11 Btn_teor:1414,491,140,11 Btn_exp1:1414,523,140,11 Btn_vopr:1414,555,140,11 Btn_close:1414,685,140,11"
declare -A texts=(
    [title]="caption:16,8,200,20 Label1:772,22,346,21 $buttons"
    [procedure]="caption:16,8,110,20 Label2:16,32,115,22 Label5:24,64,719,66 Label6:24,224,705,44 Label8:24,344,457,22 $buttons"
    [task]="caption:16,8,90,20 SpeedButton1:1178,39,180,16 SpeedButton3:1178,119,180,16 Label7:779,496,599,48 $buttons"
    [questions]="caption:16,8,220,20 Label44:40,88,500,50 Label29:48,376,660,80 $buttons"
)
declare -A button_at=([title]="1484 464" [procedure]="1484 496" [task]="1484 528" [questions]="1484 560")

if start_labwork "high contrast"; then
    sleep 1
    client=$(LABWORK_EXE=$probe "$labwork" client 2>/dev/null | tr -d '\r')
    read -r cx cy _ _ <<<"$client"
    [ -n "$cx" ] || fail "windowprobe found no client area"
    echo "client area $client (Windows' own)"
    for page in title procedure task questions; do
        read -r bx by <<<"${button_at[$page]}"
        xdotool mousemove $((cx + bx)) $((cy + by)) click 1
        # Away from the buttons, so that none is drawn hovered.
        xdotool mousemove $((cx + 1590)) $((cy + 790))
        sleep 1
        shot="$work/$page"
        import -window root "$shot.png" && convert "$shot.png" "$shot.ppm" || { fail "no screenshot"; continue; }
        [ -n "${LABWORK_HIGH_CONTRAST_SHOTS:-}" ] && cp "$shot.png" "$LABWORK_HIGH_CONTRAST_SHOTS/high-contrast-$page.png"
        # shellcheck disable=SC2086
        while read -r name ratio background text; do
            echo "  $page: $name $ratio:1, $text on $background"
            /usr/bin/python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 4.5 else 1)" "$ratio" ||
                fail "$page: «$name» reads at $ratio:1 only ($text on $background)"
        done < <(/usr/bin/python3 "$here/text_contrast.py" "$shot.ppm" "$cx" "$cy" ${texts[$page]})
    done
    xdotool mousemove $((cx + 1484)) $((cy + 690)) click 1
    expect_exit "high contrast"
fi
end_case
stop_xorg

finish "Windows high contrast"
