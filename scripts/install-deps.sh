#!/bin/sh
# Installs the Debian packages labwork needs to build, run and test, where they are missing.
set -eu

# Qt's Wayland plugin lets labwork start in a session with a Wayland display only; the compositors
# (Weston, GNOME's mutter, KDE's kwin_wayland) and Xwayland serve the tests of those sessions.
# The desktop and packaging tools (desktop-file-utils to lintian) serve the tests of the installed
# desktop entry and of the Debian package; Orca and speech-dispatcher, of the work done with a screen reader.
packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgif-dev libimagequant-dev
qt6-base-private-dev libxrandr-dev libx11-dev libxcb1-dev libxcb-present-dev libwayland-dev wayland-protocols libfontconfig-dev libxdamage-dev libgtest-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core
xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils xdotool openbox wmctrl
dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher
imagemagick desktop-file-utils appstream appstream-compose libgtk-3-bin man-db dpkg-dev lintian python3-xlib
python3 libxtst6 strace
qt6-wayland weston mutter kwin-wayland xwayland"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
