# Shared pieces of the X tests that run the Windows build's labwork.exe under Wine. Sourced after
# xtestlib.sh, with `wine_prefix` set to the Wine prefix the test uses (inside $work).

# Wine's server outlives its programs for a few seconds; it goes before the work folder does.
trap 'WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null; on_exit' EXIT

# The main window: not the one-pixel window that stands for the program on the taskbar.
# Fails while there is none.
window_id() {
    local id found=""
    for id in $(xdotool search --onlyvisible --class labwork 2>/dev/null); do
        [ "$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/{print $NF}')" -gt 1 ] 2>/dev/null && found=$id
    done
    [ -n "$found" ] && echo "$found"
}

# A program that was closed may keep its window on the screen for a moment while Wine ends it.
no_window() { [ -z "$(window_id)" ]; }

# Waits until every program in the prefix has ended.
settle() { WINEPREFIX=$wine_prefix wineserver --wait; }
