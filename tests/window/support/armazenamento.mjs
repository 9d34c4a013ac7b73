// A stand-in for the object storage on 127.0.0.1: serves fixed files with
// the range requests the download engine sends to resume ("bytes=N-": 206,
// or 416 past the end), optionally slowly so that progress can be watched.
import { createServer } from 'node:http';

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

/** arquivos: { '/path': Buffer }; opcoes.pedaco / opcoes.pausaMs slow the bodies down. */
export async function iniciarArmazenamento(arquivos, opcoes = {}) {
  const pedidos = []; // {path, range}
  const pedaco = opcoes.pedaco ?? 64 * 1024;
  const pausaMs = opcoes.pausaMs ?? 0;
  const servidor = createServer(async (req, res) => {
    const caminho = new URL(req.url ?? '/', 'http://x').pathname;
    pedidos.push({ path: caminho, range: req.headers.range ?? null });
    const corpo = arquivos[caminho];
    if (!corpo || req.method !== 'GET') {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    let inicio = 0;
    const m = /^bytes=(\d+)-$/.exec(req.headers.range ?? '');
    if (m) {
      inicio = Number(m[1]);
      if (inicio >= corpo.length) {
        res.writeHead(416, { 'content-range': `bytes */${corpo.length}` }).end();
        return;
      }
      res.writeHead(206, {
        'content-type': 'application/zip',
        'content-length': corpo.length - inicio,
        'content-range': `bytes ${inicio}-${corpo.length - 1}/${corpo.length}`,
      });
    } else {
      res.writeHead(200, { 'content-type': 'application/zip', 'content-length': corpo.length });
    }
    for (let i = inicio; i < corpo.length && !res.destroyed; i += pedaco) {
      res.write(corpo.subarray(i, Math.min(i + pedaco, corpo.length)));
      if (pausaMs) await esperar(pausaMs);
    }
    res.end();
  });
  await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${servidor.address().port}`,
    pedidos,
    fechar: () =>
      new Promise((r) => {
        servidor.closeAllConnections?.();
        servidor.close(() => r());
      }),
  };
}
