#!/usr/bin/env bash
# The ZIP test files of another reader through the client extraction
# (`extrair_cliente` through the dispatcher, as bench_extract calls it):
# Go's archive/zip test data, from Debian's golang-1.19-src package, which
# this script does not install (apt-get install golang-1.19-src; it is no
# part of `make test`). For each file it prints what Go's reader_test.go
# expects of it, what the extraction answered (the files it wrote, the
# error, whether the archive was deleted), and whether the two agree once
# the extraction's own rules are applied (the shared root folder dropped;
# links refused). Nothing of the package is copied into the repository.
#   bench/extract-peers.sh   (BUILD=build, or BIN=<a bench_extract>; PARES=<testdata folder>)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN=${BIN:-$BUILD/bench/bench_extract}
PARES=${PARES:-/usr/share/go-1.19/src/archive/zip/testdata}
[ -x "$BIN" ] || { echo "falta $BIN (configure com -DCORVANTA_BENCH=ON)"; exit 1; }
[ -d "$PARES" ] || { echo "falta $PARES (apt-get install golang-1.19-src)"; exit 1; }

tmp=$(mktemp -d /tmp/extr-pares.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

: > "$tmp/resultados"
for f in "$PARES"/*.zip "$PARES"/*.zip.base64 "$PARES"/readme.notzip; do
  nome=$(basename "$f")
  rm -rf "$tmp/out" "$tmp/copia.zip"
  mkdir -p "$tmp/out"
  case $nome in
    *.base64) base64 -d < "$f" > "$tmp/copia.zip" ;;
    *) cp "$f" "$tmp/copia.zip" ;;
  esac
  if "$BIN" "$tmp/copia.zip" "$tmp/out" > /dev/null 2> "$tmp/erro"; then r=ok; else r=erro; fi
  [ -e "$tmp/copia.zip" ] && guardado=mantido || guardado=apagado
  python3 - "$nome" "$r" "$guardado" "$tmp/out" "$tmp/erro" "$PARES" >> "$tmp/resultados" <<'PY'
import json, os, sys
nome, r, guardado, out, erro, pares = sys.argv[1:]
png = open(os.path.join(pares, "gophercolor16x16.png"), "rb").read()
texto = {"test.txt": b"This is a test text file.\n", "gophercolor16x16.png": png}
unix = {"hello": b"world \r\n", "dir/bar": b"foo \r\n", "dir/empty/": None, "readonly": b"important \r\n"}
foobar = {"foo.txt": b"foo\n", "bar.txt": b"bar\n"}
z64 = {"README": b"This small file is in ZIP64 format.\n"}
# Go's reader_test.go: the entries it expects (None: a folder; "link": a
# symbolic link), or the error it expects on opening.
esperado = {
    "test.zip": texto, "test-trailing-junk.zip": texto, "test-prefix.zip": texto, "test-baddirsz.zip": texto,
    "symlink.zip": {"symlink": "link"},
    "readme.zip": "opens (entries not listed)",
    "readme.notzip": "ErrFormat",
    "dd.zip": {"filename": b"This is a test textfile.\n"},
    "winxp.zip": unix, "unix.zip": unix,
    "go-no-datadesc-sig.zip.base64": foobar, "go-with-datadesc-sig.zip": foobar, "crc32-not-streamed.zip": foobar,
    "zip64.zip": z64, "zip64-2.zip": z64,
    "utf8-7zip.zip": {"世界": b""}, "utf8-infozip.zip": {"世界": b""}, "utf8-osx.zip": {"世界": b""},
    "utf8-winrar.zip": {"世界": b""}, "utf8-winzip.zip": {"世界": b""},
    "time-7zip.zip": {"test.txt": b""}, "time-infozip.zip": {"test.txt": b""}, "time-osx.zip": {"test.txt": b""},
    "time-win7.zip": {"test.txt": b""}, "time-winrar.zip": {"test.txt": b""}, "time-winzip.zip": {"test.txt": b""},
    "time-go.zip": {"test.txt": b""}, "time-22738.zip": {"file": b""},
    "dupdir.zip": {"a/": None, "a/b": b"", "a/b/": None, "a/b/c": b""},
    "subdir.zip": "opens; its file system holds a/b/c (TestFS)",
}.get(nome, "(not in reader_test.go)")

def raiz(nomes):
    # The client extraction drops the one first folder every name shares.
    pre = set()
    for n in nomes:
        p = n.find("/")
        if p <= 0:
            return ""
        pre.add(n[:p])
    return pre.pop() + "/" if len(pre) == 1 else ""

escritos = {}
for base, pastas, arquivos in os.walk(out):
    for a in arquivos:
        c = os.path.join(base, a)
        escritos[os.path.relpath(c, out)] = open(c, "rb").read()
msg = open(erro, encoding="utf-8", errors="replace").read().strip().replace("Erro ao extrair ZIP (PowerShell): ", "")
if r == "ok":
    nosso = "ok: " + ", ".join(f"{k} ({len(v)} B)" for k, v in sorted(escritos.items())) + f"; arquivo {guardado}"
else:
    nosso = f"erro: {msg}; arquivo {guardado}"
if isinstance(esperado, dict):
    desc = ", ".join(k + ("" if v is None else " (link)" if v == "link" else f" ({len(v)} B)") for k, v in esperado.items())
    if any(v == "link" for v in esperado.values()):
        igual = "refused: link" if r == "erro" and "link" in msg else "DIFFERS"
    else:
        cortar = raiz(list(esperado))
        quer = {k[len(cortar):]: v for k, v in esperado.items() if v is not None and k[len(cortar):]}
        igual = "same" if r == "ok" and escritos == quer else "DIFFERS"
else:
    desc = esperado
    igual = ("same" if r == "erro" else "DIFFERS") if esperado == "ErrFormat" else "see note"
print(json.dumps([nome, desc, nosso, igual], ensure_ascii=False))
PY
done
python3 - "$tmp/resultados" <<'PY'
import json, sys
linhas = [json.loads(l) for l in open(sys.argv[1])]
print("| file | Go expects | extrair_cliente | agree |")
print("|---|---|---|---|")
for l in linhas:
    print("| " + " | ".join(c.replace("|", "/") for c in l) + " |")
PY
