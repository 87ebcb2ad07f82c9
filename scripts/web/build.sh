#!/bin/bash
# make web: builds labwork for the browser and puts the site together.
#   scripts/web/build.sh [BUILD_FOLDER]        (default build-web)
# Qt and giflib come from scripts/web/build-toolchain.sh, built once per version into ~/.cache. The site is
# BUILD_FOLDER/site/ (any static web server serves it), its zip BUILD_FOLDER/labwork-web.zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=${1:-build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

sh scripts/web/install-deps.sh

started=$SECONDS
prefixes=$(scripts/web/build-toolchain.sh | tail -n1)
echo "web: libraries ready in $((SECONDS - started)) s"
qt_prefix=$(tr ';' '\n' <<<"$prefixes" | grep '/qt-')
gif_prefix=$(tr ';' '\n' <<<"$prefixes" | grep '/giflib-')
# shellcheck source=scripts/web/emsdk-env.sh
. scripts/web/emsdk-env.sh "$(dirname "$qt_prefix")/emsdk"

started=$SECONDS
cmake -S . -B "$build/program" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DGIF_INCLUDE_DIR="$gif_prefix/include" -DGIF_LIBRARY="$gif_prefix/lib/libgif.a" \
    -DLABWORK_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)"
cmake --build "$build/program" --target labwork
echo "web: labwork built in $((SECONDS - started)) s"

scripts/web/site.sh "$build/program/app" "$qt_prefix" "$build"
