#!/bin/bash
# Puts the browser program together as a site: our page, the program's files, a gzip and a brotli copy of
# each (a server that offers precompressed files sends them as they are), and a zip of the whole.
#   scripts/web/site.sh PROGRAM_FOLDER QT_PREFIX BUILD_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$1" qt_prefix="$2" build="$3"
site="$build/site"
rm -rf "$site" && mkdir -p "$site"
cp "$here/../../web/index.html" "$here/../../web/labwork-page.js" "$site/"
cp "$here/../../assets/icon/labwork.png" "$site/"
cp "$program/labwork.js" "$program/labwork.wasm" "$qt_prefix/plugins/platforms/qtloader.js" "$site/"
for f in "$site"/*.html "$site"/*.js "$site"/*.wasm; do
    gzip -9 -n -k "$f"
    brotli -q 11 -k "$f"
done
rm -f "$build/labwork-web.zip"
(cd "$build" && zip -q -r -X labwork-web.zip site)
wasm_bytes=$(stat -c %s "$site/labwork.wasm")
compressed=$(cat "$site"/*.br | wc -c)
echo "web: site in $site (labwork.wasm $((wasm_bytes / 1024)) KiB; the site brotli-compressed $((compressed / 1024)) KiB), zip $build/labwork-web.zip"
