# Shared pieces of the fit tests, which run the real program on a screen that cannot take its 1600 x 800
# window: the 1:1 references drawn off screen, clicks at the layout's scaled places, the pages compared
# with their references scaled the same way and the needles read at their angles. Sourced after
# xtestlib.sh; the test sets `scale` and `client` ("x y width height" of the client area in root
# coordinates) once the window is there.
fit_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in convert compare; do
    command -v $tool >/dev/null || { echo "FAIL: no $tool (Debian: imagemagick)" >&2; exit 1; }
done

# The layout's places, in the window's client area at 1:1 (page controls lie 8 px right of and below
# their page places).
declare -A button_at=([title]="1484 464" [procedure]="1484 496" [task]="1484 528" [questions]="1484 560")
declare -A button_name=([title]=Btn_tit [procedure]=Btn_teor [task]=Btn_exp1 [questions]=Btn_vopr)
declare -A circuit_at=([r1]="1268 47" [r2]="1268 87" [series]="1268 127" [parallel]="1268 167")
declare -A circuit_button=([r1]=SpeedButton1 [r2]=SpeedButton2 [series]=SpeedButton3 [parallel]=SpeedButton4)
key_at="659 130"
exit_at="1484 690"
voltmeter_overlay="151 185"  # Img_strV1
ammeter_overlay="704 302"    # Img_strA1
# The needles' angles after each circuit's measurement: voltmeter, ammeter.
declare -A angles=([r1]="-60 -30" [r2]="-60 0" [series]="-60 24" [parallel]="0 -15")
# Where controls are drawn at 1:1 in the client area ("x y width height"), by the names a screen
# reader knows them by: the five buttons, and on the task page a circuit button and the key.
declare -A drawn_at=(["титульный лист"]="1404 452 160 25" ["ход работы"]="1404 484 160 25"
    ["задание"]="1404 516 160 25" ["вопросы"]="1404 548 160 25" ["выход"]="1404 678 160 25"
    ["резистор эр один"]="1168 33 200 28" ["ключ разомкнут"]="568 72 182 116")
# What is compared of each page: the pages and the buttons beside them.
compared="1580x760"
references="$work/references"

# The 1:1 pages and the bench after each circuit, drawn off screen by the command given (labwork-script,
# reading its script on standard input); `script_path` turns a file's path into the one that command
# takes (the same, unless a test says otherwise).
script_path() { echo "$1"; }
draw_references() {
    mkdir -p "$references"
    {
        for page in title procedure task questions; do
            echo "click ${button_name[$page]}"
            echo "shot $(script_path "$references/$page.png")"
        done
        echo "click Btn_exp1"
        for circuit in r1 r2 series parallel; do
            echo "click ${circuit_button[$circuit]}"
            echo "click Img_vkl1"
            echo "shot $(script_path "$references/bench-$circuit.png")"
        done
    } | QT_QPA_PLATFORM=offscreen "$@" >"$work/script.out" 2>"$work/script.err" ||
        { fail "labwork-script did not draw the pages"; cat "$work/script.err" >&2; }
    local picture
    for picture in title procedure task questions bench-r1 bench-r2 bench-series bench-parallel; do
        [ -s "$references/$picture.png" ] || fail "labwork-script drew no $picture.png"
    done
}

scale=""
client=""
# The scale the window must take on a monitor (or work area) of that size "WxH": the largest at which
# 1600 x 800 fits, and where it fits twice over or more the largest whole multiple that does.
expected_scale() {
    /usr/bin/python3 -c "
import sys
w, h = map(int, sys.argv[1].split('x'))
s = min(1.0, w / 1600, h / 800)
whole = min(w // 1600, h // 800)
print(float(whole) if whole >= 2 else s)" "$1"
}

# Checks that the outer frame "x y width height" is 1600 x 800 scaled and lies whole inside the
# monitor "x y width height" (the screen "WxH" at the origin), centred on it unless a third argument
# says "anywhere".
expect_fitted_frame() {
    local frame=$1 monitor=$2 where=${3:-centred}
    [[ $monitor == *x* ]] && monitor="0 0 ${monitor/x/ }"
    /usr/bin/python3 - $frame $monitor "$scale" "$where" <<'PY' ||
import sys
fx, fy, fw, fh, mx, my, mw, mh = map(int, sys.argv[1:9])
s = float(sys.argv[9])
ok = abs(fw - 1600 * s) <= 2 and abs(fh - 800 * s) <= 2
ok = ok and fx >= mx and fy >= my and fx + fw <= mx + mw and fy + fh <= my + mh
if sys.argv[10] == "centred":
    ok = ok and abs(fx - mx - (mw - fw) / 2) <= 2 and abs(fy - my - (mh - fh) / 2) <= 2
sys.exit(0 if ok else 1)
PY
        fail "${size_name:-}: frame $frame is not 1600 x 800 at scale $scale, whole and $where on the monitor $monitor"
}

# Root coordinates of a point of the layout: "x y" at 1:1 in the client area.
root_point() {
    read -r cx cy _ _ <<<"$client"
    /usr/bin/python3 -c "import sys; cx, cy, s, x, y = map(float, sys.argv[1:]); print(round(cx + x * s), round(cy + y * s))" \
        "$cx" "$cy" "$scale" $1
}

# Checks that AT-SPI tells each named control where it is drawn: its 1:1 place scaled into the client
# area, to 2 px. Needs labwork started with the accessibility bridge on, in a D-Bus session of the
# test's own.
expect_accessible_places() {
    local name told drawn
    local places
    places=$(/usr/bin/python3 "$fit_dir/accessible_places.py" "$@") ||
        { fail "${size_name:-}: no accessible places read"; return; }
    for name in "$@"; do
        told=$(printf '%s\n' "$places" | awk -F '\t' -v n="$name" '$1 == n { print $2 }')
        drawn=$(device_rect "${drawn_at[$name]}")
        /usr/bin/python3 -c "
import sys
a, b = sys.argv[1].split(), sys.argv[2].split()
sys.exit(0 if len(a) == 4 and all(abs(int(x) - int(y)) <= 2 for x, y in zip(a, b)) else 1)" "$told" "$drawn" ||
            fail "${size_name:-}: AT-SPI tells «$name» at ${told:-nothing}, drawn at $drawn (x y width height)"
    done
    echo "  accessible places of $# controls are where they are drawn"
}

# Root coordinates of a rectangle of the layout: "x y width height" at 1:1 in the client area.
device_rect() {
    read -r cx cy _ _ <<<"$client"
    /usr/bin/python3 -c "
import sys
cx, cy, s, x, y, w, h = map(float, sys.argv[1:])
left, top = round(x * s), round(y * s)
print(int(cx + left), int(cy + top), round((x + w) * s) - left, round((y + h) * s) - top)" "$cx" "$cy" "$scale" $1
}

click_layout() {
    local point
    point=$(root_point "$1")
    # shellcheck disable=SC2086
    xdotool mousemove $point click 1
}

# The screen as it is now, as PNG and as PPM for the needle reader.
shoot() {
    import -window root "$1.png" && convert "$1.png" "$1.ppm" || fail "no screenshot"
}

# RMSE (0 to 1) of the shown client area against a 1:1 picture scaled the same way.
difference_to() {
    local shot=$1 reference=$2 out=$3
    read -r cx cy _ _ <<<"$client"
    local size
    size=$(/usr/bin/python3 -c "import sys; w, h = map(int, sys.argv[1].split('x')); s = float(sys.argv[2]); print('%dx%d' % (round(w * s), round(h * s)))" "$compared" "$scale")
    local scaled="${reference%.png}-$size.png"
    if /usr/bin/python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 1 else 1)" "$scale"; then
        # Shown at a whole multiple, each layout pixel is a square of device pixels: the shown area
        # brought back to 1:1 is compared, where the text's sharp edges are not a filter's guess.
        [ -e "$scaled" ] || convert "$reference" -crop "$compared+0+0" +repage "$scaled"
        convert "$shot.png" -crop "$size+$cx+$cy" +repage -filter Box -resize "$compared!" "$out-shown.png"
    else
        [ -e "$scaled" ] || convert "$reference" -crop "$compared+0+0" +repage -filter Triangle -resize "$size!" "$scaled"
        convert "$shot.png" -crop "$size+$cx+$cy" +repage "$out-shown.png"
    fi
    compare -metric RMSE "$out-shown.png" "$scaled" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

# Checks that the picture $1 is the reference $2 scaled, closer to it than to every other page.
expect_page() {
    local shot=$1 page=$2 other own worst_other=1
    own=$(difference_to "$shot" "$references/$page.png" "$shot-$page")
    for other in title procedure task questions; do
        [ "$other" = "$page" ] && continue
        local d
        d=$(difference_to "$shot" "$references/$other.png" "$shot-$other")
        if /usr/bin/python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < float(sys.argv[2]) else 1)" "$d" "$worst_other"; then
            worst_other=$d
        fi
    done
    echo "  page $page: difference $own to its own 1:1 picture scaled, at least $worst_other to the others"
    /usr/bin/python3 -c "import sys; o, w = map(float, sys.argv[1:]); sys.exit(0 if o < 0.08 and o * 3 < w else 1)" \
        "$own" "$worst_other" || fail "$size_name: the $page page does not look like its 1:1 picture scaled ($own; others $worst_other)"
}

needles_at() {
    local shot=$1 volts=$2 amperes=$3 v a
    read -r cx cy _ _ <<<"$client"
    # shellcheck disable=SC2086
    v=$(/usr/bin/python3 "$fit_dir/needle_reader.py" "$shot.ppm" "$cx" "$cy" "$scale" $voltmeter_overlay) || return 1
    # shellcheck disable=SC2086
    a=$(/usr/bin/python3 "$fit_dir/needle_reader.py" "$shot.ppm" "$cx" "$cy" "$scale" $ammeter_overlay) || return 1
    needles="$v $a"
    [ $((v - volts)) -le 2 ] && [ $((volts - v)) -le 2 ] && [ $((a - amperes)) -le 2 ] && [ $((amperes - a)) -le 2 ]
}

# Waits for the needles to stop at their angles, reading the screen again and again.
expect_needles() {
    local circuit=$1 shot="$work/$size_name-$1" volts amperes end=$((SECONDS + 20))
    read -r volts amperes <<<"${angles[$circuit]}"
    needles=""
    while :; do
        shoot "$shot"
        needles_at "$shot" "$volts" "$amperes" && break
        if [ $SECONDS -ge $end ]; then
            fail "$size_name, $circuit: needles at ${needles:-none read}, expected $volts $amperes"
            return
        fi
        sleep 0.3
    done
    echo "  $circuit: needles at $needles degrees ($SECONDS s)"
    local d
    d=$(difference_to "$shot" "$references/bench-$circuit.png" "$shot-bench")
    /usr/bin/python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < 0.08 else 1)" "$d" ||
        fail "$size_name, $circuit: the bench does not look like its 1:1 picture scaled ($d)"
}

# The whole work on the fitted window, `size_name` naming the screen: every page reached by a click at
# its button's scaled place, each circuit measured by clicks at its button's and the key's, and the
# program ended by its exit button.
work_through_fitted_window() {
    local page circuit
    for page in procedure task questions title; do
        click_layout "${button_at[$page]}"
        sleep 0.7
        shoot "$work/$size_name-page-$page"
        expect_page "$work/$size_name-page-$page" "$page"
    done
    click_layout "${button_at[task]}"
    for circuit in r1 r2 series parallel; do
        click_layout "${circuit_at[$circuit]}"
        # The resistors slide in before the key is clicked, as a pupil waits for them.
        sleep 4
        click_layout "$key_at"
        expect_needles "$circuit"
    done
    click_layout "$exit_at"
    expect_exit "$size_name: the exit button at its scaled place"
}
