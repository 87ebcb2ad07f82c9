# Shared pieces of the tests that run the real labwork on Xorg with the dummy video driver.
# Sourced by the tests/*/*_test.sh that need an X server, after they set `labwork` (the binary under test).
#
# Each test script gets a work folder of its own ($work, made by mktemp and removed at the end), an Xorg
# on a display number the server picks itself (-displayfd, so parallel runs never collide), and a
# `fail` counter. Where no Xorg can start the script exits 77 (CTest: skipped), except under CI=true,
# where that is a failure: CI can always provide one.

# Where these shared pieces and the Xorg configurations are; `here` is the folder of the test script.
xorg_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip=77

xorg_pid=""
wm_pid=""
app_pid=""
dbus_pid=""
display=""
window=""
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/labwork-xtest.XXXXXX")
app_err="$work/labwork.err"

# The size the display had when its server came up; every case ends by putting it back, so that a
# failed case does not leave the next one on 1600 x 900.
initial_size=""

cleanup() {
    for pid in $app_pid $wm_pid $dbus_pid $xorg_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    app_pid="" wm_pid="" dbus_pid="" xorg_pid=""
}
on_exit() {
    cleanup
    rm -rf "$work"
}
trap on_exit EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

no_xorg() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (under CI=true an X server that cannot start is a failure)" >&2
        [ -n "$(ls "$work"/xorg-*.log 2>/dev/null)" ] && tail -30 "$work"/xorg-*.log >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit $skip
}

# A tool or service that a test needs besides the X server is missing or does not start: a skip, but
# under CI=true a failure, since CI installs and starts all of them.
unavailable() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (under CI=true this is a failure: CI installs and starts it)" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit $skip
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}

current_size() {
    xrandr --current 2>/dev/null | sed -n 's/^Screen 0:.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'
}

size_is() { [ "$(current_size)" = "$1" ]; }

expect_size() {
    local wanted=$1 what=$2
    wait_for 10 size_is "$wanted" || fail "$what: display is $(current_size), expected $wanted"
}

# Puts the display back to the size it came up with, whatever a failed case left.
restore_display() {
    [ -n "$initial_size" ] || return 0
    size_is "$initial_size" && return 0
    xrandr -s "$initial_size" >/dev/null 2>&1
    wait_for 5 size_is "$initial_size"
}

# Xorg refuses a -config outside its own directories unless run by root.
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then run_as_root=(sudo -n); else
        no_xorg "starting Xorg with a configuration of our own needs root or password-less sudo"
    fi
fi
command -v Xorg >/dev/null || no_xorg "no Xorg (Debian: xserver-xorg-core, xserver-xorg-video-dummy)"

# Starts Xorg with the given configuration (and any further server options) on a free display; sets and
# exports DISPLAY.
start_xorg() {
    local config=$1 attempt
    shift
    for attempt in 1 2 3; do
        local log="$work/xorg-$attempt.log" fifo="$work/displayfd"
        rm -f "$fifo"
        mkfifo "$fifo"
        "${run_as_root[@]}" Xorg -displayfd 3 -noreset -nolisten tcp -config "$config" \
            -logfile "$log" "$@" 3>"$fifo" >/dev/null 2>&1 &
        xorg_pid=$!
        local number=""
        read -r -t 20 number <"$fifo"
        rm -f "$fifo"
        if [ -n "$number" ]; then
            display=:$number
            export DISPLAY=$display
            if wait_for 20 xrandr --current; then
                initial_size=$(current_size)
                return 0
            fi
        fi
        kill "$xorg_pid" 2>/dev/null
        wait "$xorg_pid" 2>/dev/null
        xorg_pid=""
    done
    return 1
}

stop_xorg() {
    cleanup
    [ -n "$display" ] && wait_for 10 test ! -e "/tmp/.X${display#:}-lock"
    initial_size=""
}

# Starts a D-Bus session bus of the test's own, whose services (the accessibility bus among them) start
# on demand from the system's service files; sets and exports DBUS_SESSION_BUS_ADDRESS. The bus goes
# with the test, and the services it started go with it.
start_dbus_session() {
    command -v dbus-daemon >/dev/null || return 1
    local out="$work/dbus-session"
    dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 >"$out" 2>"$work/dbus.err" ||
        { cat "$work/dbus.err" >&2; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$out")
    dbus_pid=$(sed -n 2p "$out")
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] && [ -n "$dbus_pid" ] || return 1
    export DBUS_SESSION_BUS_ADDRESS
}

start_openbox() {
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# The last visible labwork window. Fails when there is none, also in a script without pipefail,
# where the status of the pipe would be that of tail.
window_id() {
    local id
    id=$(xdotool search --onlyvisible --class labwork 2>/dev/null | tail -1)
    [ -n "$id" ] && echo "$id"
}

# Run before labwork by start_labwork when set (for example env --default-signal=QUIT).
labwork_prefix=()

# Starts labwork (any further arguments are given to it) and waits for its window.
start_labwork() {
    local what=$1
    shift
    "${labwork_prefix[@]}" "$labwork" "$@" >/dev/null 2>"$app_err" &
    app_pid=$!
    wait_for 15 window_id || { fail "$what: no labwork window"; return 1; }
    window=$(window_id)
}

# Waits for labwork to end and checks its exit status (0 unless a second argument says otherwise;
# "nonzero" takes any but 0). The status is left in $exit_status.
exit_status=""
expect_exit() {
    local what=$1 expected_status=${2:-0}
    local end=$((SECONDS + 15))
    while kill -0 "$app_pid" 2>/dev/null; do
        if [ $SECONDS -ge $end ]; then
            fail "$what: labwork still runs"
            kill -KILL "$app_pid" 2>/dev/null
            break
        fi
        sleep 0.05
    done
    wait "$app_pid"
    local status=$?
    exit_status=$status
    if [ "$expected_status" = nonzero ] && [ $status -ne 0 ]; then
        :
    elif [ "$expected_status" = nonzero ] || [ $status -ne "$expected_status" ]; then
        fail "$what: exit status $status, expected $expected_status"
        tail -20 "$app_err" >&2
    fi
    app_pid=""
    echo "ended: $what"
}

# Ends a case: a labwork still running is killed and the display given back, so that a failed case
# does not make every later one fail too.
end_case() {
    if [ -n "$app_pid" ]; then
        kill -KILL "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=""
    fi
    restore_display || fail "the display could not be given back its $initial_size"
}

# Prints "x y width height" of a window (its client area) in root coordinates.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}

# Prints "x y width height" of the window's outer frame, from _NET_FRAME_EXTENTS (left right top bottom).
frame_geometry_of() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    [ -n "$extents" ] || return 1
    read -r left right top bottom <<<"$extents"
    read -r x y w h <<<"$(geometry_of "$1")"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

frame_is() { [ "$(frame_geometry_of "$window")" = "$1" ]; }

click_exit_button() {
    # Btn_close: left 1404, top 678, 160 x 25 in the client area.
    read -r x y _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((x + 1404 + 80)) $((y + 678 + 12)) click 1
}

press_escape() {
    read -r x y _ _ <<<"$(geometry_of "$window")"
    xdotool mousemove $((x + 700)) $((y + 400))
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape
}

# Waits until the window's picture has held still for a second, as no step of an animation is held on
# any machine: however loaded the machine, every animation has then ended. Saves the picture to $2 when
# given. At most 60 s; a window still moving then fails the check named $1.
wait_until_still() {
    local what=$1 picture=${2:-} before="$work/still-before.png" after="$work/still-after.png"
    local end=$((SECONDS + 60))
    import -window "$window" "$before" 2>/dev/null
    while [ $SECONDS -lt $end ]; do
        sleep 1
        import -window "$window" "$after" 2>/dev/null
        if [ "$(compare -metric AE "$before" "$after" null: 2>&1 >/dev/null | sed 's/ .*//')" = 0 ]; then
            [ -z "$picture" ] || cp "$after" "$picture"
            return 0
        fi
        mv "$after" "$before"
    done
    fail "$what: the window still changes after 60 s"
    return 1
}

# Saves a picture of the whole screen to $1; nothing when $1 is empty.
take_screenshot() {
    [ -n "$1" ] || return 0
    sleep 0.5
    import -window root "$1" || fail "no screenshot"
}

# Closes the window as a user does through the window manager: close-box (wmctrl asks the window
# manager, which sends WM_DELETE_WINDOW as its close box does) or alt-f4.
close_through_window_manager() {
    case $1 in
        close-box) wmctrl -i -c "$window" || fail "wmctrl -c failed" ;;
        alt-f4)
            xdotool windowfocus "$window" 2>/dev/null
            xdotool key alt+F4
            ;;
        *) fail "no way to close the window called $1" ;;
    esac
}

# Ends the script: a summary line and the exit status.
finish() {
    local what=$1
    if [ $failures -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all $what checks passed"
    exit 0
}
