#!/bin/sh
# Installs the Debian packages labwork needs, where they are missing.
#   scripts/install-deps.sh run    what building labwork and labwork-script and running them need (make run)
#   scripts/install-deps.sh test   that, and what the tests and benchmarks need besides (make test)
# Each package is named once, in the first list that needs it.
set -eu

# Building: the compiler and CMake, Qt with its private Gui headers (the window's scale is set through
# them), giflib for the pictures, the X11, RandR, Present, Wayland and fontconfig client libraries the display
# services link. Running: the fonts the pages are laid out in, Qt's Wayland plugin (a session with a
# Wayland display only), and xdpyinfo, by which `make run` tells whether the X display opens.
run_packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libgif-dev
libx11-dev libxrandr-dev libxcb1-dev libx11-xcb-dev libxcb-randr0-dev libxcb-present-dev libwayland-dev libfontconfig-dev
fonts-liberation2 qt6-wayland x11-utils"

# The picture writer and its tests (libimagequant), the Wayland protocols the pacing test speaks,
# GoogleTest and Google Benchmark; the X servers, window manager and input tools of the system tests;
# D-Bus, AT-SPI, Orca and speech-dispatcher for the work done with a screen reader; the compositors
# (Weston, GNOME's mutter, KDE's kwin_wayland) and Xwayland of the Wayland sessions; the desktop and
# packaging tools (desktop-file-utils to lintian) that check the installed desktop entry and the
# Debian package.
test_packages="libimagequant-dev wayland-protocols libxdamage-dev libgtest-dev libbenchmark-dev fonts-dejavu-core
xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool openbox wmctrl
dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher
imagemagick desktop-file-utils appstream appstream-compose libgtk-3-bin man-db dpkg-dev lintian python3-xlib
python3 libxtst6 strace
weston mutter kwin-wayland xwayland"

case ${1:-test} in
    run) packages=$run_packages ;;
    test) packages="$run_packages $test_packages" ;;
    list-run) echo $run_packages; exit 0 ;;
    list-test) echo $test_packages; exit 0 ;;
    *) echo "usage: $0 [run|test|list-run|list-test]" >&2; exit 2 ;;
esac

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
