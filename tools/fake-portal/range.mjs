// Serves a file of the disk as object storage does: the whole body (200), or
// from byte N on for "Range: bytes=N-" (206, or 416 past the end). `rate` (a
// number, or a function read at every piece) slows the body down to that
// many bytes per second so a test can watch or interrupt a download.
import { open, stat } from 'node:fs/promises';

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

export async function sendFileRange(req, res, path, rate = 0, contentType = 'application/octet-stream') {
  const size = (await stat(path)).size;
  let start = 0;
  const range = /^bytes=(\d+)-$/.exec(req.headers.range ?? '');
  if (range) {
    start = Number(range[1]);
    if (start >= size) {
      res.writeHead(416, { 'content-range': `bytes */${size}`, 'content-length': 0 });
      return void res.end();
    }
    res.writeHead(206, {
      'content-type': contentType,
      'content-length': size - start,
      'content-range': `bytes ${start}-${size - 1}/${size}`,
    });
  } else {
    res.writeHead(200, { 'content-type': contentType, 'content-length': size });
  }
  const fh = await open(path, 'r');
  try {
    const piece = Buffer.alloc(64 * 1024);
    let pos = start;
    while (pos < size && !res.destroyed) {
      const { bytesRead } = await fh.read(piece, 0, piece.length, pos);
      if (bytesRead === 0) break;
      pos += bytesRead;
      const ok = res.write(Buffer.from(piece.subarray(0, bytesRead)));
      const bps = typeof rate === 'function' ? rate() : rate;
      if (bps > 0) await esperar((bytesRead / bps) * 1000);
      else if (!ok) await new Promise((r) => res.once('drain', r));
    }
  } finally {
    await fh.close();
  }
  res.end();
}
