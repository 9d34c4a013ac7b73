#!/usr/bin/env bash
# Patch upload throughput: the launcher's upload (the whole upload_patch flow,
# the PUT streamed from the file) against `curl -T`, both putting a 1 GiB file
# to nginx (WebDAV PUT, stored in /dev/shm when there is room) on 127.0.0.1
# in the same run. Prints throughput, CPU seconds per GiB and the launcher's
# RSS growth during the upload (also for a small file: the growth must not
# depend on the size); then the realm probe's answer time against refusing
# ports. Scratch files are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=$BUILD/bench/bench_upload
TAMANHO_MIB=${TAMANHO_MIB:-1024}
PEQUENO_MIB=${PEQUENO_MIB:-32}
RODADAS=${RODADAS:-3}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
command -v nginx >/dev/null || PATH=$PATH:/usr/sbin

tmp=$(mktemp -d /tmp/bench-upload.XXXXXX)
# The stored copies go to memory when /dev/shm has room for two of them.
livre_shm=$(df -Pk /dev/shm 2>/dev/null | awk 'NR==2 {print $4}')
if [ -n "$livre_shm" ] && [ "$livre_shm" -gt $((TAMANHO_MIB * 1024 * 3)) ]; then
  dest=$(mktemp -d /dev/shm/bench-upload.XXXXXX)
else
  dest=$tmp/dest
  mkdir -p "$dest"
fi
chmod 755 "$tmp" "$dest"
nginx_pid=""
limpar() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$tmp" "$dest"
}
trap limpar EXIT

{ printf 'PK\003\004'; head -c $((TAMANHO_MIB * 1024 * 1024 - 4)) /dev/urandom; } > "$tmp/patch.zip"
{ printf 'PK\003\004'; head -c $((PEQUENO_MIB * 1024 * 1024 - 4)) /dev/urandom; } > "$tmp/pequeno.zip"
bytes=$(stat -c %s "$tmp/patch.zip")
fonte_sha=$(sha256sum "$tmp/patch.zip" | cut -d' ' -f1)

mkdir -p "$dest/www/put" "$dest/body" "$tmp/nginx"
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
  client_body_temp_path $dest/body;
  proxy_temp_path $tmp/nginx/proxy;
  fastcgi_temp_path $tmp/nginx/fastcgi;
  uwsgi_temp_path $tmp/nginx/uwsgi;
  scgi_temp_path $tmp/nginx/scgi;
  server {
    listen 127.0.0.1:$porta;
    root $dest/www;
    location /put/ {
      dav_methods PUT;
      client_max_body_size 0;
      client_body_buffer_size 1m;
    }
  }
}
CONF
nginx -c "$tmp/nginx/nginx.conf" -p "$tmp/nginx" &
nginx_pid=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$porta/" && break; sleep 0.1; done
base="http://127.0.0.1:$porta/put"

# medir <nome> <comando...>: wall, user, sys seconds and peak RSS (KiB); the
# engine's own line is kept too.
medir() {
  local nome=$1; shift
  sync; sleep 1
  /usr/bin/time -f "%e %U %S %M" -o "$tmp/tempo" "$@" > "$tmp/saida"
  read -r parede usr sys rss < "$tmp/tempo"
  echo "$nome $parede $usr $sys $rss $(cat "$tmp/saida" | tr '\n' ' ')" >> "$tmp/medidas"
}

: > "$tmp/medidas"
for r in $(seq "$RODADAS"); do
  if (( r % 2 )); then
    medir curl curl -s -S -o /dev/null -T "$tmp/patch.zip" "$base/curl.zip"
    medir motor "$BIN" upload "$tmp/patch.zip" "$base/motor.zip"
  else
    medir motor "$BIN" upload "$tmp/patch.zip" "$base/motor.zip"
    medir curl curl -s -S -o /dev/null -T "$tmp/patch.zip" "$base/curl.zip"
  fi
done
[ "$(sha256sum "$dest/www/put/motor.zip" | cut -d' ' -f1)" = "$fonte_sha" ] || { echo "SHA-256 diferente no envio do motor"; exit 1; }
medir pequeno "$BIN" upload "$tmp/pequeno.zip" "$base/pequeno.zip"

python3 - "$tmp/medidas" "$bytes" <<'PY'
import sys
medidas, total = sys.argv[1], int(sys.argv[2])
GiB, MiB = 1024 ** 3, 1024 ** 2
linhas = [l.split() for l in open(medidas)]
def campos(l):
    return dict(kv.split('=') for kv in l[5:] if '=' in kv)
print(f"arquivo: {total / GiB:.2f} GiB, PUT para nginx (WebDAV) em 127.0.0.1, melhor de {sum(1 for l in linhas if l[0] == 'curl')} rodadas")
melhor = {}
for nome in ("curl", "motor"):
    rs = [l for l in linhas if l[0] == nome]
    b = min(rs, key=lambda l: float(l[1]))
    p, u, s = float(b[1]), float(b[2]), float(b[3])
    melhor[nome] = p
    extra = ""
    if nome == "motor":
        c = campos(b)
        cresc = max((int(campos(l)['pico_kib']) - int(campos(l)['rss_antes_kib'])) for l in rs)
        extra = (f"  CPU do envio {float(c['cpu']) / (total / GiB):.3f} s/GiB  crescimento do RSS no envio "
                 f"{cresc / 1024:.2f} MiB (pico {int(c['pico_kib']) / 1024:.1f} MiB)  eventos {c['eventos']}")
    print(f"{nome:6s}: {total / p / 1e6:8.1f} MB/s  ({p:.2f} s)  CPU {(u + s) / (total / GiB):.3f} s/GiB"
          f"  (user {u:.2f} s, sys {s:.2f} s)  pico RSS do processo {int(b[4]) / 1024:.1f} MiB{extra}"
          f"  [todas: {', '.join(l[1] + 's' for l in rs)}]")
print(f"razão motor/curl (vazão): {melhor['curl'] / melhor['motor']:.3f}x  (meta >= 0.95x)")
pq = [l for l in linhas if l[0] == "pequeno"][0]
c = campos(pq)
print(f"arquivo pequeno ({int(c['bytes']) / MiB:.0f} MiB): crescimento do RSS no envio "
      f"{(int(c['pico_kib']) - int(c['rss_antes_kib'])) / 1024:.2f} MiB  (meta < 8 MiB em qualquer tamanho)")
PY
"$BIN" sonda 300
