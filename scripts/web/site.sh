#!/bin/bash
# Puts the browser program together as a site: our page, the program's files, a gzip and a brotli copy of
# each (a server that offers precompressed files sends them as they are), and a zip of the whole.
#   scripts/web/site.sh PROGRAM_FOLDER QT_PREFIX BUILD_FOLDER
# Every file but the page (index.html) and its service worker (labwork-sw.js) is named with a hash of its
# content, so that a server may let browsers keep it for good: a new build is new names, which the page
# and the service worker, always asked again, name.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$1" qt_prefix="$2" build="$3"
site="$build/site"
web="$here/../../web"
mkdir -p "$site"

digest() { cat "$@" | sha256sum | cut -c1-12; }
# The program's two files share one name, which the loader is given: it adds .js and .wasm.
program_name="labwork.$(digest "$program/labwork.js" "$program/labwork.wasm")"
page_script="labwork-page.$(digest "$web/labwork-page.js").js"
loader_script="qtloader.$(digest "$qt_prefix/plugins/platforms/qtloader.js").js"
icon="labwork.$(digest "$here/../../assets/icon/labwork.png").png"
declare -A sources=(
    ["$program_name.js"]="$program/labwork.js" ["$program_name.wasm"]="$program/labwork.wasm"
    ["$page_script"]="$web/labwork-page.js" ["$loader_script"]="$qt_prefix/plugins/platforms/qtloader.js"
    ["$icon"]="$here/../../assets/icon/labwork.png"
)
wasm_bytes=$(stat -c %s "$program/labwork.wasm")

# The page and the service worker name the files of this build (and the page, the program's size, for
# the progress of its loading); written aside and then moved, as every file here.
sed -e "s|\"labwork.png\"|\"$icon\"|" -e "s|\"qtloader.js\"|\"$loader_script\"|" \
    -e "s|\"labwork-page.js\"|\"$page_script\"|" \
    -e "s|\(<meta name=\"labwork-program\" content=\"\)[^\"]*\"|\1$program_name\"|" \
    -e "s|\(<meta name=\"labwork-program-bytes\" content=\"\)[^\"]*\"|\1$wasm_bytes\"|" \
    "$web/index.html" >"$site/index.html.part"
files_json=$(printf '"%s", ' "${!sources[@]}" | sed 's/, $//')
sed -e "s|^const files = \[\];|const files = [$files_json];|" \
    -e "s|^const build = '';|const build = '$(digest "$site/index.html.part")';|" \
    "$web/labwork-sw.js" >"$site/labwork-sw.js.part"
grep -q "$program_name" "$site/index.html.part" && grep -q "$program_name" "$site/labwork-sw.js.part" ||
    { echo "site: the page or the service worker does not name the program" >&2; exit 1; }

# A rebuild compresses again only what changed (brotli at its best takes half a minute on the program):
# a copy is kept when it unpacks to the file as it is now. Files of earlier builds go.
for f in "$site"/*; do
    name=$(basename "$f")
    name=${name%.part}
    name=${name%.gz}
    name=${name%.br}
    [ -n "${sources[$name]:-}" ] || [ "$name" = index.html ] || [ "$name" = labwork-sw.js ] || rm -f "$f"
done
compressed_copy() {
    local f="$1" suffix="$2"
    shift 2
    "$@" -dc "$f.$suffix" 2>/dev/null | cmp -s - "$f" && return
    "$@" -c "$f" >"$f.$suffix.part"
    mv "$f.$suffix.part" "$f.$suffix"
}
for name in "${!sources[@]}"; do
    cmp -s "${sources[$name]}" "$site/$name" ||
        { cp "${sources[$name]}" "$site/$name.part" && mv "$site/$name.part" "$site/$name"; }
done
mv "$site/index.html.part" "$site/index.html"
mv "$site/labwork-sw.js.part" "$site/labwork-sw.js"
for f in "$site"/*; do
    case "$f" in *.png | *.gz | *.br) continue ;; esac
    compressed_copy "$f" gz gzip -9 -n
    compressed_copy "$f" br brotli -q 11
done
rm -f "$build/labwork-web.zip"
(cd "$build" && zip -q -r -X labwork-web.zip site)
compressed=$(cat "$site"/*.br | wc -c)
echo "web: site in $site ($program_name.wasm $((wasm_bytes / 1024)) KiB; the site brotli-compressed $((compressed / 1024)) KiB), zip $build/labwork-web.zip"
