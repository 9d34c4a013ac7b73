#!/usr/bin/env bash
# Download throughput: the engine against `curl -o`, both fetching a 2 GiB
# incompressible file from nginx (sendfile, ranges) on 127.0.0.1 in the same
# run; then a resume from half way. Prints throughput, CPU seconds per GiB,
# peak RSS and the ratio. Scratch files live under /tmp and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_download
TAMANHO_MIB=${TAMANHO_MIB:-2048}
RODADAS=${RODADAS:-3}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
command -v nginx >/dev/null || PATH=$PATH:/usr/sbin

tmp=$(mktemp -d /tmp/bench-dl-motor.XXXXXX)
chmod 755 "$tmp"
nginx_pid=""
limpar() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT

mkdir -p "$tmp/www" "$tmp/nginx"
{ printf 'PK\003\004'; head -c $((TAMANHO_MIB * 1024 * 1024 - 4)) /dev/urandom; } > "$tmp/www/cliente.zip"
chmod 644 "$tmp/www/cliente.zip"
bytes=$(stat -c %s "$tmp/www/cliente.zip")
fonte_sha=$(sha256sum "$tmp/www/cliente.zip" | cut -d' ' -f1)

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
url="http://127.0.0.1:$porta/cliente.zip"

# medir <nome> <comando...>: wall, user, sys seconds and peak RSS (KiB).
medir() {
  local nome=$1; shift
  rm -f "$tmp/saida.zip"
  sync; sleep 1
  /usr/bin/time -f "%e %U %S %M" -o "$tmp/tempo" "$@" > /dev/null
  read -r parede usr sys rss < "$tmp/tempo"
  echo "$nome $parede $usr $sys $rss" >> "$tmp/medidas"
}

: > "$tmp/medidas"
for r in $(seq "$RODADAS"); do
  # The order turns every round, so neither side always runs first.
  if (( r % 2 )); then
    medir curl curl -s -o "$tmp/saida.zip" "$url"
    medir motor "$BIN" "$url" "$tmp/saida.zip" --zip
  else
    medir motor "$BIN" "$url" "$tmp/saida.zip" --zip
    medir curl curl -s -o "$tmp/saida.zip" "$url"
  fi
  if (( r == 1 )); then  # the engine's file was written last in round 1
    [ "$(sha256sum "$tmp/saida.zip" | cut -d' ' -f1)" = "$fonte_sha" ] || { echo "SHA-256 diferente no download do motor"; exit 1; }
  fi
done

# Resume from half way: the engine asks for the second half with a range.
metade=$((bytes / 2))
: > "$tmp/retomada"
for r in $(seq "$RODADAS"); do
  "$BIN" "$url" "$tmp/saida.zip" --zip > /dev/null
  truncate -s "$metade" "$tmp/saida.zip"
  sync
  /usr/bin/time -f "%e %U %S %M" -o "$tmp/tempo" "$BIN" "$url" "$tmp/saida.zip" --zip > /dev/null
  cat "$tmp/tempo" >> "$tmp/retomada"
done
[ "$(sha256sum "$tmp/saida.zip" | cut -d' ' -f1)" = "$fonte_sha" ] || { echo "SHA-256 diferente após retomada"; exit 1; }

python3 - "$tmp/medidas" "$tmp/retomada" "$bytes" "$metade" <<'PY'
import sys
medidas, retomada, total, metade = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
GiB = 1024 ** 3
linhas = [l.split() for l in open(medidas)]
def melhor(nome):
    rs = [(float(p), float(u), float(s), int(m)) for n, p, u, s, m in linhas if n == nome]
    return min(rs), max(r[3] for r in rs), rs
print(f"arquivo: {total / GiB:.2f} GiB, nginx sendfile em 127.0.0.1, melhor de {len(linhas)//2} rodadas")
res = {}
for nome in ("curl", "motor"):
    (p, u, s, _), rss, todas = melhor(nome)
    res[nome] = p
    mbs = total / p / 1e6
    print(f"{nome:6s}: {mbs:8.1f} MB/s  ({p:.2f} s)  CPU {(u + s) / (total / GiB):.3f} s/GiB"
          f"  (user {u:.2f} s, sys {s:.2f} s)  pico RSS {rss / 1024:.1f} MiB"
          f"  [todas: {', '.join(f'{t[0]:.2f}s' for t in todas)}]")
print(f"razão motor/curl (vazão): {res['curl'] / res['motor']:.3f}x")
rs = [tuple(map(float, l.split())) for l in open(retomada)]
p, u, s, m = min(rs)
resto = total - metade
print(f"retomada da metade: {resto / p / 1e6:.1f} MB/s  ({p:.2f} s para {resto / GiB:.2f} GiB)"
      f"  CPU {(u + s) / (resto / GiB):.3f} s/GiB  pico RSS {max(r[3] for r in rs) / 1024:.1f} MiB  SHA-256 igual à fonte")
PY
