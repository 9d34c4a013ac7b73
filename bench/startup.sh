#!/usr/bin/env bash
# Start-up of the launcher against a bare WebKitGTK page: the script sizes of
# the first screen, the load-event ratio of interleaved starts without any
# automation session, and the first-open time of the heaviest screen
# (bench/startup.mjs). Not a test: it prints numbers. Uses Xvfb when there is
# no display. BENCH_ROUNDS sets the number of alternated rounds (default 7).
set -euo pipefail
cd "$(dirname "$0")/.."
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
