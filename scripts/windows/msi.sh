#!/bin/bash
# Makes the MSI of the package folder with wixl (Debian's msitools) for deployment by group policy: the same
# files and Start-menu entry as the NSIS installer, silent with msiexec /qn. The database is put in code page
# 1251 afterwards and the Russian title written into its tables then (see scripts/windows/wxs.py for why).
#   scripts/windows/msi.sh PACKAGE_FOLDER VERSION OUT.msi
set -euo pipefail
stage=$1 version=$2 msi=$3
here="$(cd "$(dirname "$0")" && pwd)"
title="Лабораторные работы, 11класс"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/wxs.py" "$stage" "$version" "$work/labwork.wxs"
rm -f "$msi"
(cd "$stage" && wixl -a x64 -o "$msi" "$work/labwork.wxs")

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$msi" -i "$work/_ForceCodepage.idt"
for table in Property Feature Shortcut; do
    msiinfo export "$msi" "$table" | sed "s/LABWORK_TITLE/$title/" >"$work/$table.idt"
    grep -q "$title" "$work/$table.idt" || { echo "msi: no title to put in the $table table" >&2; exit 1; }
    msibuild "$msi" -i "$work/$table.idt"
done
if msiinfo export "$msi" Property Feature Shortcut 2>/dev/null | grep -q LABWORK_TITLE; then
    echo "msi: the title's placeholder is left in $msi" >&2
    exit 1
fi
