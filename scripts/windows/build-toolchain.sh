#!/bin/bash
# Builds the libraries the Windows build links from Debian's own sources with the MinGW-w64 cross compiler for
# 32-bit Windows (i686, which 64-bit Windows runs too): Qt 5.15, static (scripts/windows/build-qt5-i686.sh),
# giflib, libimagequant (for the picture writer's tests) and GoogleTest. Each goes into a folder of the cache
# named after its source version, inside a folder named after the compiler's version; a folder that is complete
# is used as it stands, so this builds anything only once per version. Prints the folders, separated by ';', as
# its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain_file="$here/../../cmake/mingw-w64-i686.cmake"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cross=i686-w64-mingw32

version() { dpkg-query -W -f='${Version}' "$1"; }
folder_name() { echo "$1" | tr -c 'A-Za-z0-9.+_\n-' '_'; }
# The sources are taken at the versions of the installed host packages: Qt's host tools under /usr then match
# the cross-built Qt, and the headers match what the Linux build uses.
gcc_version="$(version g++-mingw-w64-i686-posix)"
cache="${LABWORK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/labwork-windows}/$(folder_name "mingw-i686-$gcc_version")"
mkdir -p "$cache"
log() { echo "build-toolchain: $*" >&2; }

# Runs "build_<name> <source folder> <install folder>" unless <install folder> is complete already. The
# source comes from apt-get source into a work folder, which is removed afterwards.
prefixes=""
component() {
    local name="$1" source_package="$2" ver="$3" recipe="$4"
    local prefix work src
    prefix="$cache/$(folder_name "$name-$ver-r$recipe")"
    prefixes="${prefixes:+$prefixes;}$prefix"
    [ -f "$prefix/.complete" ] && return
    log "building $name $ver into $prefix"
    work="$prefix.work"
    rm -rf "$prefix" "$work" && mkdir -p "$prefix" "$work/source"
    (cd "$work/source" && apt-get source -qq "$source_package=$ver" >&2)
    src="$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    local started=$SECONDS
    "build_$name" "$src" "$prefix" "$work/build"
    touch "$prefix/.complete"
    rm -rf "$work"
    log "$name built in $((SECONDS - started)) s"
}

# Static libraries of plain C sources: the program then needs no DLL of theirs.
static_c_library() {
    local src="$1" prefix="$2" out="$3" library="$4" header="$5"
    shift 5
    mkdir -p "$out" "$prefix/lib" "$prefix/include"
    for f in "$@"; do
        "$cross-gcc-posix" -O2 -DNDEBUG -std=c99 -c "$src/$f.c" -I"$src" -o "$out/$f.o"
    done
    "$cross-ar" rcs "$prefix/lib/$library" "$out"/*.o
    cp "$src/$header" "$prefix/include/"
}

build_giflib() {
    static_c_library "$1" "$2" "$3" libgif.a gif_lib.h \
        dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray
}

build_imagequant() {
    static_c_library "$1" "$2" "$3" libimagequant.a libimagequant.h \
        pam mediancut blur mempool kmeans nearest libimagequant
    mkdir -p "$2/lib/pkgconfig"
    cat >"$2/lib/pkgconfig/imagequant.pc" <<PC
prefix=$2
Name: imagequant
Description: Small, portable C library for high-quality conversion of RGBA images to 8-bit indexed-color
Version: ${imagequant_version%%-*}
Libs: -L\${prefix}/lib -limagequant
Cflags: -I\${prefix}/include
PC
}

build_googletest() {
    cmake -S "$1" -B "$3" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
        -DCMAKE_INSTALL_PREFIX="$2" -DBUILD_GMOCK=OFF >&2
    cmake --build "$3" -j "$jobs" >&2
    cmake --install "$3" >&2
}

imagequant_version="$(version libimagequant-dev)"
component giflib giflib "$(version libgif-dev)" 1
component imagequant libimagequant "$imagequant_version" 1
component googletest googletest "$(version libgtest-dev)" 1
# Qt has a script of its own, which makes its folder beside these.
qt_prefix="$("$here/build-qt5-i686.sh" | tail -n1)"
echo "$prefixes;$qt_prefix"
