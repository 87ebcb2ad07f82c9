#!/bin/bash
# Puts the browser program together as a site: our page, the program's files, a gzip and a brotli copy of
# each (a server that offers precompressed files sends them as they are), and a zip of the whole.
#   scripts/web/site.sh PROGRAM_FOLDER QT_PREFIX BUILD_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$1" qt_prefix="$2" build="$3"
site="$build/site"
files=("$here/../../web/index.html" "$here/../../web/labwork-page.js" "$here/../../assets/icon/labwork.png"
       "$program/labwork.js" "$program/labwork.wasm" "$qt_prefix/plugins/platforms/qtloader.js")
# A rebuild compresses again only what changed (brotli at its best takes half a minute on the program):
# a copy is kept when it unpacks to the file as it is now.
mkdir -p "$site"
for f in "$site"/*; do
    keep=""
    for source in "${files[@]}"; do
        name=$(basename "$source")
        case "$(basename "$f")" in "$name" | "$name.gz" | "$name.br") keep=1 ;; esac
    done
    [ -n "$keep" ] || rm -f "$f"
done
# Written aside and then moved, so that a build cut short leaves no half copy.
compressed_copy() {
    local f="$1" suffix="$2"
    shift 2
    "$@" -dc "$f.$suffix" 2>/dev/null | cmp -s - "$f" && return
    "$@" -c "$f" >"$f.$suffix.part"
    mv "$f.$suffix.part" "$f.$suffix"
}
for source in "${files[@]}"; do
    f="$site/$(basename "$source")"
    cmp -s "$source" "$f" || cp "$source" "$f"
    case "$f" in *.png) continue ;; esac
    compressed_copy "$f" gz gzip -9 -n
    compressed_copy "$f" br brotli -q 11
done
rm -f "$build/labwork-web.zip"
(cd "$build" && zip -q -r -X labwork-web.zip site)
wasm_bytes=$(stat -c %s "$site/labwork.wasm")
compressed=$(cat "$site"/*.br | wc -c)
echo "web: site in $site (labwork.wasm $((wasm_bytes / 1024)) KiB; the site brotli-compressed $((compressed / 1024)) KiB), zip $build/labwork-web.zip"
