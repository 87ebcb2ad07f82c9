#!/bin/bash
# make windows: cross-builds labwork and its tests for 64-bit Windows and makes the zip and the installer.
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

# The DLLs the programs need at run time: Qt's and the MinGW runtime's (libstdc++, libgcc, winpthread).
qt_prefix=$(tr ';' '\n' <<<"$prefixes" | grep '/qt-')
runtime_dirs="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
runtime_dirs="$runtime_dirs:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
dll_dirs="$qt_prefix/bin:$runtime_dirs"
imagequant_prefix=$(tr ';' '\n' <<<"$prefixes" | grep '/imagequant-')

# -O2 as the Linux build and Debian's packages have; at -O3 GCC 12 warns falsely of overlapping copies
# inside std::string (GCC bug 105329).
started=$SECONDS
PKG_CONFIG_LIBDIR="$imagequant_prefix/lib/pkgconfig" cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DLABWORK_WINDOWS_PREFIX="$prefixes" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DLABWORK_BUILD_BENCHMARKS=OFF \
    -DLABWORK_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)" \
    -DLABWORK_WINDOWS_DLL_DIRS="$dll_dirs" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/scripts/windows/wine-run.sh;$build/wineprefix;$dll_dirs"
cmake --build "$build"
echo "windows: labwork and its tests built in $((SECONDS - started)) s"

scripts/windows/package.sh "$build" "$qt_prefix" "$runtime_dirs"
