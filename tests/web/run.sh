#!/bin/bash
# make test-web: the browser build in Debian's headless Chromium, then in Firefox ESR headed under Xvfb,
# against the desktop program's pictures. The network cases start servers of their own.
#   tests/web/run.sh [WEB_BUILD]     (default build-web; the desktop's labwork-script from LABWORK_DESKTOP_BUILD,
#                                     default build, is built there when missing)
# A browser or Xvfb that cannot start fails the run, as does a filter that selects no test.
set -euo pipefail
cd "$(dirname "$0")/../.."
web_build=$(cd "${1:-build-web}" && pwd)
desktop_build=${LABWORK_DESKTOP_BUILD:-build}
site="$web_build/site"
[ -f "$site/index.html" ] || { echo "test-web: $site is missing: make web first" >&2; exit 1; }

if [ ! -x "$desktop_build/app/labwork-script" ]; then
    cmake -S . -B "$desktop_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$desktop_build" --target labwork-script
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
server_pid=""
cleanup() {
    # The server ends by the signal: its status says so, and is no failure of the tests.
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && { wait "$server_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# The desktop's pictures of the same steps, each from a new window, and where its needles stopped.
mkdir -p "$work/references" "$web_build/test-shots"
reference() {
    local name=$1
    shift
    printf '%s\n' "$@" "shot $work/references/$name.png" |
        QT_QPA_PLATFORM=offscreen "$desktop_build/app/labwork-script" | tail -n 1 >"$work/references/$name.final.json"
}
reference page-title "click Btn_tit"
reference page-procedure "click Btn_teor"
reference page-task "click Btn_exp1"
reference page-questions "click Btn_vopr"
# The circuit chosen, before the key: the two give the number of positions of the slide and of the sweep.
reference slid-r1 "click Btn_exp1" "click SpeedButton1"
reference slid-r2 "click Btn_exp1" "click SpeedButton2"
reference slid-series "click Btn_exp1" "click SpeedButton3"
reference slid-parallel "click Btn_exp1" "click SpeedButton4"
reference bench-r1 "click Btn_exp1" "click SpeedButton1" "click Img_vkl1"
reference bench-r2 "click Btn_exp1" "click SpeedButton2" "click Img_vkl1"
reference bench-series "click Btn_exp1" "click SpeedButton3" "click Img_vkl1"
reference bench-parallel "click Btn_exp1" "click SpeedButton4" "click Img_vkl1"

/usr/bin/python3 scripts/web/serve.py "$site" --port 0 --print-port-to "$work/port" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/server.log" >&2; echo "test-web: the server did not start" >&2; exit 1; }

export LABWORK_WEB_URL="http://127.0.0.1:$(cat "$work/port")/" LABWORK_WEB_REFERENCES="$work/references"
export LABWORK_WEB_SITE="$site" LABWORK_WEB_SHOTS="$web_build/test-shots"
node --test --test-concurrency=1 tests/web/work.test.mjs tests/web/network.test.mjs
# Firefox runs headed, on a display of its own; xvfb-run fails when Xvfb cannot start.
xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" node --test --test-concurrency=1 tests/web/firefox.test.mjs
