#!/usr/bin/env bash
# Runs every benchmark script in bench/ (not tests: they print figures).
set -uo pipefail
cd "$(dirname "$0")/.."
rc=0
for s in bench/*.sh; do
  [ "$s" = bench/run.sh ] && continue
  echo "=== $s"
  bash "$s" || rc=1
done
exit $rc
