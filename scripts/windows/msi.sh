#!/bin/bash
# Makes the MSI of the package folder with wixl (Debian's msitools) for deployment by group policy: the same
# files and Start-menu entry as the NSIS installer, silent with msiexec /qn. The database is put in code page
# 1251 afterwards and the Russian title and messages written into its tables then (see scripts/windows/wxs.py
# for why).
#   scripts/windows/msi.sh PACKAGE_FOLDER VERSION OUT.msi
# VERSION is the project's version (major.minor[.patch]); an installed labwork of that version or an older
# one is replaced.
set -euo pipefail
stage=$1 version=$2 msi=$(realpath -m "$3")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/wxs.py" "$stage" "$version" "$work/labwork.wxs"
rm -f "$msi"
(cd "$stage" && wixl -a x64 -o "$msi" "$work/labwork.wxs")

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$msi" -i "$work/_ForceCodepage.idt"
for table in Property Feature Shortcut LaunchCondition; do
    msiinfo export "$msi" "$table" >"$work/$table.exported"
    /usr/bin/python3 "$here/wxs.py" --fill <"$work/$table.exported" >"$work/$table.idt" ||
        { echo "msi: the texts of the $table table could not be put in" >&2; exit 1; }
    msibuild "$msi" -i "$work/$table.idt"
done
# wixl drops IncludeMaximum: the row that finds the versions to replace gets its maximum back
# (msidbUpgradeAttributesVersionMaxInclusive, 512), so that the same version is replaced too.
msiinfo export "$msi" Upgrade |
    awk -F'\t' -v OFS='\t' 'NR > 3 && $7 ~ /^OLDERLABWORKFOUND\r?$/ { if ($5 % 1024 < 512) $5 += 512 } { print }' >"$work/Upgrade.idt"
grep -q "	768	.*OLDERLABWORKFOUND" "$work/Upgrade.idt" || { echo "msi: no row to replace older versions" >&2; exit 1; }
msibuild "$msi" -i "$work/Upgrade.idt"
# (Exporting a table of binaries writes them out, into the work folder here.)
for table in $(msiinfo tables "$msi"); do
    if (cd "$work" && msiinfo export "$msi" "$table" 2>/dev/null) | grep -q LABWORK_; then
        echo "msi: a placeholder is left in the $table table of $msi" >&2
        exit 1
    fi
done
