#!/bin/bash
# Makes the MSI of the package folder with wixl (Debian's msitools) for deployment by group policy: the same
# files and Start-menu entry as the NSIS installer, silent with msiexec /qn. The database is put in code page
# 1251 afterwards and the Russian title and messages written into its tables then (see scripts/windows/wxs.py
# for why), with its Russian windows for a start by hand (scripts/windows/msiui.py).
#   scripts/windows/msi.sh PACKAGE_FOLDER VERSION OUT.msi RUNNING_CHECK.exe
# VERSION is the project's version (major.minor[.patch]); an installed labwork of that version or an older
# one is replaced. RUNNING_CHECK.exe is packaging/windows/running-check.c built, which stops the
# installation and the removal while labwork runs. The architecture (the folder, the platform of the
# package) and the oldest Windows (the launch condition) are the package folder's (target.sh).
set -euo pipefail
stage=$1 version=$2 msi=$(realpath -m "$3") running_check=$(realpath "$4")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

read -r arch minimum <<<"$("$here/target.sh" "$stage")"
# (wixl takes the sources' names relative to the folder it runs in only.)
/usr/bin/python3 "$here/wxs.py" "$stage" "$version" "$arch" "$minimum" \
    "$(realpath --relative-to="$stage" "$running_check")" "$work/labwork.wxs"
rm -f "$msi"
(cd "$stage" && wixl -a "$arch" -o "$msi" "$work/labwork.wxs")

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$msi" -i "$work/_ForceCodepage.idt"
for table in Property Feature Shortcut LaunchCondition; do
    msiinfo export "$msi" "$table" >"$work/$table.exported"
    /usr/bin/python3 "$here/wxs.py" --fill "$arch" "$minimum" <"$work/$table.exported" >"$work/$table.idt" ||
        { echo "msi: the texts of the $table table could not be put in" >&2; exit 1; }
    msibuild "$msi" -i "$work/$table.idt"
done
# wixl drops IncludeMaximum: the row that finds the versions to replace gets its maximum back
# (msidbUpgradeAttributesVersionMaxInclusive, 512), so that the same version is replaced too.
msiinfo export "$msi" Upgrade |
    awk -F'\t' -v OFS='\t' 'NR > 3 && $7 ~ /^OLDERLABWORKFOUND\r?$/ { if ($5 % 1024 < 512) $5 += 512 } { print }' >"$work/Upgrade.idt"
grep -q "	768	.*OLDERLABWORKFOUND" "$work/Upgrade.idt" || { echo "msi: no row to replace older versions" >&2; exit 1; }
msibuild "$msi" -i "$work/Upgrade.idt"
# The windows (wixl makes none), the running check's row (wixl drops it) and its message. Every action
# wixl put in the sequence of the windows must still be in it.
msiinfo export "$msi" InstallUISequence | tail -n +4 | cut -f1 | sort >"$work/wixl-ui-actions.txt"
mkdir "$work/ui"
/usr/bin/python3 "$here/msiui.py" "$stage/LICENSE.txt" "$work/ui"
tail -n +4 "$work/ui/InstallUISequence.idt" | cut -f1 | sort >"$work/ui-actions.txt"
missing=$(comm -23 "$work/wixl-ui-actions.txt" "$work/ui-actions.txt")
[ -z "$missing" ] || { echo "msi: the windows' sequence lacks $missing" >&2; exit 1; }
for idt in "$work"/ui/*.idt; do msibuild "$msi" -i "$idt"; done
# The running check must come once the folder is known and before anything changes.
msiinfo export "$msi" InstallExecuteSequence | tr -d '\r' | tail -n +4 | sort -t'	' -k3n | cut -f1 |
    grep -x -e CostFinalize -e RefuseWhileRunning -e InstallValidate | tr '\n' ' ' |
    grep -qx "CostFinalize RefuseWhileRunning InstallValidate " ||
    { echo "msi: the running check is not between CostFinalize and InstallValidate" >&2; exit 1; }
# (Exporting a table of binaries writes them out, into the work folder here.)
for table in $(msiinfo tables "$msi"); do
    if (cd "$work" && msiinfo export "$msi" "$table" 2>/dev/null) | grep -q LABWORK_; then
        echo "msi: a placeholder is left in the $table table of $msi" >&2
        exit 1
    fi
done
