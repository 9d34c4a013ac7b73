#!/usr/bin/env bash
# Start-up figures of the launcher: executable size, time from process start
# to the main page's load event, resident memory of the launcher and its
# web processes. Not a test: it prints numbers. Uses Xvfb when there is no
# display. BENCH_RUNS sets the number of starts (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
export CORVANTA_BINARY=${CORVANTA_BINARY:-build/corvanta-launcher}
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
node bench/startup.mjs
