// Object storage's game files: the client archive and published game patches,
// served from files on disk with resumable ranges. Fill `portal.storageFiles`
// (address path -> file path), e.g. for the demo.
import { HttpError } from '../server.mjs';
import { sendFileRange } from '../range.mjs';

export default (portal) => {
  portal.storageFiles = new Map();
  portal.route('GET', /^\/corvanta\/(world_of_warcraft|patches)\/[^/]+$/, async ({ req, res, url }) => {
    const path = portal.storageFiles.get(url.pathname);
    if (!path) throw new HttpError(404, 'Arquivo não encontrado');
    await sendFileRange(req, res, path, 0, 'application/zip');
  });
};
