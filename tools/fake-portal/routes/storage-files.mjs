// Object storage's game files: the client archive and published game patches,
// served from files on disk with resumable ranges. Fill `portal.storageFiles`
// (address path -> file path), e.g. for the demo. `portal.storageRate` (bytes
// per second, 0 by default: full speed) slows the bodies down, as a player's
// connection would.
import { HttpError } from '../server.mjs';
import { sendFileRange } from '../range.mjs';

export default (portal) => {
  portal.storageFiles = new Map();
  portal.storageRate = 0;
  portal.route('GET', /^\/corvanta\/(world_of_warcraft|patches)\/[^/]+$/, async ({ req, res, url }) => {
    const path = portal.storageFiles.get(url.pathname);
    if (!path) throw new HttpError(404, 'Arquivo não encontrado');
    await sendFileRange(req, res, path, () => portal.storageRate, 'application/zip');
  });
};
