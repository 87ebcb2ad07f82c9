#!/bin/bash
# Builds Qt 5.15 (Core, Gui, Widgets, Test and the windows platform plugin, static) for 32-bit Windows from
# Debian's own source with the MinGW-w64 i686 cross compiler (POSIX thread model), into a folder of the
# cache named after the source's version, inside one named after the compiler's version. Qt 5.15's mkspec
# targets Windows 7 (_WIN32_WINNT=0x0601), which Qt 6 no longer runs on. A folder that is complete is used
# as it stands, so this builds only once per version. Prints the folder as its last line.
#   scripts/windows/build-qt5-i686.sh
# At most CMAKE_BUILD_PARALLEL_LEVEL jobs (default: the number of processors).
set -euo pipefail
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cross=i686-w64-mingw32

version() { dpkg-query -W -f='${Version}' "$1"; }
folder_name() { echo "$1" | tr -c 'A-Za-z0-9.+_\n-' '_'; }
log() { echo "build-qt5-i686: $*" >&2; }

command -v "$cross-g++-posix" >/dev/null || { log "no $cross-g++-posix (Debian: g++-mingw-w64-i686-posix)"; exit 1; }
gcc_version="$(version g++-mingw-w64-i686-posix)"
# The source at the version the archive offers (no Qt 5 package need be installed for it).
qt_version="$(apt-cache showsrc qtbase-opensource-src | sed -n 's/^Version: //p' | sort -V | tail -n1)"
[ -n "$qt_version" ] || { log "no source of qtbase-opensource-src (deb-src lines missing?)"; exit 1; }
cache="${LABWORK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/labwork-windows}"
prefix="$cache/$(folder_name "mingw-i686-$gcc_version")/$(folder_name "qt5-$qt_version-r2")"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log "building Qt $qt_version into $prefix"
started=$SECONDS
work="$prefix.work"
rm -rf "$prefix" "$work" && mkdir -p "$prefix" "$work/source" "$work/bin" "$work/build"
(cd "$work/source" && apt-get source -qq "qtbase-opensource-src=$qt_version" >&2)
src="$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n1)"

# Qt's win32-g++ mkspec calls the compiler by its plain name; Debian names the POSIX-thread one apart
# (the plain name is the system's alternative, left alone here).
for tool in gcc g++; do ln -s "$(command -v "$cross-$tool-posix")" "$work/bin/$cross-$tool"; done
export PATH="$work/bin:$PATH"

# Everything bundled, so that no other cross-built library is needed. Debian's +dfsg tarball has no
# wintab.h, which the tablet events need, and direct2d goes with it. Network, SQL, XML, Concurrent and
# the printer (with the print-support module) are left out: labwork links none of them, and leaving
# them out saves building them on every fresh CI machine.
(cd "$work/build" && "$src/configure" -prefix "$prefix" -extprefix "$prefix" \
    -xplatform win32-g++ -device-option CROSS_COMPILE="$cross-" \
    -static -release -opensource -confirm-license -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-sql-sqlite -no-feature-tabletevent -no-feature-direct2d \
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent -no-feature-printer \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -no-gif >&2)
make -C "$work/build" -j "$jobs" >&2
make -C "$work/build" install >&2
touch "$prefix/.complete"
rm -rf "$work"
log "Qt built in $((SECONDS - started)) s"
echo "$prefix"
