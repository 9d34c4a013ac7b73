#!/usr/bin/env bash
# Runs every test layer and ends with one line "N passed, N failed, N skipped"
# summing them all. Exits non-zero when any layer fails or reports nothing.
#   1. native  - GoogleTest through CTest
#   2. web     - Vitest (front-end units)
#   3. browser - built pages in Debian's Chromium (node --test + playwright-core)
#   4. window  - the real executable under Xvfb (node --test + WebKitWebDriver)
#   5. tools   - the build tools, the fake servers and the demo (node --test)
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT="$ROOT/test-results"
rm -rf "$OUT"
mkdir -p "$OUT"
BUILD=${BUILD:-build}
JOBS=$(nproc)

XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  exec 5>"$OUT/xvfb.display"
  Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$OUT/xvfb.display" ] && break; sleep 0.1; done
  exec 5>&-
  export DISPLAY=":$(head -n1 "$OUT/xvfb.display")"
fi
export CORVANTA_TEST_OUTPUT="$OUT"

declare -A STATUS
run_layer() {  # name, command...
  local name=$1; shift
  echo "=== layer: $name"
  "$@"
  STATUS[$name]=$?
  echo "=== layer $name exited ${STATUS[$name]}"
}

# 1. native
run_layer native ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" \
  --output-junit "$OUT/native.xml"

# 2. web
if [ -n "$(find web -name '*.test.ts' -o -name '*.test.tsx' | head -n1)" ]; then
  run_layer web npx vitest run --reporter=default --reporter=junit --outputFile.junit="$OUT/web.xml"
fi

node_layer() {  # name, folder
  local name=$1 dir=$2
  local files
  files=$(find "$dir" -name '*.test.mjs' 2>/dev/null | sort)
  [ -n "$files" ] || return 0
  # shellcheck disable=SC2086
  run_layer "$name" node --test --test-concurrency=1 \
    --test-reporter=spec --test-reporter-destination=stdout \
    --test-reporter=junit --test-reporter-destination="$OUT/$name.xml" $files
}

# 3. browser, 4. window
node_layer browser tests/browser
node_layer window tests/window
# 5. tools
node_layer tools tests/tools

layers=""
for name in "${!STATUS[@]}"; do layers+="$name=${STATUS[$name]} "; done
node scripts/junit-summary.mjs "$OUT" $layers
