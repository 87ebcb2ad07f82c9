#!/bin/sh
# Installs the Debian packages the Windows build needs where they are missing: the MinGW-w64 cross compiler for
# 32-bit Windows, what apt-get source needs to unpack Debian's own Qt 5, giflib and GoogleTest sources (and
# libqt5core5a for Debian's copyright file of that Qt, which the package carries), NSIS for the installer, wixl and
# msitools for the MSI, and Wine (with its 32-bit part, since the program and the NSIS installer stub are 32-bit
# programs) to run the tests and the program. Wine's 32-bit X driver loads the X extensions' i386 libraries, which
# Debian only recommends: without libxrandr2:i386 it cannot change the display mode, nor tell the monitors apart.
# Kept apart from scripts/install-deps.sh so that the Linux build and tests do not pull any of this.
set -eu

packages="g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libqt5core5a dpkg-dev cmake ninja-build zip unzip nsis
wine wine64 wine32:i386 libxrandr2:i386 libxinerama1:i386 libxrender1:i386 libxcursor1:i386 libxi6:i386
libxcomposite1:i386 libxfixes3:i386 fonts-liberation2 wixl msitools"

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

# wine32 is an i386 package
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    need_update=1
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

# apt-get source needs deb-src lines for the same archive as the binary packages
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    for f in /etc/apt/sources.list.d/debian.sources; do
        [ -f "$f" ] || continue
        echo "Adding deb-src to $f"
        $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
        need_update=1
    done
    if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
        echo "Adding deb-src lines to /etc/apt/sources.list"
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee -a /etc/apt/sources.list >/dev/null
        need_update=1
    fi
fi

[ -z "$missing" ] && [ -z "${need_update:-}" ] && exit 0
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
