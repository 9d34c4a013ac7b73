// Object storage of the launcher's self-update: the published manifest and
// the launcher executables, with "Range: bytes=N-" (206/416) and an optional
// throttle so tests can watch (and interrupt) a download.
import { HttpError } from '../server.mjs';
import { sendFileRange } from '../range.mjs';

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
    await sendFileRange(req, res, path, () => portal.launcher.rate);
  });
};
