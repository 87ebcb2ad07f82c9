#!/bin/sh
# Installs the Debian packages the browser build and its tests need where they are missing: Debian's emscripten
# (with its LLVM, binaryen and Node.js), what apt-get source needs to unpack Debian's own Qt and giflib sources,
# the host Qt whose tools the wasm Qt build uses, zip, gzip and brotli for the site's archive and its
# precompressed copies, and Chromium and Firefox ESR (headed, under Xvfb) for the tests. Kept apart from scripts/install-deps.sh so that the Linux
# build and tests do not pull any of this.
set -eu

packages="emscripten dpkg-dev cmake ninja-build zip gzip brotli fonts-liberation2 qt6-base-dev qt6-base-dev-tools
chromium firefox-esr xvfb npm"

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=""
for p in $packages; do
    # npm comes with some Node.js packages of their own; any npm on PATH does
    if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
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
