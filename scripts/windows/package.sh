#!/bin/bash
# Puts the Windows program together with the licences of all of it, then makes the zip, the NSIS installer
# and the MSI.
#   scripts/windows/package.sh BUILD_FOLDER
# What goes in: labwork.exe and its guardian labwork-guard.exe, 32-bit programs that 64-bit Windows runs as
# well. Qt (with its windows platform, JPEG reader and native style) and the MinGW runtime are linked into
# labwork.exe, so no DLL goes beside them (windows7_imports_test checks that they import only Windows 7's).
# BUILD_FOLDER/package/ ends up holding labwork-windows.zip and labwork-windows-setup.exe. The
# licences: scripts/windows/notices.sh.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
out="$build/package"
stage="$out/labwork"
rm -rf "$out" && mkdir -p "$stage"

cp "$build/labwork.exe" "$build/labwork-guard.exe" "$stage/"
i686-w64-mingw32-strip --strip-unneeded "$stage"/*.exe
"$source_dir/scripts/windows/notices.sh" "$stage"

(cd "$out" && rm -f labwork-windows.zip && zip -qr9 labwork-windows.zip labwork)

# The installer's file lists: the uninstaller removes exactly what the installer put in.
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) >"$out/files.txt"
{
    while read -r f; do
        dir=$(dirname "$f")
        [ "$dir" = . ] && dir="" || dir="\\${dir//\//\\}"
        echo "SetOutPath \"\$INSTDIR$dir\""
        echo "File \"$stage/$f\""
    done <"$out/files.txt"
} >"$out/install-files.nsh"
{
    while read -r f; do echo "Delete \"\$INSTDIR\\${f//\//\\}\""; done <"$out/files.txt"
    (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
        while read -r d; do echo "RMDir \"\$INSTDIR\\${d//\//\\}\""; done
} >"$out/uninstall-files.nsh"
size_kb=$(du -sk "$stage" | cut -f1)
version=$(cat "$build/labwork-version.txt")
icon="$source_dir/assets/icon/labwork.ico"
# The architecture and the oldest Windows, which the installers check and which set their folder.
read -r arch min_windows <<<"$("$source_dir/scripts/windows/target.sh" "$stage")"
makensis -V2 -INPUTCHARSET UTF8 -DOUT_FILE="$out/uninstall.exe" -DICON="$icon" \
    "$source_dir/packaging/windows/uninstall.nsi"
# The MSI's check that labwork is not running, for the same architecture.
case $arch in x86) cc=i686-w64-mingw32-gcc ;; x64) cc=x86_64-w64-mingw32-gcc ;; esac
$cc -std=c11 -Os -Wall -Wextra -Werror -municode -static -s -o "$out/running-check.exe" \
    "$source_dir/packaging/windows/running-check.c"
makensis -V2 -INPUTCHARSET UTF8 -DFILES_DIR="$out" -DSIZE_KB="$size_kb" -DVERSION="$version" \
    -DARCH="$arch" -DMIN_WINDOWS="$min_windows" \
    -DOUT_FILE="$out/labwork-windows-setup.exe" -DICON="$icon" -DUNINSTALL_LAUNCHER="$out/uninstall.exe" \
    -DLICENSE_FILE="$stage/LICENSE.txt" \
    "$source_dir/packaging/windows/labwork.nsi"

"$source_dir/scripts/windows/msi.sh" "$stage" "$version" "$out/labwork-windows.msi" "$out/running-check.exe"

echo "windows: $(wc -l <"$out/files.txt") files, $size_kb KiB unpacked"
ls -l "$out"/labwork-windows.zip "$out"/labwork-windows-setup.exe "$out"/labwork-windows.msi
