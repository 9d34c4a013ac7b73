#!/usr/bin/env bash
# The dispatcher's cost per quick command, api_request's overhead against
# a loopback server, and the memory one answer near the body ceiling costs.
# Builds nothing: `make bench` configures with -DCORVANTA_BENCH=ON and builds
# build/bench/bench_<name> first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
rc=0
for nome in dispatch api_request resposta_grande; do
  bin=$BUILD/bench/bench_$nome
  if [ ! -x "$bin" ]; then
    echo "falta $bin (configure com -DCORVANTA_BENCH=ON)"
    rc=1
    continue
  fi
  "$bin" || rc=1
done
exit $rc
