#!/usr/bin/env bash
# Patch application: download + unpack through the command body, from nginx
# on 127.0.0.1, for
#   (a) 20,000 small deflated files,
#   (b) a few large stored files (1 GiB in 4 entries),
# each run into a fresh empty game folder, with events going to a simulated
# listening page ("pagina") and dropped where emitted ("sem-pagina"); in
# the same run `bsdtar -xf` unpacks the same archive, just downloaded with
# curl, into a fresh folder.
# Prints the best of a few rounds, the unpack ratio against bsdtar and the
# cost of the per-entry events, the latter also measured with the small
# files unpacked into memory (/dev/shm), away from the disk's noise. Scratch files live under /tmp and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_patch
GRANDE_MIB=${GRANDE_MIB:-1024}
PEQUENOS=${PEQUENOS:-20000}
RODADAS=${RODADAS:-3}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
command -v nginx >/dev/null || PATH=$PATH:/usr/sbin

tmp=$(mktemp -d /tmp/bench-patch.XXXXXX)
chmod 755 "$tmp"
nginx_pid=""
limpar() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT
mkdir -p "$tmp/www" "$tmp/nginx"

# (a) many small text-like files in nested folders, deflated.
python3 - "$tmp/b" "$PEQUENOS" <<'PY'
import os, random, sys
raiz, n = sys.argv[1], int(sys.argv[2])
rnd = random.Random(42)
palavras = [''.join(rnd.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rnd.randint(2, 9))) for _ in range(2000)]
for i in range(n):
    pasta = os.path.join(raiz, "Interface", f"d{i % 50:02d}", f"s{i % 7}")
    os.makedirs(pasta, exist_ok=True)
    tam = rnd.randint(200, 6000)
    texto, total = [], 0
    while total < tam:
        w = rnd.choice(palavras)
        texto.append(w)
        total += len(w) + 1
    with open(os.path.join(pasta, f"arquivo{i}.txt"), "w") as f:
        f.write(' '.join(texto))
PY
(cd "$tmp/b" && zip -q -6 -r "$tmp/www/pequenos.zip" Interface)
rm -rf "$tmp/b"

# (b) 4 incompressible files, stored.
mkdir -p "$tmp/a/Data"
for i in 1 2 3 4; do
  head -c $((GRANDE_MIB * 1024 * 1024 / 4)) /dev/urandom > "$tmp/a/Data/wow-update-$i.MPQ"
done
(cd "$tmp/a" && zip -q -0 -r "$tmp/www/grandes.zip" Data)
rm -rf "$tmp/a"
chmod 644 "$tmp/www/"*.zip

porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$tmp/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $tmp/nginx/nginx.pid;
error_log $tmp/nginx/error.log;
$( [ "$(id -u)" = 0 ] && echo "user root;" )
events { worker_connections 64; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  client_body_temp_path $tmp/nginx/body;
  proxy_temp_path $tmp/nginx/proxy;
  fastcgi_temp_path $tmp/nginx/fastcgi;
  uwsgi_temp_path $tmp/nginx/uwsgi;
  scgi_temp_path $tmp/nginx/scgi;
  types { application/zip zip; }
  server {
    listen 127.0.0.1:$porta;
    root $tmp/www;
  }
}
CONF
nginx -c "$tmp/nginx/nginx.conf" -p "$tmp/nginx" &
nginx_pid=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$porta/" && break; sleep 0.1; done

# The command's result matches bsdtar's (names as they stand).
for caso in pequenos grandes; do
  rm -rf "$tmp/jogo" "$tmp/ref"; mkdir -p "$tmp/ref"
  "$BIN" "http://127.0.0.1:$porta/$caso.zip" "$tmp/jogo" "$tmp/temp" "$tmp/dados" pagina > /dev/null
  bsdtar -xf "$tmp/www/$caso.zip" -C "$tmp/ref"
  diff -r "$tmp/jogo" "$tmp/ref" > /dev/null || { echo "resultado difere do bsdtar ($caso)"; exit 1; }
  rm -rf "$tmp/jogo" "$tmp/ref"
done

: > "$tmp/medidas"
for caso in pequenos grandes; do
  url="http://127.0.0.1:$porta/$caso.zip"
  # The order turns every round: whoever runs right after a large delete
  # pays for the file system's discard of it.
  for r in $(seq "$RODADAS"); do
    for k in 0 1 2; do
      rm -rf "$tmp/jogo" "$tmp/temp"; sync; sleep 1
      case $(( (r + k) % 3 )) in
        0) echo "$caso pagina $("$BIN" "$url" "$tmp/jogo" "$tmp/temp" "$tmp/dados" pagina)" >> "$tmp/medidas" ;;
        1) echo "$caso sem-pagina $("$BIN" "$url" "$tmp/jogo" "$tmp/temp" "$tmp/dados" sem-pagina)" >> "$tmp/medidas" ;;
        2) # Like the command: the archive freshly downloaded, then unpacked.
           mkdir -p "$tmp/jogo" "$tmp/temp"
           curl -s -o "$tmp/temp/patch.zip" "$url"
           /usr/bin/time -f "%e" -o "$tmp/tempo" bsdtar -xf "$tmp/temp/patch.zip" -C "$tmp/jogo"
           echo "$caso bsdtar extracao=$(cat "$tmp/tempo")" >> "$tmp/medidas" ;;
      esac
    done
  done
done
rm -rf "$tmp/jogo" "$tmp/temp"

# The events' own cost, without the disk's noise: the small-files patch
# into a game folder and a temporary folder in memory (/dev/shm), with and
# without a listening page, alternating.
: > "$tmp/memoria"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/bench-patch.XXXXXX)
  for r in $(seq $((RODADAS * 2))); do
    for modo in pagina sem-pagina; do
      rm -rf "$shm/jogo" "$shm/temp"
      echo "$modo $("$BIN" "http://127.0.0.1:$porta/pequenos.zip" "$shm/jogo" "$shm/temp" "$tmp/dados" "$modo")" >> "$tmp/memoria"
    done
  done
  rm -rf "$shm"
fi

for _ in 1 2 3; do "$BIN" --payload; done > "$tmp/payload"

python3 - "$tmp/memoria" "$tmp/payload" <<'PY'
import sys
custo = min(float(l.split()[0].split("=")[1]) for l in open(sys.argv[2]))
print(f"um evento por entrada, no fio que extrai (payload + texto JSON): {custo:.2f} µs"
      f" = {custo * 20000 / 1000:.1f} ms para 20.000 entradas")
m = {}
for l in open(sys.argv[1]):
    modo, *campos = l.split()
    m.setdefault(modo, []).append({k: float(v) for k, v in (c.split("=") for c in campos)})
if m:
    print("eventos, extração em memória (/dev/shm), arquivos pequenos:")
    melhor, cpu = {}, {}
    for modo in ("pagina", "sem-pagina"):
        rs = [r["extracao"] for r in m[modo]]
        melhor[modo] = min(rs)
        cpu[modo] = min(r["cpu"] for r in m[modo])
        print(f"  {modo:10s}: {min(rs):6.3f} s  CPU {cpu[modo]:6.3f} s  [todas: {', '.join(f'{x:.3f}s' for x in rs)}]")
    print(f"  custo dos eventos (com página / sem página): tempo {(melhor['pagina'] / melhor['sem-pagina'] - 1) * 100:+.1f} %"
          f", CPU {(cpu['pagina'] / cpu['sem-pagina'] - 1) * 100:+.1f} %")
PY

python3 - "$tmp/medidas" "$(stat -c %s "$tmp/www/pequenos.zip")" "$(stat -c %s "$tmp/www/grandes.zip")" "$PEQUENOS" <<'PY'
import sys
medidas = {}
for l in open(sys.argv[1]):
    caso, nome, *campos = l.split()
    medidas.setdefault((caso, nome), []).append({k: float(v) for k, v in (c.split("=") for c in campos)})
tam = {"pequenos": int(sys.argv[2]), "grandes": int(sys.argv[3])}
desc = {"pequenos": f"(a) {sys.argv[4]} arquivos pequenos comprimidos ({tam['pequenos'] / 1024**2:.1f} MiB)",
        "grandes": f"(b) 4 entradas armazenadas ({tam['grandes'] / 1024**3:.2f} GiB)"}
for caso in ("pequenos", "grandes"):
    print(desc[caso])
    melhor = {}
    for nome in ("pagina", "sem-pagina", "bsdtar"):
        rs = medidas[(caso, nome)]
        m = min(r["extracao"] for r in rs)
        melhor[nome] = m
        todas = ", ".join(f"{r['extracao']:.2f}s" for r in rs)
        if nome == "bsdtar":
            print(f"  {nome:10s}: extração {m:6.2f} s  [todas: {todas}]")
        else:
            d = min(r["download"] for r in rs)
            resp = min(r["resposta"] for r in rs)
            ev = int(rs[0]["eventos"])
            print(f"  {nome:10s}: download {d:6.2f} s ({tam[caso] / d / 1e6:7.1f} MB/s)  extração {m:6.2f} s"
                  f"  até a resposta {resp:6.2f} s  eventos {ev}  [extração, todas: {todas}]")
    print(f"  razão bsdtar/comando (extração, com página): {melhor['bsdtar'] / melhor['pagina']:.2f}x")
    cpu = {n: min(r["cpu"] for r in medidas[(caso, n)]) for n in ("pagina", "sem-pagina")}
    print(f"  custo dos eventos (com página / sem página): tempo {(melhor['pagina'] / melhor['sem-pagina'] - 1) * 100:+.1f} %"
          f", CPU {(cpu['pagina'] / cpu['sem-pagina'] - 1) * 100:+.1f} %")
PY
