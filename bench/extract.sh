#!/usr/bin/env bash
# Extraction speed: the launcher's in-process extraction against
# `unzip -o -q` and `bsdtar -xf` on the same archives in the same run
# ("motor" without the closing flush, like the other tools; "motor+sync"
# as the launcher runs it, flushing the file system with syncfs at the end):
#   (a) ~2 GiB of stored (uncompressed) entries under one root folder,
#   (b) 20,000 small deflated files.
# Each tool extracts into a fresh empty folder; best of a few rounds.
# Scratch files live under /tmp and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_extract
ARMAZENADO_MIB=${ARMAZENADO_MIB:-2048}
PEQUENOS=${PEQUENOS:-20000}
RODADAS=${RODADAS:-3}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }

tmp=$(mktemp -d /tmp/bench-extr-motor.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# (a) 16 incompressible files, stored.
mkdir -p "$tmp/a/Cliente/Data"
n=16
for i in $(seq $n); do
  head -c $((ARMAZENADO_MIB * 1024 * 1024 / n)) /dev/urandom > "$tmp/a/Cliente/Data/parte$i.mpq"
done
(cd "$tmp/a" && zip -q -0 -r "$tmp/armazenado.zip" Cliente)
rm -rf "$tmp/a"

# (b) many small text-like files in nested folders, deflated.
python3 - "$tmp/b/Cliente" "$PEQUENOS" <<'PY'
import os, random, sys
raiz, n = sys.argv[1], int(sys.argv[2])
rnd = random.Random(42)
palavras = [''.join(rnd.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rnd.randint(2, 9))) for _ in range(2000)]
for i in range(n):
    pasta = os.path.join(raiz, f"d{i % 50:02d}", f"s{i % 7}")
    os.makedirs(pasta, exist_ok=True)
    tam = rnd.randint(200, 6000)
    texto = []
    total = 0
    while total < tam:
        w = rnd.choice(palavras)
        texto.append(w)
        total += len(w) + 1
    with open(os.path.join(pasta, f"arquivo{i}.txt"), "w") as f:
        f.write(' '.join(texto))
PY
(cd "$tmp/b" && zip -q -6 -r "$tmp/pequenos.zip" Cliente)
rm -rf "$tmp/b"

# medir <caso> <ferramenta> <comando...> (the command extracts into $tmp/out)
medir() {
  local caso=$1 nome=$2; shift 2
  rm -rf "$tmp/out"; mkdir -p "$tmp/out"; sync; sleep 1
  /usr/bin/time -f "%e %U %S %M" -o "$tmp/tempo" "$@" > /dev/null
  read -r parede usr sys rss < "$tmp/tempo"
  echo "$caso $nome $parede $usr $sys $rss" >> "$tmp/medidas"
}

: > "$tmp/medidas"
for caso in armazenado pequenos; do
  z="$tmp/$caso.zip"
  # The order turns every round: whoever runs right after a large delete
  # pays for the file system's discard of it.
  for r in $(seq "$RODADAS"); do
    for k in 0 1 2 3; do
      case $(( (r + k) % 4 )) in
        0) medir "$caso" motor env CORVANTA_SINCRONIZAR=0 "$BIN" "$z" "$tmp/out" ;;
        1) medir "$caso" unzip unzip -o -q "$z" -d "$tmp/out" ;;
        2) medir "$caso" bsdtar bsdtar -xf "$z" -C "$tmp/out" ;;
        3) medir "$caso" motor+sync env CORVANTA_SINCRONIZAR=1 "$BIN" "$z" "$tmp/out" ;;
      esac
    done
  done
  # The engine's output matches unzip's (the common root dropped).
  rm -rf "$tmp/out" "$tmp/ref"; mkdir -p "$tmp/out" "$tmp/ref"
  "$BIN" "$z" "$tmp/out" > /dev/null
  unzip -o -q "$z" -d "$tmp/ref"
  diff -r "$tmp/out" "$tmp/ref/Cliente" > /dev/null || { echo "saída do motor difere da do unzip ($caso)"; exit 1; }
  rm -rf "$tmp/out" "$tmp/ref"
done

python3 - "$tmp/medidas" "$(stat -c %s "$tmp/armazenado.zip")" "$(stat -c %s "$tmp/pequenos.zip")" "$PEQUENOS" <<'PY'
import sys
linhas = [l.split() for l in open(sys.argv[1])]
tam = {"armazenado": int(sys.argv[2]), "pequenos": int(sys.argv[3])}
desc = {"armazenado": f"(a) {tam['armazenado'] / 1024**3:.2f} GiB em 16 entradas armazenadas",
        "pequenos": f"(b) {sys.argv[4]} arquivos pequenos comprimidos ({tam['pequenos'] / 1024**2:.1f} MiB)"}
for caso in ("armazenado", "pequenos"):
    print(desc[caso])
    melhor = {}
    for nome in ("motor", "unzip", "bsdtar", "motor+sync"):
        rs = [(float(p), float(u), float(s), int(m)) for c, n, p, u, s, m in linhas if c == caso and n == nome]
        p, u, s, m = min(rs)
        melhor[nome] = p
        print(f"  {nome:10s}: {p:7.2f} s  (user {u:.2f} s, sys {s:.2f} s, pico RSS {max(r[3] for r in rs) / 1024:.1f} MiB)"
              f"  [todas: {', '.join(f'{r[0]:.2f}s' for r in rs)}]")
    print(f"  razão unzip/motor: {melhor['unzip'] / melhor['motor']:.2f}x   bsdtar/motor: {melhor['bsdtar'] / melhor['motor']:.2f}x")
PY
