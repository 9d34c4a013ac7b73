#!/usr/bin/env bash
# Start-up of the launcher against a bare WebKitGTK page: the script sizes of
# the first screen, the load-event ratio of interleaved starts without any
# automation session, and the first-open time of the heaviest screen
# (bench/startup.mjs). Not a test: it prints numbers. Uses Xvfb when there is
# no display. BENCH_ROUNDS sets the number of alternated rounds (default 7).
#
# `bash bench/startup.sh --breakdown` prints instead where the start goes,
# stage by stage, against the bare program with a one-line page, its small
# page and the launcher's own page (bench/startup-breakdown.mjs); it builds
# what it needs first (the launcher, the bare program, the start-up tracer).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
SCRIPT=bench/startup.mjs
if [ "${1:-}" = --breakdown ]; then
  SCRIPT=bench/startup-breakdown.mjs
  [ -f web/dist/index.html ] || make --no-print-directory web
  cmake -S . -B "$BUILD" -G Ninja -DCORVANTA_BENCH=ON >/dev/null
  cmake --build "$BUILD" -j "${JOBS:-3}" --target corvanta-launcher bench_webview_bare bench_rastro_inicio >/dev/null
fi
XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp)
  Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$fifo" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fifo")"
  rm -f "$fifo"
fi
BUILD="$BUILD" node "$SCRIPT"
