#!/bin/bash
# The real program in the Wayland sessions schools have, each compositor headless and started here:
# Weston (--xwayland), GNOME's mutter (--headless --wayland --virtual-monitor) and KDE's kwin_wayland
# (--virtual --xwayland), each on a 1920 x 1080 monitor and on a laptop's 1366 x 768 and 1024 x 768.
# With both DISPLAY and WAYLAND_DISPLAY set, as these sessions set them, labwork is an X11 client of
# Xwayland: its window is found on the X display, its visible outer frame (the compositor's shadow not
# counted) is 1600 x 800 inside the monitor, scaled down and rounded inward on the small ones, and the
# display is as before once it ends. On 1920 x 1080 a second start leaves one window and exits 0, and
# with WAYLAND_DISPLAY alone labwork runs as a Wayland client, one per compositor; on the small
# monitors mutter and KWin close it by a click at the exit button's drawn place.
#
# usage: compositors_test.sh LABWORK_BINARY [SCREENSHOT_FOLDER]
# A compositor that is not installed, or that does not start, is skipped, except under CI=true,
# where it is a failure.
set -uo pipefail

labwork=$1
screenshots=${2:-}
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

compositor_pid=""
session_env="$work/session.env"
runtime="$work/runtime"

stop_compositor() {
    if [ -n "$app_pid" ]; then
        kill -KILL "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=""
    fi
    if [ -n "$compositor_pid" ]; then
        kill "$compositor_pid" 2>/dev/null
        local end=$((SECONDS + 5))
        while kill -0 "$compositor_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
        kill -KILL "$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null
        compositor_pid=""
    fi
    if [ -n "$dbus_pid" ]; then
        kill "$dbus_pid" 2>/dev/null
        dbus_pid=""
    fi
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS
}
trap 'stop_compositor; on_exit' EXIT

missing_compositor() {
    if [ "${CI:-}" = true ]; then
        fail "$* (under CI=true a compositor that cannot start is a failure)"
        [ -f "$work/compositor.log" ] && tail -20 "$work/compositor.log" >&2
    else
        echo "SKIP: $*"
        skipped=$((skipped + 1))
    fi
}
skipped=0
ran=0

# The session's environment as the compositor gives it to the programs it starts: a probe started by
# the compositor writes it down and waits.
probe=(sh -c "env > '$session_env.tmp' && mv '$session_env.tmp' '$session_env' && exec sleep 600")

# Starts a compositor by name, headless, in a runtime folder and (where it needs one) a D-Bus session of
# its own; exports DISPLAY, XAUTHORITY and WAYLAND_DISPLAY as its session has them.
start_compositor() {
    local name=$1 width=${2%x*} height=${2#*x}
    rm -rf "$runtime" "$session_env"
    mkdir -m 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
    local socket="labwork-$name"
    case $name in
        weston)
            # The screenshooter that the tests use is allowed with --debug.
            weston --backend=headless-backend.so --use-pixman --xwayland --socket="$socket" \
                --width="$width" --height="$height" --debug >"$work/compositor.log" 2>&1 &
            compositor_pid=$!
            # Weston starts no client of ours; it names its X display in its log.
            local d=""
            local end=$((SECONDS + 15))
            while [ -z "$d" ] && [ $SECONDS -lt $end ] && kill -0 "$compositor_pid" 2>/dev/null; do
                sleep 0.05
                d=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log")
            done
            [ -n "$d" ] && [ -S "$runtime/$socket" ] || return 1
            printf 'DISPLAY=%s\nWAYLAND_DISPLAY=%s\n' "$d" "$socket" >"$session_env"
            ;;
        mutter)
            start_dbus_session || return 1
            mutter --headless --wayland --virtual-monitor "${width}x$height" --wayland-display "$socket" \
                -- "${probe[@]}" >"$work/compositor.log" 2>&1 &
            compositor_pid=$!
            ;;
        kwin)
            start_dbus_session || return 1
            # Debian's kwin_wayland carries a file capability (CAP_SYS_RESOURCE, to raise its own
            # limits) that a container may refuse to grant at exec; a copy without it is the same
            # program.
            local kwin=kwin_wayland
            if ! kwin_wayland --version >/dev/null 2>&1; then
                cp "$(command -v kwin_wayland)" "$work/kwin_wayland" || return 1
                kwin="$work/kwin_wayland"
            fi
            # Its settings in a folder of the test's own: kwin writes kwinrc as it runs, and another
            # run beside this one (the other build's, another worktree's) must not hand it its own.
            mkdir -p "$work/kwin-config"
            XDG_CONFIG_HOME="$work/kwin-config" KWIN_COMPOSE=Q QT_QPA_PLATFORM=wayland-org.kde.kwin.qpa "$kwin" --virtual --xwayland \
                --socket "$socket" --width "$width" --height "$height" --no-lockscreen --no-global-shortcuts \
                --exit-with-session "$work/probe.sh" >"$work/compositor.log" 2>&1 &
            compositor_pid=$!
            ;;
    esac
    wait_for 30 test -e "$session_env" || return 1
    local line
    while IFS= read -r line; do
        case $line in
            DISPLAY=* | WAYLAND_DISPLAY=* | XAUTHORITY=*) export "${line?}" ;;
        esac
    done <"$session_env"
    [ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
    wait_for 20 xprop -root _NET_SUPPORTING_WM_CHECK || return 1
}
printf '#!/bin/sh\n' >"$work/probe.sh"
printf '%q ' "${probe[@]}" >>"$work/probe.sh"
chmod +x "$work/probe.sh"

xrandr_state() { xrandr --current 2>/dev/null | grep -E '^Screen|connected'; }

# The visible outer frame of the window as "x y width height": what _NET_FRAME_EXTENTS names, or,
# where the window manager names nothing (Weston), what the frame window shows: the frame window's
# picture without the fully transparent (black) shadow around it, as wide on the right and at the
# bottom as it is on the left and at the top: the part of the frame window past the screen's edge is
# not in its picture.
visible_frame() {
    local name=$1
    if frame_geometry_of "$window" 2>/dev/null; then
        return 0
    fi
    local parent
    parent=$(xwininfo -children -id "$window" | awk '/Parent window id/ {print $4}')
    [ -n "$parent" ] || return 1
    read -r fx fy fw fh <<<"$(geometry_of "$parent")"
    import -window "$parent" "$work/frame-$name.png" 2>/dev/null || return 1
    # The trim leaves the bounding box of what is not the shadow's black.
    local box
    box=$(convert "$work/frame-$name.png" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:) || return 1
    read -r _ _ ox oy <<<"$box"
    local left=$((${ox#+} - 1)) top=$((${oy#+} - 1))
    echo $((fx + left)) $((fy + top)) $((fw - 2 * left)) $((fh - 2 * top))
}

# The visible frame inside the monitor, 1600 x 800. Weston's X window manager does not always follow a
# client that shrinks itself to its frame: where its frame window keeps the size it was made with, the
# client is given that size back and keeps the whole 1600 x 800 with the visible frame (12 x 33) around
# it. Which of the two happens depends on whether the shrink reaches it before it has mapped the frame;
# either way the shadow no longer takes from the layout.
# On a monitor too small for it, the visible frame is 1600 x 800 scaled (a shadow's width less on each
# side where the compositor keeps the shadow on the monitor), whole inside it; where Weston gives the
# client the size of the frame (above), the client is that size and the frame around it.
frame_inside_monitor() {
    local width=${2%x*} height=${2#*x}
    read -r x y w h <<<"$(visible_frame "$1")"
    [ -n "$h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$width" ] &&
        [ $((y + h)) -le "$height" ] || return 1
    if [ "$2" != 1920x1080 ]; then
        local cw=0 ch=0
        # Weston's frame that gave the client its own size: the client is 1600 x 800 scaled.
        [ "$1" = weston ] && read -r _ _ cw ch <<<"$(geometry_of "$window")"
        /usr/bin/python3 -c "
import sys
w, h, cw, ch, mw, mh = map(int, sys.argv[1:])
s = min(1.0, mw / 1600, mh / 800)
fitted = lambda w, h: abs(w - 2 * h) <= 4 and w >= 1600 * s - 66
sys.exit(0 if fitted(w, h) or (fitted(cw, ch) and (w, h) == (cw + 12, ch + 33)) else 1)" "$w" "$h" "$cw" "$ch" "$width" "$height"
        return
    fi
    local size="1600 800"
    if [ "$1" = weston ] && [ "$w $h" = "1612 833" ]; then
        read -r _ _ cw ch <<<"$(geometry_of "$window")"
        [ "$cw $ch" = "1600 800" ] && size="1612 833"
    fi
    [ "$w $h" = "$size" ]
}

# The exit button clicked at its drawn place: the client area holds the layout scaled by the visible
# frame's width to 1600.
click_drawn_exit_button() {
    local name=$1
    read -r cx cy _ _ <<<"$(geometry_of "$window")"
    read -r _ _ w _ <<<"$(visible_frame "$name")"
    # shellcheck disable=SC2046
    xdotool mousemove $(/usr/bin/python3 -c "import sys; cx, cy, w = map(int, sys.argv[1:]); s = w / 1600; print(round(cx + 1484 * s), round(cy + 690 * s))" "$cx" "$cy" "$w") click 1
}

# AT-SPI tells the buttons where they are drawn, in the session's own D-Bus session (mutter's and
# KWin's).
accessible_places_match() {
    local name=$1 size=$2 places cx cy w
    places=$(/usr/bin/python3 "$here/../fit/accessible_places.py" "титульный лист" "выход") ||
        { fail "$name, $size: no accessible places read"; return; }
    read -r cx cy _ _ <<<"$(geometry_of "$window")"
    read -r _ _ w _ <<<"$(visible_frame "$name")"
    /usr/bin/python3 - "$cx" "$cy" "$w" "$places" <<'PY' ||
import sys
cx, cy, w = map(int, sys.argv[1:4])
s = w / 1600
drawn = {"титульный лист": (1404, 452, 160, 25), "выход": (1404, 678, 160, 25)}
ok = True
for line in sys.argv[4].splitlines():
    name, box = line.split("\t")
    x, y, bw, bh = drawn[name]
    want = (cx + x * s, cy + y * s, bw * s, bh * s)
    told = list(map(int, box.split())) if box != "none" else []
    ok = ok and len(told) == 4 and all(abs(t - e) <= 3 for t, e in zip(told, want))
sys.exit(0 if ok else 1)
PY
        { fail "$name, $size: AT-SPI tells the buttons at $(echo $places), not where they are drawn"; return; }
    echo "$name, $size: AT-SPI tells the buttons where they are drawn"
}

# The window on a small monitor: its frame inside it, the buttons where a screen reader is told they
# are, and the way out.
small_monitor() {
    local name=$1 size=$2
    local labwork_prefix=(env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    start_labwork "$name, $size" || return
    wait_for 10 frame_inside_monitor "$name" "$size" ||
        fail "$name, $size: visible outer frame is $(visible_frame "$name") inside $size (client: $(geometry_of "$window"))"
    echo "$name, $size: visible frame $(visible_frame "$name")"
    [ -n "$screenshots" ] && [ -f "$work/frame-$name.png" ] && cp "$work/frame-$name.png" "$screenshots/frame-$name-$size.png"
    # Headless Weston's Xwayland ends at XTest input (below).
    if [ "$name" = weston ]; then
        kill -TERM "$app_pid"
        expect_exit "$name, $size, SIGTERM" $((128 + 15))
    else
        if /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
            accessible_places_match "$name" "$size"
        elif [ "${CI:-}" = true ]; then
            fail "/usr/bin/python3 has no pyatspi (Debian: python3-pyatspi): the accessible places are not checked"
        fi
        click_drawn_exit_button "$name"
        expect_exit "$name, $size, the exit button at its drawn place"
    fi
}

labwork_windows() { xdotool search --onlyvisible --class labwork 2>/dev/null | wc -l; }

for name in ${LABWORK_COMPOSITORS:-weston mutter kwin}; do
    case $name in
        weston) command -v weston >/dev/null ;;
        mutter) command -v mutter >/dev/null ;;
        kwin) command -v kwin_wayland >/dev/null ;;
    esac || { missing_compositor "$name is not installed (scripts/install-deps.sh installs it)"; continue; }
    command -v Xwayland >/dev/null || { missing_compositor "$name: no Xwayland"; continue; }
    for size in ${LABWORK_COMPOSITOR_SIZES:-1920x1080 1366x768 1024x768}; do
        start_compositor "$name" "$size" || {
            missing_compositor "$name does not start on $size"
            stop_compositor
            continue
        }
        ran=$((ran + 1))
        echo "$name on $size: DISPLAY=$DISPLAY WAYLAND_DISPLAY=$WAYLAND_DISPLAY"
        before=$(xrandr_state)
        [ -n "${LABWORK_TEST_DEBUG:-}" ] && echo "$before"
        if [ "$size" != 1920x1080 ]; then
            small_monitor "$name" "$size"
            wait_for 5 sh -c '[ "$(xrandr --current 2>/dev/null | grep -E "^Screen|connected")" = "$1" ]' _ "$before" ||
                fail "$name, $size: the display after the end is \"$(xrandr_state)\", before it was \"$before\""
            end_case
            stop_compositor
            continue
        fi

        # Both displays: an X11 client of Xwayland.
        if start_labwork "$name, both displays"; then
            wait_for 10 frame_inside_monitor "$name" 1920x1080 ||
                fail "$name: visible outer frame is $(visible_frame "$name") inside 1920 x 1080 (client: $(geometry_of "$window"))"
            # Weston's X window manager keeps no window above the others (_NET_WM_STATE_ABOVE is not in
            # its _NET_SUPPORTED); the others do.
            if [ "$name" != weston ]; then
                xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
                    fail "$name: the window is not kept above"
            fi
            [ -n "$screenshots" ] && [ -f "$work/frame-$name.png" ] && cp "$work/frame-$name.png" "$screenshots/"
            first_pid=$app_pid
            "$labwork" >/dev/null 2>"$work/second.err" &
            second_pid=$!
            app_pid=$second_pid
            expect_exit "$name, second start"
            app_pid=$first_pid
            kill -0 "$app_pid" 2>/dev/null || fail "$name: the first labwork ended with the second start"
            [ "$(labwork_windows)" = 1 ] || fail "$name: $(labwork_windows) labwork windows after two starts"
            # Headless Weston's Xwayland has no pointer to warp: XTest input there ends the X server, so
            # the program is ended by SIGTERM, which it handles as a close.
            if [ "$name" = weston ]; then
                kill -TERM "$app_pid"
                expect_exit "$name, SIGTERM" $((128 + 15))
            else
                press_escape
                expect_exit "$name, Escape"
            fi
            wait_for 5 sh -c '[ "$(xrandr --current 2>/dev/null | grep -E "^Screen|connected")" = "$1" ]' _ "$before" ||
                fail "$name: the display after the end is \"$(xrandr_state)\", before it was \"$before\""
        fi
        end_case

        # A Wayland display alone: a Wayland client, one per compositor.
        x_display=$DISPLAY
        unset DISPLAY
        "$labwork" >/dev/null 2>"$work/wayland.err" &
        app_pid=$!
        sleep 2
        if kill -0 "$app_pid" 2>/dev/null; then
            DISPLAY=$x_display xdotool search --class labwork >/dev/null 2>&1 &&
                fail "$name: with WAYLAND_DISPLAY alone, labwork opened an X window"
            if [ -n "$screenshots" ] && [ "$name" = weston ]; then
                (cd "$screenshots" && rm -f wayland-screenshot-*.png && timeout 10 weston-screenshooter &&
                    mv wayland-screenshot-*.png "weston-wayland.png") || fail "$name: no screenshot"
            fi
            first_pid=$app_pid
            "$labwork" >/dev/null 2>>"$work/wayland.err" &
            app_pid=$!
            expect_exit "$name, Wayland only, second start"
            app_pid=$first_pid
            kill -0 "$app_pid" 2>/dev/null || fail "$name: Wayland only, the first labwork ended with the second start"
            kill -TERM "$app_pid"
            expect_exit "$name, Wayland only, SIGTERM" $((128 + 15))
        else
            wait "$app_pid"
            app_pid=""
            fail "$name: with WAYLAND_DISPLAY alone, labwork did not run: $(cat "$work/wayland.err")"
        fi
        export DISPLAY=$x_display
        stop_compositor
    done
done

[ $ran -eq 0 ] && [ $failures -eq 0 ] && { echo "SKIP: no compositor"; exit $skip; }
finish compositors
