// Staff deletion of news items: DELETE /api/admin/noticias with {id}. A
// deleted item leaves every language's list (see `portal.hiddenNews`).
import { HttpError } from '../server.mjs';

export default (portal) => {
  portal.route('DELETE', '/api/admin/noticias', ({ req, body }) => {
    const u = portal.requireUser(req);
    if (!u.isAdmin) throw new HttpError(403, 'Acesso negado');
    const id = body && typeof body === 'object' ? body.id : undefined;
    if (typeof id !== 'number' && typeof id !== 'string') throw new HttpError(400, 'Informe o id da notícia.');
    portal.hiddenNews.add(String(id));
    return { ok: true };
  });
};
