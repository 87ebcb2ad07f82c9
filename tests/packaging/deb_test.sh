#!/bin/bash
# The Debian package CPack makes from a build: lintian has no error and no warning, the files and the
# dependencies are the ones a desktop needs, the programs are stripped and hardened. Under CI=true (root
# on a machine thrown away after the run) it is installed with dpkg -i, run, and removed with dpkg -r,
# which must leave none of its files or folders behind.
#
# usage: deb_test.sh BUILD_DIR
set -uo pipefail

build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/labwork-debtest.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The maintainer is the builder's to name; a build that names none cannot make the package, and says why.
maintainer=$(sed -n 's/^LABWORK_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
if [ -z "$maintainer" ]; then
    if (cd "$build" && cpack -G DEB -B "$work/unsigned") >"$work/unsigned.log" 2>&1; then
        fail "cpack made a package with no maintainer"
    else
        grep -q 'The Debian package needs a maintainer' "$work/unsigned.log" ||
            fail "cpack without a maintainer does not say why: $(cat "$work/unsigned.log")"
    fi
    maintainer="labwork package test <package-test@labwork.invalid>"
fi
(cd "$build" && cpack -G DEB -B "$work/deb" -D CPACK_DEBIAN_PACKAGE_MAINTAINER="$maintainer") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack could not make the package" >&2; exit 1; }
deb=$(ls "$work"/deb/labwork_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack made no labwork_*.deb" >&2; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- lintian ---
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

# --- What it holds and needs ---
dpkg-deb -c "$deb" >"$work/contents"
echo "contents:"
awk '{print "  " $1, $6}' "$work/contents"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
for path in usr/bin/labwork usr/bin/labwork-script usr/share/applications/org.labwork.Labwork.desktop \
    usr/share/metainfo/org.labwork.Labwork.metainfo.xml usr/share/icons/hicolor/16x16/apps/org.labwork.Labwork.png \
    usr/share/icons/hicolor/256x256/apps/org.labwork.Labwork.png usr/share/man/man1/labwork.1.gz \
    usr/share/man/man1/labwork-script.1.gz usr/share/man/ru/man1/labwork.1.gz usr/share/man/ru/man1/labwork-script.1.gz \
    usr/share/doc/labwork/copyright usr/share/doc/labwork/changelog.gz; do
    grep -q " \./$path$" "$work/contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6widgets6 libqt6gui6 libqt6core6 libgif7 libxrandr2 libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
# labwork-script clicks through Qt's own event path; Qt Test is for our tests, not for a school's machine.
grep -qE "(^|, )libqt6test6( |,|$)" <<<"$depends" && fail "Depends names libqt6test6"
head -n 1 "$(dirname "$0")/../../packaging/linux/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" ||
    fail "the copyright file is not in the machine-readable format"

dpkg-deb -x "$deb" "$work/root"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
zcat "$work/root/usr/share/doc/labwork/changelog.gz" | grep -qF -- " -- $maintainer  " ||
    fail "the changelog is not signed by the maintainer: $(zcat "$work/root/usr/share/doc/labwork/changelog.gz" | tail -n 1)"
grep -q '^License: GPL-3+$' "$work/root/usr/share/doc/labwork/copyright" || fail "the copyright file names no GPL-3+"
for program in labwork labwork-script; do
    binary="$work/root/usr/bin/$program"
    readelf -S "$binary" | grep -qE '\.symtab|\.debug_' && fail "$program is not stripped"
    readelf -h "$binary" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
    readelf -l "$binary" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
    readelf -d "$binary" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "$program is not bound now"
    # Read whole first: under pipefail, grep -q leaving at its first match would end nm by SIGPIPE and
    # fail the pipeline whenever nm still had more to write.
    symbols=$(nm -D "$binary")
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
    grep -q '_chk@' <<<"$symbols" || fail "$program calls no fortified function"
done

# --- Installed and removed, on a throwaway machine only ---
if [ "${CI:-}" != true ]; then
    echo "dpkg -i and dpkg -r: run only under CI=true (root on a throwaway machine)"
elif [ "$(id -u)" -ne 0 ]; then
    fail "under CI=true the package is installed, which needs root"
elif dpkg-query -W -f='${Status}' labwork 2>/dev/null | grep -qv "not-installed"; then
    fail "a labwork package is on this machine already ($(dpkg-query -W -f='${Status}' labwork)); it is left alone"
else
    # dpkg waits for no lock of its own: another apt run on the machine would make it fail at once.
    dpkg_waiting() {
        local end=$((SECONDS + 600))
        until dpkg "$@" >"$work/dpkg.log" 2>&1; do
            grep -qi lock "$work/dpkg.log" && [ $SECONDS -lt $end ] || return 1
            sleep 2
        done
    }
    folders=$(awk '$1 ~ /^d/ {print substr($6, 2)}' "$work/contents")
    new_folders=$(for f in $folders; do [ -e "$f" ] || echo "$f"; done)
    if dpkg_waiting -i "$deb"; then
        echo "installed: $(dpkg-query -W -f='${Package} ${Version} ${Status}' labwork)"
        final=$(printf 'click Btn_exp1\nclick SpeedButton1\nclick Img_vkl1\n' | /usr/bin/labwork-script 2>"$work/script.err" | tail -n 1)
        grep -q '"KeyClosed":1,"Resistance":4' <<<"$final" ||
            fail "the installed labwork-script did not measure R1: $final $(cat "$work/script.err")"
        # Slimmed machines (container images) tell dpkg to leave the manual pages out.
        if ! grep -rqs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/; then
            [ "$(man -w labwork 2>/dev/null)" = /usr/share/man/man1/labwork.1.gz ] || fail "man -w labwork: $(man -w labwork 2>&1)"
        fi
    else
        fail "dpkg -i: $(cat "$work/dpkg.log")"
    fi
    dpkg_waiting -r labwork || fail "dpkg -r: $(cat "$work/dpkg.log")"
    status=$(dpkg-query -W -f='${Status}' labwork 2>/dev/null)
    [ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || fail "after dpkg -r the package is \"$status\""
    for path in $(awk '$1 !~ /^d/ {print substr($6, 2)}' "$work/contents") $new_folders; do
        [ -e "$path" ] && fail "left behind after dpkg -r: $path"
    done
    echo "removed: nothing of it is left"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all package checks passed"
