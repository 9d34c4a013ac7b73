// The group finder's listings and applications, kept in memory per portal.
//   GET    /api/lfg[?raidId&dificuldade&funcao&comCandidaturas=1&comMinhasCandidaturas=1]
//   POST   /api/lfg                       create a listing (logged in)
//   DELETE /api/lfg/:id                   owner or staff
//   POST   /api/lfg/candidaturas          apply (or change one's application)
//   PATCH  /api/lfg/candidaturas/:id      owner accepts or declines
import { HttpError } from '../server.mjs';
import { charactersOf } from './characters.mjs';

const DIFFICULTIES = ['LFR', 'Flex', '10N', '10HC', '25N', '25HC', 'Normal', 'Heroico'];
const ROLES = ['tank', 'heal', 'dps', 'any'];
const MESSAGE_MAX = 280;

/** Listings of accounts that cannot log in, one of them with a message full of markup. */
export const HOSTILE_LFG_MESSAGE = '<img src=x onerror="window.__pwned = \'lfg\'"><b>Tragam poções</b> & <script>window.__pwned = 1</script>';

function seed() {
  const now = Date.now();
  return [
    {
      id: 'lfg-seed-2',
      usuarioId: 202,
      nomeUsuario: 'chen<i>',
      nomePersonagem: 'Chen<b>Stormstout</b>',
      raidId: 'thunder-king',
      raidTitulo: 'Trono do Trovão',
      dificuldade: '25N',
      funcao: 'heal',
      vagas: 3,
      mensagem: HOSTILE_LFG_MESSAGE,
      criadoEm: new Date(now - 2 * 3600_000).toISOString(),
    },
    {
      id: 'lfg-seed-1',
      usuarioId: 203,
      nomeUsuario: 'lili',
      nomePersonagem: 'Li Li',
      raidId: 'mogushan',
      raidTitulo: "Cofres Mogu'shan",
      dificuldade: 'Normal',
      funcao: 'any',
      vagas: 5,
      mensagem: '',
      criadoEm: new Date(now - 26 * 3600_000).toISOString(),
    },
  ];
}

const text = (v) => (typeof v === 'string' ? v : null);
function wholeIn(v, min, max) {
  return typeof v === 'number' && Number.isInteger(v) && v >= min && v <= max;
}

export default (portal) => {
  const seeded = () => portal.seed?.listings?.() ?? seed();
  const state = { listings: seeded(), applications: [], nextId: 1 };
  const newId = (prefix) => `${prefix}-${state.nextId++}`;
  // Tests reach the state through the portal.
  portal.lfg = {
    state,
    reset() {
      state.listings = seeded();
      state.applications = [];
    },
    clear() {
      state.listings = [];
      state.applications = [];
    },
  };

  const ownCharacter = (user, nome) => {
    if (!text(nome) || !charactersOf(user).some((c) => c.nome === nome)) {
      throw new HttpError(400, 'Personagem inválido.');
    }
  };
  const checkMessage = (m) => {
    if (m === undefined || m === null) return '';
    if (typeof m !== 'string' || [...m].length > MESSAGE_MAX) throw new HttpError(400, 'Mensagem inválida.');
    return m;
  };

  function view(listing, user, query) {
    const apps = state.applications.filter((a) => a.anuncioId === listing.id);
    const out = { ...listing, candidaturasPendentes: apps.filter((a) => a.status === 'pendente').length };
    const isOwner = user && user.usuario.id === listing.usuarioId;
    if (query.get('comCandidaturas') === '1' && isOwner) {
      out.candidaturas = apps.map(({ anuncioId, usuarioId, ...a }) => a);
    }
    if (query.get('comMinhasCandidaturas') === '1' && user) {
      const mine = apps.find((a) => a.usuarioId === user.usuario.id);
      if (mine) out.minhaCandidatura = { id: mine.id, status: mine.status };
    }
    return out;
  }

  portal.route('GET', '/api/lfg', ({ req, query }) => {
    const user = portal.userOf(req);
    const raidId = query.get('raidId');
    const dificuldade = query.get('dificuldade');
    const funcao = query.get('funcao');
    const anuncios = state.listings
      .filter((l) => (!raidId || l.raidId === raidId) && (!dificuldade || l.dificuldade === dificuldade) && (!funcao || l.funcao === funcao))
      .sort((a, b) => b.criadoEm.localeCompare(a.criadoEm))
      .map((l) => view(l, user, query));
    return { anuncios };
  });

  portal.route('POST', '/api/lfg', ({ req, body }) => {
    const user = portal.requireUser(req);
    const b = body ?? {};
    ownCharacter(user, b.nomePersonagem);
    if (!text(b.raidId) || !text(b.raidTitulo)) throw new HttpError(400, 'Raid inválida.');
    if (!DIFFICULTIES.includes(b.dificuldade)) throw new HttpError(400, 'Dificuldade inválida.');
    if (!ROLES.includes(b.funcao)) throw new HttpError(400, 'Função inválida.');
    if (!wholeIn(b.vagas, 1, 40)) throw new HttpError(400, 'Número de vagas inválido.');
    const listing = {
      id: newId('lfg'),
      usuarioId: user.usuario.id,
      nomeUsuario: user.usuario.nomeUsuario,
      nomePersonagem: b.nomePersonagem,
      raidId: b.raidId,
      raidTitulo: b.raidTitulo,
      dificuldade: b.dificuldade,
      funcao: b.funcao,
      vagas: b.vagas,
      mensagem: checkMessage(b.mensagem),
      criadoEm: new Date().toISOString(),
    };
    state.listings.push(listing);
    return { anuncio: { ...listing, candidaturasPendentes: 0, candidaturas: [] } };
  });

  portal.route('DELETE', '/api/lfg/:id', ({ req, params }) => {
    const user = portal.requireUser(req);
    const listing = state.listings.find((l) => l.id === params.id);
    if (!listing) throw new HttpError(404, 'Anúncio não encontrado.');
    if (listing.usuarioId !== user.usuario.id && !user.isAdmin) throw new HttpError(403, 'Sem permissão para remover este anúncio.');
    state.listings = state.listings.filter((l) => l !== listing);
    state.applications = state.applications.filter((a) => a.anuncioId !== listing.id);
    return { ok: true };
  });

  portal.route('POST', '/api/lfg/candidaturas', ({ req, body }) => {
    const user = portal.requireUser(req);
    const b = body ?? {};
    const listing = state.listings.find((l) => l.id === b.anuncioId);
    if (!listing) throw new HttpError(404, 'Anúncio não encontrado.');
    if (listing.usuarioId === user.usuario.id) throw new HttpError(400, 'Você não pode se candidatar ao próprio anúncio.');
    ownCharacter(user, b.nomePersonagem);
    if (!ROLES.includes(b.funcao)) throw new HttpError(400, 'Função inválida.');
    if (!wholeIn(b.ilvl, 0, 1000)) throw new HttpError(400, 'Nível de item inválido.');
    const fields = { nomePersonagem: b.nomePersonagem, funcao: b.funcao, ilvl: b.ilvl, mensagem: checkMessage(b.mensagem) };
    let app = state.applications.find((a) => a.anuncioId === listing.id && a.usuarioId === user.usuario.id);
    if (app) Object.assign(app, fields, { status: 'pendente' });
    else {
      app = { id: newId('cand'), anuncioId: listing.id, usuarioId: user.usuario.id, ...fields, status: 'pendente' };
      state.applications.push(app);
    }
    const { anuncioId, usuarioId, ...out } = app;
    return { candidatura: out };
  });

  portal.route('PATCH', '/api/lfg/candidaturas/:id', ({ req, params, body }) => {
    const user = portal.requireUser(req);
    const app = state.applications.find((a) => a.id === params.id);
    if (!app) throw new HttpError(404, 'Candidatura não encontrada.');
    const listing = state.listings.find((l) => l.id === app.anuncioId);
    if (!listing || listing.usuarioId !== user.usuario.id) throw new HttpError(403, 'Sem permissão para esta candidatura.');
    if (body?.status !== 'aceito' && body?.status !== 'recusado') throw new HttpError(400, 'Status inválido.');
    app.status = body.status;
    const { anuncioId, usuarioId, ...out } = app;
    return { candidatura: out };
  });
};
