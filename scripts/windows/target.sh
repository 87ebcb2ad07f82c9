#!/bin/bash
# What a Windows package folder was built for, as the installers need it: its architecture (x86 or x64, from
# the PE header of labwork.exe) and the oldest Windows it runs on (10, where it carries Qt 6, which imports
# calls Windows 10 brought; 7, meaning 7 with Service Pack 1, for Qt 5.15, whose oldest is that).
#   scripts/windows/target.sh PACKAGE_FOLDER      prints "ARCH MINIMUM", e.g. "x86 7"
set -euo pipefail
stage=$1
[ -f "$stage/labwork.exe" ] || { echo "target.sh: no labwork.exe in $stage" >&2; exit 1; }
# The machine field of the PE header, as objdump names the format (either objdump reads both).
format=$(objdump -f "$stage/labwork.exe" 2>/dev/null || x86_64-w64-mingw32-objdump -f "$stage/labwork.exe")
case $format in
    *"file format pei-i386"*) arch=x86 ;;
    *"file format pei-x86-64"*) arch=x64 ;;
    *) echo "target.sh: $stage/labwork.exe is neither a 32-bit nor a 64-bit Windows program" >&2; exit 1 ;;
esac
if [ -f "$stage/Qt6Core.dll" ]; then minimum=10; else minimum=7; fi
echo "$arch $minimum"
