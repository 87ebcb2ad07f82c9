#!/bin/bash
# Builds what the browser build links from Debian's own sources with Debian's emscripten: Qt's qtbase
# (static, without threads, with the wasm platform and the JPEG reader) and giflib. Each goes into a folder
# of the cache named after its source version, inside a folder named after the emscripten version; a
# folder that is complete is used as it stands, so this builds anything only once per version. Prints the
# folders, separated by ';', as its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

version() { dpkg-query -W -f='${Version}' "$1"; }
folder_name() { echo "$1" | tr -c 'A-Za-z0-9.+_\n-' '_'; }
emscripten_version="$(version emscripten)"
cache="${LABWORK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/labwork-web}/$(folder_name "emscripten-$emscripten_version")"
mkdir -p "$cache"
log() { echo "build-toolchain: $*" >&2; }

# shellcheck source=scripts/web/emsdk-env.sh
. "$here/emsdk-env.sh" "$cache/emsdk"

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

build_giflib() {
    local src="$1" prefix="$2" out="$3"
    mkdir -p "$out" "$prefix/lib" "$prefix/include"
    # gnu99, not c99: giflib's file functions use fdopen, which strict C hides in emscripten's libc
    for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
        emcc -O2 -DNDEBUG -std=gnu99 -c "$src/$f.c" -I"$src" -o "$out/$f.o"
    done
    emar rcs "$prefix/lib/libgif.a" "$out"/*.o
    cp "$src/gif_lib.h" "$prefix/include/"
}

build_qt() {
    # Only what labwork uses, static and single-threaded (the page needs no cross-origin isolation then).
    # OpenGL stays: Qt's wasm compositor draws the windows with WebGL. Everything Qt can bundle is bundled.
    cmake -S "$1" -B "$3" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake" \
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DCMAKE_INSTALL_PREFIX="$2" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_thread=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_sql=OFF \
        -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_testlib=OFF -DFEATURE_jpeg=ON -DFEATURE_gif=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_zstd=OFF >&2
    cmake --build "$3" -j "$jobs" >&2
    cmake --install "$3" >&2
}

component giflib giflib "$(version libgif-dev)" 1
component qt qt6-base "$(version qt6-base-dev)" 1
echo "$prefixes"
