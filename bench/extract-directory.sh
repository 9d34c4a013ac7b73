#!/usr/bin/env bash
# The extraction's own read of the central directory against archives whose
# end records all declare one large directory: 65,535 records ("d/" folder
# entries and one file), its end record, then EXTRAS more end records for the
# same directory, each announcing a comment longer than what is left of the
# file (libzip refuses those). Prints the wall time and the peak RSS of the
# shared extraction without its flush (CORVANTA_SINCRONIZAR=0), for 0 and for
# EXTRAS extra end records; ANTERIOR=<an older bench_extract> runs it too.
# Scratch files live under /tmp and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_extract
ANTERIOR=${ANTERIOR:-}
EXTRAS=${EXTRAS:-200}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
[ -z "$ANTERIOR" ] || [ -x "$ANTERIOR" ] || { echo "ANTERIOR não é executável: $ANTERIOR"; exit 1; }

tmp=$(mktemp -d /tmp/bench-extr-dir.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

for extras in 0 "$EXTRAS"; do
  python3 - "$tmp/fins-$extras.zip" "$extras" <<'PY'
import struct, sys, zlib
destino, extras = sys.argv[1], int(sys.argv[2])
n = 65535
local, central = bytearray(), bytearray()
def entrada(nome, dados):
    offset, crc, t = len(local), zlib.crc32(dados), len(dados)
    comum = struct.pack('<HHHHHIIIHH', 20, 0, 0, 0, 0x21, crc, t, t, len(nome), 0)
    local.extend(b'PK\x03\x04' + comum + nome + dados)
    central.extend(b'PK\x01\x02' + struct.pack('<H', 20) + comum + struct.pack('<HHHII', 0, 0, 0, 0, offset) + nome)
for _ in range(n - 1):
    entrada(b'd/', b'')
entrada(b'd/fim.txt', b'fim')
def fim(comentario):
    return b'PK\x05\x06' + struct.pack('<HHHHIIH', 0, 0, n, n, len(central), len(local), comentario)
with open(destino, 'wb') as f:
    f.write(bytes(local) + bytes(central) + fim(0) + b''.join(fim(0xFFFF) for _ in range(extras)))
PY
done

echo "carga antes: $(cut -d' ' -f1-3 /proc/loadavg)"
ferramentas=(comando)
[ -n "$ANTERIOR" ] && ferramentas+=(anterior)
for extras in 0 "$EXTRAS"; do
  for nome in "${ferramentas[@]}"; do
    bin=$BIN
    [ "$nome" = anterior ] && bin=$ANTERIOR
    rm -rf "$tmp/out"; mkdir -p "$tmp/out"
    CORVANTA_SINCRONIZAR=0 /usr/bin/time -f "%e %M" -o "$tmp/tempo" "$bin" "$tmp/fins-$extras.zip" "$tmp/out" > /dev/null
    read -r parede rss < "$tmp/tempo"
    awk -v e="$extras" -v n="$nome" -v p="$parede" -v m="$rss" \
      'BEGIN { printf "%5s registros finais extras, %-8s: %6.2f s, pico RSS %7.1f MiB\n", e, n, p, m / 1024 }'
  done
done
echo "carga depois: $(cut -d' ' -f1-3 /proc/loadavg)"
