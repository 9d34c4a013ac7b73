#!/usr/bin/env node
// A small stand-in for the object storage on 127.0.0.1: it accepts a PUT only
// on an address that was pre-signed for it (`presign`), keeps the objects in
// memory and serves them back with GET. Run directly it listens on a random
// port and prints its origin ("http://127.0.0.1:PORT") as the first line of
// stdout.
import http from 'node:http';
import { randomBytes } from 'node:crypto';
import { pathToFileURL } from 'node:url';

/** Objects larger than this are answered 413 (the body is drained, not kept). */
export const DEFAULT_MAX_BYTES = 256 * 1024 * 1024;

export async function startFakeStorage({ port = 0, host = '127.0.0.1', maxBytes = DEFAULT_MAX_BYTES } = {}) {
  /** key -> {bytes: Buffer, contentType, size, headers} */
  const objects = new Map();
  /** key -> signature accepted for its PUT */
  const signatures = new Map();
  /** Every request seen: {method, path, headers}. */
  const requests = [];
  /** Optional answers by key, {status, body}, for tests of failures. */
  const faults = new Map();

  const storage = {
    objects,
    requests,
    faults,
    maxBytes,
    /** A PUT address for `key` (no leading "/"), valid until used or replaced. */
    presign(key) {
      const sig = randomBytes(12).toString('hex');
      signatures.set(key, sig);
      return `${storage.url}/${encodeKey(key)}?X-Assinatura=${sig}`;
    },
    /** Where a stored object can be read. */
    publicUrl(key) {
      return `${storage.url}/${encodeKey(key)}`;
    },
    delete(key) {
      signatures.delete(key);
      return objects.delete(key);
    },
  };

  const server = http.createServer((req, res) => {
    const url = new URL(req.url ?? '/', 'http://localhost');
    requests.push({ method: req.method, path: url.pathname + url.search, headers: { ...req.headers } });
    const key = decodeKey(url.pathname.slice(1));
    const answer = (status, body = '', headers = {}) => {
      res.writeHead(status, { 'content-length': Buffer.byteLength(body), ...headers });
      res.end(body);
    };
    const drainAndAnswer = (status, body) => {
      req.resume();
      req.on('end', () => answer(status, body));
      req.on('error', () => {});
    };

    if (req.method === 'PUT') {
      const fault = faults.get(key);
      if (fault) return drainAndAnswer(fault.status, fault.body ?? '');
      const sig = url.searchParams.get('X-Assinatura');
      if (!sig || signatures.get(key) !== sig) return drainAndAnswer(403, 'SignatureDoesNotMatch');
      const announced = req.headers['content-length'];
      if (announced === undefined) return drainAndAnswer(411, 'MissingContentLength');
      const size = Number(announced);
      if (!Number.isSafeInteger(size) || size > maxBytes) return drainAndAnswer(413, 'EntityTooLarge');
      const chunks = [];
      let got = 0;
      req.on('data', (c) => {
        got += c.length;
        chunks.push(c);
      });
      req.on('error', () => {});
      // A body cut short never becomes an object.
      req.on('end', () => {
        if (got !== size) return answer(400, 'IncompleteBody');
        signatures.delete(key);
        objects.set(key, {
          bytes: Buffer.concat(chunks, got),
          size: got,
          contentType: req.headers['content-type'] ?? null,
          headers: { ...req.headers },
        });
        answer(200, '', { etag: `"${randomBytes(8).toString('hex')}"` });
      });
      return;
    }
    if (req.method === 'GET' || req.method === 'HEAD') {
      const obj = objects.get(key);
      if (!obj) return answer(404, req.method === 'HEAD' ? '' : 'NoSuchKey');
      res.writeHead(200, {
        'content-length': obj.size,
        'content-type': obj.contentType || 'application/octet-stream',
      });
      return res.end(req.method === 'HEAD' ? undefined : obj.bytes);
    }
    drainAndAnswer(405, 'MethodNotAllowed');
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const { port: bound } = server.address();
  storage.url = `http://${host}:${bound}`;
  storage.port = bound;
  storage.close = () =>
    new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    });
  return storage;
}

function encodeKey(key) {
  return key.split('/').map(encodeURIComponent).join('/');
}

function decodeKey(path) {
  try {
    return path.split('/').map(decodeURIComponent).join('/');
  } catch {
    return path;
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const portArg = process.argv.indexOf('--port');
  const port = portArg > 0 ? Number(process.argv[portArg + 1]) : 0;
  const storage = await startFakeStorage({ port });
  process.stdout.write(storage.url + '\n');
  const stop = () => storage.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
