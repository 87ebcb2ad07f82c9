#!/bin/bash
# The real labwork as a screen reader meets it: on Xorg with the dummy driver, in a D-Bus session of
# its own with the AT-SPI registry, Qt's AT-SPI bridge always on, and accessibility_client.py (Debian's
# python3-pyatspi) as the screen reader. The client lists the accessible tree, checks the roles and
# names of the controls, and measures R1 by accessible actions alone.
#
# usage: accessibility_test.sh LABWORK_BINARY
# Exits 77 (reported by CTest as skipped) only when Xorg, D-Bus or AT-SPI is missing and CI is not true.
set -uo pipefail

labwork=$1
# shellcheck source=../xorg/xtestlib.sh
source "$(dirname "$0")/../xorg/xtestlib.sh"

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    unavailable "/usr/bin/python3 has no pyatspi (Debian: python3-pyatspi)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    unavailable "no AT-SPI bus to start (Debian: at-spi2-core)"

start_xorg "$xorg_dir/xorg-dummy.conf" || no_xorg "Xorg with the dummy driver does not start"
echo "Xorg on $display"
start_dbus_session || unavailable "the D-Bus session bus does not start (Debian: dbus-daemon)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

if start_labwork "accessibility"; then
    /usr/bin/python3 "$here/accessibility_client.py" "$work/tree.txt" || fail "the screen reader's checks"
    echo "--- the accessible tree ---"
    cat "$work/tree.txt" 2>/dev/null
    # The client ends by pressing «выход».
    expect_exit "accessibility"
fi
end_case
stop_xorg

finish "accessibility"
