#!/bin/bash
# Puts the licences and notices beside the Windows program: labwork's own licence as LICENSE.txt, and in
# licenses/ the licence of every component shipped with it (Qt and what Qt carries inside, the MinGW-w64
# runtime, giflib, linked into labwork.exe), with a README.txt naming each and the Debian source package
# and version the cross build took it from. The texts are Debian's own copyright files of those packages
# and the full licences they refer to.
#   scripts/windows/notices.sh PACKAGE_FOLDER
set -euo pipefail
stage=$1
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
out="$stage/licenses"
rm -rf "$out" && mkdir -p "$out"

# "source-package version" of the package a binary package was built from.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }

cp "$source_dir/LICENSE" "$stage/LICENSE.txt"
# Debian's copyright file of each component; the licences these refer to by their place on a Debian system
# come after them.
cp /usr/share/doc/libqt5core5a/copyright "$out/qt5-base.txt"
cp /usr/share/doc/gcc-mingw-w64-i686-posix-runtime/copyright "$out/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$out/mingw-w64-winpthreads.txt"
cp /usr/share/doc/libgif7/copyright "$out/giflib.txt"
for licence in GPL-2 GPL-3 LGPL-3 Apache-2.0; do
    cp "/usr/share/common-licenses/$licence" "$out/$licence.txt"
done

read -r qt_source qt_version <<<"$(source_of libqt5core5a)"
read -r gcc_source gcc_version <<<"$(source_of gcc-mingw-w64-i686-posix-runtime)"
read -r mingw_source mingw_version <<<"$(source_of mingw-w64-common)"
read -r gif_source gif_version <<<"$(source_of libgif-dev)"
gcc_upstream=$(i686-w64-mingw32-g++-posix -dumpfullversion)
cat >"$out/README.txt" <<README
labwork ("Лабораторные работы, 11класс") is free software: you can redistribute it and/or modify it under
the terms of the GNU General Public License as published by the Free Software Foundation, either version 3
of the License, or (at your option) any later version (../LICENSE.txt). Its source is the labwork
repository this program was built from.

It is shipped with the components below, each under its own licence. Every one was built from Debian 12's
source package named here, at that version: "apt-get source NAME=VERSION" on Debian 12 fetches it, and
https://snapshot.debian.org/package/NAME/VERSION/ keeps it.

Qt 5 (Core, Gui and Widgets with the windows platform, the JPEG reader and the native style, linked
into labwork.exe; the program's source, above, is what it may be linked again from)
    Licence: GNU Lesser General Public License version 3 (LGPL-3.txt, with GPL-3.txt), or GPL-2.
    Inside Qt, each under its own licence as qt5-base.txt lists them: FreeType (FreeType License),
    HarfBuzz (MIT), zlib (zlib License), PCRE2 (BSD-3-Clause), libjpeg-turbo (IJG, BSD-3-Clause, zlib),
    libpng (libpng License), double-conversion (BSD-3-Clause), md4c (MIT) and the smaller pieces named
    there.
    Source: $qt_source $qt_version
    Notices: qt5-base.txt

GCC $gcc_upstream runtime (libstdc++ and libgcc, linked into both programs)
    Licence: GNU General Public License version 3 with the GCC Runtime Library Exception, version 3.1
    (GPL-3.txt; the exception is in gcc-runtime.txt).
    Source: $gcc_source $gcc_version
    Notices: gcc-runtime.txt

MinGW-w64 winpthreads (linked into both programs)
    Licence: MIT and BSD-3-Clause, as mingw-w64-winpthreads.txt gives them under
    "mingw-w64-libraries/winpthreads".
    Source: $mingw_source $mingw_version
    Notices: mingw-w64-winpthreads.txt

giflib (linked into labwork.exe)
    Licence: MIT.
    Source: $gif_source $gif_version
    Notices: giflib.txt

The full texts of the licences the notices refer to: GPL-2.txt, GPL-3.txt, LGPL-3.txt, Apache-2.0.txt.
README
