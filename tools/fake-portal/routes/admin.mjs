// The staff's admin routes, kept in memory (`portal.adminNews`, with `reset()`):
//   GET    /api/admin/noticias?pagina&limite  every news item, published or not, newest first: {noticias, total}
//   POST   /api/admin/noticias                create (the news body)
//   PUT    /api/admin/noticias                update ({id} and the news body)
//   PATCH  /api/admin/noticias                {id, publicado}
//   DELETE /api/admin/noticias                {id}
//   POST   /api/faqs, PUT /api/faqs/:id, DELETE /api/faqs/:id   FAQ maintenance (the list is the support module's)
// The public news (GET /api/noticias) come from this store: published items
// only, Portuguese for "pt", English (Portuguese where an English text is
// missing) for the other languages; the seeded items keep their own texts in
// de, ru and es.
import { HttpError } from '../server.mjs';

const SLUG = /^[a-z0-9-]+$/;

function requireStaff(portal, req) {
  const u = portal.requireUser(req);
  if (!u.isAdmin) throw new HttpError(403, 'Acesso negado');
  return u;
}

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const optional = (v, field) => {
  if (v === null || v === undefined) return null;
  if (typeof v !== 'string') throw new HttpError(400, `Campo inválido: ${field}`);
  return v.trim() === '' ? null : v.trim();
};

/** The seeded news as admin records: Portuguese and English texts, all published. */
function seeded(newsFor) {
  const pt = newsFor('pt');
  const en = newsFor('en');
  return pt.map((n, i) => ({
    id: n.id,
    titulo: n.titulo,
    slug: n.slug,
    resumo: n.resumo,
    conteudo: n.conteudo,
    imagemUrl: n.imagemUrl,
    publicado: true,
    tituloEn: en[i].titulo,
    resumoEn: en[i].resumo,
    conteudoEn: en[i].conteudo,
    imagemUrlEn: en[i].imagemUrl,
    criadoEm: n.criadoEm,
    seeded: true,
  }));
}

export default (portal) => {
  const state = {
    items: seeded(portal.newsFor),
    nextId: 100,
    reset() {
      this.items = seeded(portal.newsFor);
      this.nextId = 100;
    },
  };
  portal.adminNews = state;

  const record = ({ seeded: _s, ...r }) => r;
  const newestFirst = (a, b) => b.criadoEm.localeCompare(a.criadoEm);
  const hidden = (n) => portal.hiddenNews?.has(String(n.id));
  const byId = (id) => {
    const item = state.items.find((n) => String(n.id) === String(id) && !hidden(n));
    if (!item) throw new HttpError(404, 'Notícia não encontrada');
    return item;
  };
  const idOf = (body) => {
    const id = body && typeof body === 'object' ? body.id : undefined;
    if (typeof id !== 'number' && typeof id !== 'string') throw new HttpError(400, 'Informe o id da notícia.');
    return id;
  };

  /** Checks a news body; answers the fields to store. */
  function fieldsOf(body, exceptId) {
    if (!body || typeof body !== 'object') throw new HttpError(400, 'Corpo inválido');
    const titulo = text(body.titulo);
    const slug = text(body.slug);
    const conteudo = text(body.conteudo);
    if (!titulo || !slug || !conteudo) throw new HttpError(400, 'Título, slug e conteúdo são obrigatórios.');
    if (!SLUG.test(slug)) throw new HttpError(400, 'Slug inválido: use letras minúsculas, números e hífens.');
    if (state.items.some((n) => n.slug === slug && String(n.id) !== String(exceptId) && !hidden(n))) throw new HttpError(409, 'Já existe uma notícia com este slug.');
    if (typeof body.publicado !== 'boolean') throw new HttpError(400, 'Campo inválido: publicado');
    return {
      titulo,
      slug,
      resumo: optional(body.resumo, 'resumo'),
      conteudo,
      imagemUrl: optional(body.imagemUrl, 'imagemUrl'),
      publicado: body.publicado,
      tituloEn: optional(body.tituloEn, 'tituloEn'),
      resumoEn: optional(body.resumoEn, 'resumoEn'),
      conteudoEn: optional(body.conteudoEn, 'conteudoEn'),
      imagemUrlEn: optional(body.imagemUrlEn, 'imagemUrlEn'),
    };
  }

  /** One stored item in the public form of a language. */
  function publicOf(item, locale, own) {
    if (item.seeded && locale !== 'pt' && locale !== 'en') {
      const local = own.find((n) => n.id === item.id);
      if (local) return local;
    }
    const pt = locale === 'pt';
    return {
      id: item.id,
      slug: item.slug,
      titulo: pt ? item.titulo : item.tituloEn ?? item.titulo,
      resumo: pt ? item.resumo : item.resumoEn ?? item.resumo,
      conteudo: pt ? item.conteudo : item.conteudoEn ?? item.conteudo,
      imagemUrl: pt ? item.imagemUrl : item.imagemUrlEn ?? item.imagemUrl,
      criadoEm: item.criadoEm,
    };
  }

  portal.publicNews = (locale) => {
    const own = portal.newsFor(locale);
    return state.items
      .filter((n) => n.publicado && !hidden(n))
      .sort(newestFirst)
      .map((n) => publicOf(n, locale, own));
  };

  portal.route('GET', '/api/admin/noticias', ({ req, query }) => {
    requireStaff(portal, req);
    const pagina = Math.max(1, Number.parseInt(query.get('pagina') ?? '1', 10) || 1);
    const limite = Math.min(100, Math.max(1, Number.parseInt(query.get('limite') ?? '50', 10) || 50));
    const all = state.items.filter((n) => !hidden(n)).sort(newestFirst);
    return { noticias: all.slice((pagina - 1) * limite, pagina * limite).map(record), total: all.length };
  });

  portal.route('POST', '/api/admin/noticias', ({ req, body }) => {
    requireStaff(portal, req);
    const item = { id: state.nextId++, ...fieldsOf(body, null), criadoEm: new Date().toISOString() };
    state.items.push(item);
    return record(item);
  });

  portal.route('PUT', '/api/admin/noticias', ({ req, body }) => {
    requireStaff(portal, req);
    const item = byId(idOf(body));
    Object.assign(item, fieldsOf(body, item.id), { seeded: false });
    return record(item);
  });

  portal.route('PATCH', '/api/admin/noticias', ({ req, body }) => {
    requireStaff(portal, req);
    const item = byId(idOf(body));
    if (typeof body.publicado !== 'boolean') throw new HttpError(400, 'Campo inválido: publicado');
    item.publicado = body.publicado;
    return record(item);
  });

  portal.route('DELETE', '/api/admin/noticias', ({ req, body }) => {
    requireStaff(portal, req);
    const item = byId(idOf(body));
    // A seeded item is only hidden (`portal.hiddenNews.clear()` brings it back
    // between tests); one created here is gone.
    if (item.seeded) portal.hiddenNews.add(String(item.id));
    else state.items = state.items.filter((n) => n !== item);
    return { ok: true };
  });

  // --- FAQ maintenance ----------------------------------------------------------
  function faqOf(body) {
    if (!body || typeof body !== 'object') throw new HttpError(400, 'Corpo inválido');
    const pergunta = text(body.pergunta);
    const resposta = text(body.resposta);
    if (!pergunta || !resposta) throw new HttpError(400, 'Pergunta e resposta são obrigatórias.');
    if (!Number.isSafeInteger(body.ordem)) throw new HttpError(400, 'Campo inválido: ordem');
    return {
      pergunta,
      resposta,
      perguntaEn: optional(body.perguntaEn, 'perguntaEn'),
      respostaEn: optional(body.respostaEn, 'respostaEn'),
      ordem: body.ordem,
    };
  }
  const faqs = () => {
    if (!portal.support) throw new HttpError(500, 'FAQ indisponível');
    return portal.support;
  };
  const faqById = (id) => {
    const f = faqs().faqs.find((x) => String(x.id) === id);
    if (!f) throw new HttpError(404, 'FAQ não encontrada');
    return f;
  };

  portal.route('POST', '/api/faqs', ({ req, body }) => {
    requireStaff(portal, req);
    const store = faqs();
    const entry = { id: Math.max(0, ...store.faqs.map((f) => Number(f.id) || 0)) + 1, ...faqOf(body) };
    store.faqs.push(entry);
    return entry;
  });

  portal.route('PUT', '/api/faqs/:id', ({ req, params, body }) => {
    requireStaff(portal, req);
    const entry = faqById(params.id);
    Object.assign(entry, faqOf(body));
    return entry;
  });

  portal.route('DELETE', '/api/faqs/:id', ({ req, params }) => {
    requireStaff(portal, req);
    const store = faqs();
    const entry = faqById(params.id);
    store.faqs = store.faqs.filter((f) => f !== entry);
    return { ok: true };
  });
};
