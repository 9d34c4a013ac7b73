// The game patch manifest: GET /api/patches/latest answers the published
// patch {versao, url, notas}, or 404 while none is published. Tests and the
// demo publish one by setting `portal.gamePatch`; while that is null, the
// newest patch of the registry (uploads.mjs, `portal.patches`) is published.
import { HttpError } from '../server.mjs';

export default (portal) => {
  portal.gamePatch = null;
  portal.route('GET', '/api/patches/latest', () => {
    const p = portal.gamePatch ?? portal.patches?.at(-1);
    if (!p) throw new HttpError(404, 'Nenhum patch publicado');
    return { versao: p.versao, url: p.url, notas: p.notas ?? null };
  });
};
