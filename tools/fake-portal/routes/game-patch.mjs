// The game patch manifest: GET /api/patches/latest answers the published
// patch {versao, url, notas}, or 404 while none is published. Tests and the
// demo publish one by setting `portal.gamePatch` (null: none).
import { HttpError } from '../server.mjs';

export default (portal) => {
  portal.gamePatch = null;
  portal.route('GET', '/api/patches/latest', () => {
    const p = portal.gamePatch;
    if (!p) throw new HttpError(404, 'Nenhum patch publicado');
    return { versao: p.versao, url: p.url, notas: p.notas ?? null };
  });
};
