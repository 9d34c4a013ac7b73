#!/usr/bin/env bash
# Client extraction speed, as the player gets it: the call `extrair_cliente`
# through the dispatcher ("comando": progress events to a page, the closing
# flush, the archive deleted) against `bsdtar -xf` followed by `sync -f` on
# the destination ("bsdtar+sync": the same durability, since the command
# flushes before it answers), on
#   (a) 20 stored (uncompressed) entries of 100 MiB under one root folder,
#   (b) 20,000 small deflated files in nested folders.
# Also printed: bsdtar alone and the shared extraction without its flush
# ("motor"), the figures of tools that leave the data in the page cache.
# Each run extracts into a fresh empty folder; the order of the tools turns
# every round and the best of RODADAS rounds counts. ANTERIOR=<an older
# bench_extract> adds its runs ("anterior") to the same rounds, for
# before/after figures on one machine at one time.
# Scratch files live under /tmp and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_extract
ANTERIOR=${ANTERIOR:-}
ARMAZENADO_MIB=${ARMAZENADO_MIB:-100}
ARMAZENADO_N=${ARMAZENADO_N:-20}
PEQUENOS=${PEQUENOS:-20000}
RODADAS=${RODADAS:-3}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
[ -z "$ANTERIOR" ] || [ -x "$ANTERIOR" ] || { echo "ANTERIOR não é executável: $ANTERIOR"; exit 1; }

tmp=$(mktemp -d /tmp/bench-extr-motor.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# (a) incompressible files, stored.
mkdir -p "$tmp/a/Cliente/Data"
for i in $(seq "$ARMAZENADO_N"); do
  head -c $((ARMAZENADO_MIB * 1024 * 1024)) /dev/urandom > "$tmp/a/Cliente/Data/parte$i.mpq"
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
  rm -rf "$tmp/out" "$tmp/copia.zip"; mkdir -p "$tmp/out"
  # The command deletes its archive: it gets a hard link of the real one.
  ln "$tmp/$caso.zip" "$tmp/copia.zip"
  sync; sleep 1
  /usr/bin/time -f "%e %U %S %M" -o "$tmp/tempo" "$@" > /dev/null
  read -r parede usr sys rss < "$tmp/tempo"
  echo "$caso $nome $parede $usr $sys $rss" >> "$tmp/medidas"
}

ferramentas=(comando bsdtar+sync bsdtar motor)
[ -n "$ANTERIOR" ] && ferramentas+=(anterior)
nf=${#ferramentas[@]}

echo "carga antes: $(cut -d' ' -f1-3 /proc/loadavg)"
: > "$tmp/medidas"
for caso in armazenado pequenos; do
  z="$tmp/copia.zip"
  # The order turns every round: whoever runs right after a large delete
  # pays for the file system's discard of it.
  for r in $(seq "$RODADAS"); do
    for k in $(seq 0 $((nf - 1))); do
      case ${ferramentas[$(( (r + k) % nf ))]} in
        comando) medir "$caso" comando "$BIN" "$z" "$tmp/out" ;;
        anterior) medir "$caso" anterior "$ANTERIOR" "$z" "$tmp/out" ;;
        bsdtar+sync) medir "$caso" bsdtar+sync sh -c 'bsdtar -xf "$1" -C "$2" && sync -f "$2"' - "$z" "$tmp/out" ;;
        bsdtar) medir "$caso" bsdtar bsdtar -xf "$z" -C "$tmp/out" ;;
        motor) medir "$caso" motor env CORVANTA_SINCRONIZAR=0 "$BIN" "$z" "$tmp/out" ;;
      esac
    done
  done
  # The command's output matches bsdtar's (the common root dropped), and
  # the command deleted its archive.
  rm -rf "$tmp/out" "$tmp/ref" "$tmp/copia.zip"; mkdir -p "$tmp/out" "$tmp/ref"
  ln "$tmp/$caso.zip" "$tmp/copia.zip"
  "$BIN" "$tmp/copia.zip" "$tmp/out" > /dev/null
  [ ! -e "$tmp/copia.zip" ] || { echo "o comando não apagou o arquivo ($caso)"; exit 1; }
  bsdtar -xf "$tmp/$caso.zip" -C "$tmp/ref"
  diff -r "$tmp/out" "$tmp/ref/Cliente" > /dev/null || { echo "saída do comando difere da do bsdtar ($caso)"; exit 1; }
  rm -rf "$tmp/out" "$tmp/ref"
done
echo "carga depois: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$tmp/medidas" "$(stat -c %s "$tmp/armazenado.zip")" "$(stat -c %s "$tmp/pequenos.zip")" \
  "$ARMAZENADO_N" "$ARMAZENADO_MIB" "$PEQUENOS" <<'PY'
import sys
linhas = [l.split() for l in open(sys.argv[1])]
tam = {"armazenado": int(sys.argv[2]), "pequenos": int(sys.argv[3])}
desc = {"armazenado": f"(a) {sys.argv[4]} entradas armazenadas de {sys.argv[5]} MiB ({tam['armazenado'] / 1024**3:.2f} GiB)",
        "pequenos": f"(b) {sys.argv[6]} arquivos pequenos comprimidos ({tam['pequenos'] / 1024**2:.1f} MiB)"}
meta = {"armazenado": 2.0, "pequenos": 2.5}
for caso in ("armazenado", "pequenos"):
    print(desc[caso])
    melhor = {}
    for nome in ("comando", "anterior", "bsdtar+sync", "bsdtar", "motor"):
        rs = [(float(p), float(u), float(s), int(m)) for c, n, p, u, s, m in linhas if c == caso and n == nome]
        if not rs:
            continue
        p, u, s, m = min(rs)
        melhor[nome] = p
        print(f"  {nome:12s}: {p:7.2f} s  (user {u:.2f} s, sys {s:.2f} s, pico RSS {max(r[3] for r in rs) / 1024:.1f} MiB)"
              f"  [todas: {', '.join(f'{r[0]:.2f}s' for r in rs)}]")
    r = melhor['bsdtar+sync'] / melhor['comando']
    print(f"  razão (bsdtar+sync)/comando: {r:.2f}x  (meta {meta[caso]:.1f}x: {'atingida' if r >= meta[caso] else 'NÃO atingida'})")
    if "anterior" in melhor:
        print(f"  razão (bsdtar+sync)/anterior: {melhor['bsdtar+sync'] / melhor['anterior']:.2f}x")
    print(f"  razão bsdtar/comando: {melhor['bsdtar'] / melhor['comando']:.2f}x   bsdtar/motor: {melhor['bsdtar'] / melhor['motor']:.2f}x")
PY
