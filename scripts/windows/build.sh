#!/bin/bash
# make windows: cross-builds labwork and its tests for 32-bit Windows (Windows 7 SP1 to 11, 32- and 64-bit) with
# Qt 5.15, and makes the zip, the installer and the MSI.
#   scripts/windows/build.sh [BUILD_FOLDER]        (default build-windows)
# The libraries come from scripts/windows/build-toolchain.sh, built once per version into ~/.cache.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

sh scripts/install-deps.sh test
sh scripts/windows/install-deps.sh

started=$SECONDS
prefixes=$(scripts/windows/build-toolchain.sh | tail -n1)
echo "windows: libraries ready in $((SECONDS - started)) s"

# Qt and the MinGW runtime are linked into every program (cmake/mingw-w64-i686.cmake): no DLL of theirs to
# find, so Wine's DLL path (wine-run.sh's second argument) is the build folder alone.
imagequant_prefix=$(tr ';' '\n' <<<"$prefixes" | grep '/imagequant-')

# -O2 as the Linux build and Debian's packages have; at -O3 GCC 12 warns falsely of overlapping copies
# inside std::string (GCC bug 105329).
started=$SECONDS
PKG_CONFIG_LIBDIR="$imagequant_prefix/lib/pkgconfig" cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-i686.cmake" \
    -DLABWORK_WINDOWS_PREFIX="$prefixes" -DLABWORK_QT5=ON \
    -DLABWORK_BUILD_BENCHMARKS=OFF \
    -DLABWORK_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/scripts/windows/wine-run.sh;$build/wineprefix;$build"
cmake --build "$build"
echo "windows: labwork and its tests built in $((SECONDS - started)) s"

scripts/windows/package.sh "$build"
