// Object storage of the launcher's self-update: the published manifest and
// the launcher executables, with "Range: bytes=N-" (206/416) and an optional
// throttle so tests can watch (and interrupt) a download.
import { open, stat } from 'node:fs/promises';
import { HttpError } from '../server.mjs';

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

export default (portal) => {
  portal.launcher = {
    /** The manifest: an object (sent as JSON), a text (sent as it stands) or null (404). */
    manifest: null,
    /** Executables by name: name -> path of the file on disk. */
    files: new Map(),
    /** Body speed in bytes per second; 0 sends at full speed. */
    rate: 0,
  };

  portal.route('GET', '/corvanta/launcher/latest.json', ({ res }) => {
    const m = portal.launcher.manifest;
    if (m === null || m === undefined) throw new HttpError(404, 'Manifesto não publicado');
    const text = typeof m === 'string' ? m : JSON.stringify(m);
    res.writeHead(200, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(text) });
    res.end(text);
  });

  portal.route('GET', '/corvanta/launcher/:name', async ({ req, res, params }) => {
    const path = portal.launcher.files.get(params.name);
    if (!path) throw new HttpError(404, 'Arquivo não encontrado');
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
        'content-type': 'application/octet-stream',
        'content-length': size - start,
        'content-range': `bytes ${start}-${size - 1}/${size}`,
      });
    } else {
      res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': size });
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
        const rate = portal.launcher.rate;
        if (rate > 0) await esperar((bytesRead / rate) * 1000);
        else if (!ok) await new Promise((r) => res.once('drain', r));
      }
    } finally {
      await fh.close();
    }
    res.end();
  });
};
