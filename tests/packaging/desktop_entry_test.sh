#!/bin/bash
# `cmake --install` into a folder of its own: the desktop entry, the AppStream metadata, the icon at every
# size and the man pages are where a desktop looks for them and pass its validators, and the entry, started
# as a menu starts it (gtk-launch), opens the installed program's window on Xorg.
#
# usage: desktop_entry_test.sh LABWORK_BINARY   (the build folder is the one that holds app/labwork)
set -uo pipefail

labwork=$1
build=$(cd "$(dirname "$labwork")/.." && pwd)
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

id=org.labwork.Labwork
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; finish "desktop entry"; }
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

# --- Where the files are ---
for path in bin/labwork bin/labwork-script share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man1/labwork.1.gz share/man/man1/labwork-script.1.gz share/man/ru/man1/labwork.1.gz \
    share/man/ru/man1/labwork-script.1.gz share/doc/labwork/copyright; do
    [ -f "$prefix/$path" ] || fail "not installed: $path"
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x$size" ] ||
        fail "icon $size: $icon is not a ${size}x$size PNG"
done

# --- The validators ---
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$said" ] || fail "desktop-file-validate says: $said"
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
    { cat "$work/validate.log" >&2; fail "appstreamcli validate failed"; }
appstreamcli compose --no-net --prefix=/ --origin=labwork --result-root="$work/compose" \
    --hints-dir="$work/hints" "$prefix" >"$work/compose.log" 2>&1 ||
    { cat "$work/compose.log" >&2; fail "appstreamcli compose failed"; }
catalog=$(zcat "$work/compose/share/swcatalog/xml/labwork.xml.gz" 2>/dev/null)
grep -q "<icon type=\"cached\" width=\"64\" height=\"64\">$id.png</icon>" <<<"$catalog" ||
    fail "appstreamcli compose found no icon: $(cat "$work/compose.log")"
[ -f "$work/compose/share/swcatalog/icons/labwork/64x64/$id.png" ] || fail "compose: no 64x64 icon in the catalog"
# The hints file defines every tag with its severity first, then lists the component's own tags.
serious=$(awk '/^- Tag: /{tag=$3} /^  Severity: /{severity[tag]=$2}
    /^    - tag: /{if (severity[$3] == "error" || severity[$3] == "warning") print $3}' \
    "$work/hints/labwork.hints.yaml")
[ -z "$serious" ] || fail "appstreamcli compose hints: $serious"

# The window fits any screen, scaled down where it must be: a requirement would have software centres
# turn away the laptops it serves.
grep -q '<requires>' "$metainfo" && fail "the metainfo requires something of the machine: $(sed -n '/<requires>/,/<\/requires>/p' "$metainfo")"
grep -q '<recommends>' "$metainfo" || fail "the metainfo recommends no display"

# One name for the entry, the component, its launchable and the icon.
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's Icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
grep -q "^Categories=Education;Physics;$" "$desktop" || fail "Categories: $(grep ^Categories= "$desktop")"

for page in man1/labwork man1/labwork-script ru/man1/labwork ru/man1/labwork-script; do
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    MANWIDTH=80 man -l "$prefix/share/man/$page.1.gz" 2>/dev/null | grep -q 'GPL-3.0-or-later\|GNU General Public License' ||
        fail "man $page names no licence"
done
# Russian quotes its words with guillemets.
for page in ru/man1/labwork ru/man1/labwork-script; do
    english=$(MANWIDTH=80 LANG=C.UTF-8 man -l "$prefix/share/man/$page.1.gz" 2>/dev/null | grep '[“”]')
    [ -z "$english" ] || fail "man $page quotes with “ ”: $english"
done
MANWIDTH=80 LANG=C.UTF-8 man -l "$prefix/share/man/ru/man1/labwork.1.gz" 2>/dev/null | grep -q '«выход»' ||
    fail "man ru/man1/labwork does not quote «выход»"

# The licence and the builder's own settings: no address that nobody answers.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no project licence"
grep -q 'labwork\.org' "$metainfo" "$desktop" "$prefix/share/doc/labwork/copyright" && fail "an address of labwork.org is named"
if ! grep -q '^LABWORK_SCREENSHOT_URL:STRING=.' "$build/CMakeCache.txt"; then
    grep -q '<screenshot' "$metainfo" && fail "screenshots are listed though no address for them was given"
fi
# A pupil on a desktop set to English or C finds the entry by a Russian word too.
keywords=$(sed -n 's/^Keywords=//p' "$desktop")
for word in физика лабораторная проводники соединение; do
    grep -qE "(^|;)$word;" <<<"$keywords" || fail "Keywords= lacks $word: $keywords"
done

# --- The entry started as a menu starts it, on Xorg ---
start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
XDG_DATA_DIRS="$prefix/share:/usr/share" PATH="$prefix/bin:$PATH" gtk-launch "$id" >"$work/launch.log" 2>&1 ||
    fail "gtk-launch $id: $(cat "$work/launch.log")"
if wait_for 15 window_id; then
    window=$(window_id)
    app_pid=$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')
    started=$(readlink "/proc/$app_pid/exe")
    [ "$started" = "$prefix/bin/labwork" ] || fail "gtk-launch started $started, not the installed labwork"
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    [ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$desktop")" ] ||
        fail "the window's class is \"$class\", the entry's StartupWMClass $(grep ^StartupWMClass= "$desktop")"
    press_escape
    wait_for 15 sh -c "! kill -0 $app_pid" || fail "the installed labwork did not end on Esc"
    app_pid=""
else
    fail "gtk-launch: no labwork window"
fi
end_case
stop_xorg

finish "desktop entry"
