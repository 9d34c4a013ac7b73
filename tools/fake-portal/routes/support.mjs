// Support tickets and the FAQ, kept in memory (`portal.support`, with
// `reset()` for tests):
//   GET    /api/tickets        the caller's tickets (all of them for staff), newest change first
//   POST   /api/tickets        {assunto, categoria, severidade, personagem?, mensagem, imagemUrl?}
//   GET    /api/tickets/:id    one ticket with its messages (owner or staff)
//   POST   /api/tickets/:id    reply {mensagem, imagemUrl?}; a staff reply marks it "respondido"
//   PATCH  /api/tickets/:id    staff only: {status}
//   DELETE /api/tickets/:id    staff only
//   GET    /api/faqs           public, by `ordem`
import { HttpError } from '../server.mjs';

const CATEGORIES = ['bug_jogo', 'conexao', 'conta_login', 'loja_doacoes', 'denuncia', 'outro'];
const SEVERITIES = ['baixa', 'media', 'alta'];
const STATUSES = ['aberto', 'em_analise', 'respondido', 'resolvido', 'fechado'];

export const FAQS = [
  {
    id: 1,
    pergunta: 'Como altero o realmlist?',
    resposta: 'O launcher configura o realmlist sozinho.\nSe precisar, use "set realmlist logon.corvanta.gg".',
    perguntaEn: 'How do I change the realmlist?',
    respostaEn: 'The launcher sets the realmlist for you.\nIf needed, use "set realmlist logon.corvanta.gg".',
    ordem: 1,
  },
  {
    id: 2,
    pergunta: 'Esqueci minha senha. E agora?',
    resposta: 'Use "Esqueci minha senha" no site; o e-mail chega em alguns minutos.',
    perguntaEn: 'I forgot my password. What now?',
    respostaEn: 'Use "Forgot my password" on the website; the e-mail arrives within minutes.',
    ordem: 2,
  },
  {
    id: 3,
    pergunta: 'Posso jogar com o cliente em português?',
    resposta: 'Sim: escolha o idioma do jogo nas configurações do launcher.',
    perguntaEn: '',
    respostaEn: '',
    ordem: 3,
  },
];

const isText = (v) => typeof v === 'string';
const isWeb = (v) => {
  try {
    const u = new URL(v);
    return u.protocol === 'http:' || u.protocol === 'https:';
  } catch {
    return false;
  }
};

function optionalImage(body) {
  const img = body?.imagemUrl;
  if (img === undefined || img === null) return null;
  if (!isText(img) || !isWeb(img)) throw new HttpError(400, 'Imagem inválida.');
  return img;
}

export default (portal) => {
  const seededTickets = () => portal.seed?.tickets?.() ?? [];
  const seededFaqs = () => (portal.seed?.faqs ?? FAQS).map((f) => ({ ...f }));
  const state = {
    tickets: seededTickets(),
    nextId: 1,
    faqs: seededFaqs(),
    reset() {
      this.tickets = seededTickets();
      this.nextId = Math.max(0, ...this.tickets.map((t) => t.id)) + 1;
      this.faqs = seededFaqs();
    },
  };
  state.nextId = Math.max(0, ...state.tickets.map((t) => t.id)) + 1;
  portal.support = state;

  const summary = ({ mensagens, usuarioId, ...rest }) => rest;
  const canSee = (u, tk) => u.isAdmin || tk.usuarioId === u.usuario.id;
  function find(u, id) {
    const tk = state.tickets.find((x) => String(x.id) === id);
    if (!tk || !canSee(u, tk)) throw new HttpError(404, 'Chamado não encontrado.');
    return tk;
  }
  const staffOnly = (u) => {
    if (!u.isAdmin) throw new HttpError(403, 'Acesso negado.');
  };

  portal.route('GET', '/api/tickets', ({ req }) => {
    const u = portal.requireUser(req);
    return state.tickets
      .filter((tk) => canSee(u, tk))
      .sort((a, b) => b.atualizadoEm.localeCompare(a.atualizadoEm) || b.id - a.id)
      .map(summary);
  });

  portal.route('POST', '/api/tickets', ({ req, body }) => {
    const u = portal.requireUser(req);
    const assunto = isText(body?.assunto) ? body.assunto.trim() : '';
    const mensagem = isText(body?.mensagem) ? body.mensagem.trim() : '';
    if (!assunto || !mensagem) throw new HttpError(400, 'Assunto e mensagem são obrigatórios.');
    if (assunto.length > 200) throw new HttpError(400, 'Assunto longo demais.');
    if (!CATEGORIES.includes(body.categoria)) throw new HttpError(400, 'Categoria inválida.');
    if (!SEVERITIES.includes(body.severidade)) throw new HttpError(400, 'Severidade inválida.');
    if (body.personagem !== undefined && !isText(body.personagem)) throw new HttpError(400, 'Personagem inválido.');
    const imagemUrl = optionalImage(body);
    const agora = new Date().toISOString();
    const tk = {
      id: state.nextId++,
      assunto,
      categoria: body.categoria,
      severidade: body.severidade,
      personagem: body.personagem?.trim() || null,
      status: 'aberto',
      criadoEm: agora,
      atualizadoEm: agora,
      usuario: { id: u.usuario.id, nomeUsuario: u.usuario.nomeUsuario },
      usuarioId: u.usuario.id,
      mensagens: [{ autorTipo: 'usuario', criadoEm: agora, mensagem, imagemUrl }],
    };
    state.tickets.push(tk);
    return summary(tk);
  });

  portal.route('GET', '/api/tickets/:id', ({ req, params }) => {
    const { usuarioId, ...tk } = find(portal.requireUser(req), params.id);
    return tk;
  });

  portal.route('POST', '/api/tickets/:id', ({ req, params, body }) => {
    const u = portal.requireUser(req);
    const tk = find(u, params.id);
    if (tk.status === 'fechado') throw new HttpError(400, 'Este chamado está fechado.');
    const mensagem = isText(body?.mensagem) ? body.mensagem.trim() : '';
    const imagemUrl = optionalImage(body);
    if (!mensagem && !imagemUrl) throw new HttpError(400, 'Escreva uma mensagem ou anexe uma imagem.');
    const agora = new Date().toISOString();
    const staff = u.isAdmin && tk.usuarioId !== u.usuario.id;
    tk.mensagens.push({ autorTipo: staff ? 'admin' : 'usuario', criadoEm: agora, mensagem, imagemUrl });
    tk.status = staff ? 'respondido' : tk.status === 'respondido' ? 'aberto' : tk.status;
    tk.atualizadoEm = agora;
    return { ok: true };
  });

  portal.route('PATCH', '/api/tickets/:id', ({ req, params, body }) => {
    const u = portal.requireUser(req);
    staffOnly(u);
    const tk = find(u, params.id);
    if (!STATUSES.includes(body?.status)) throw new HttpError(400, 'Status inválido.');
    tk.status = body.status;
    tk.atualizadoEm = new Date().toISOString();
    return { ok: true };
  });

  portal.route('DELETE', '/api/tickets/:id', ({ req, params }) => {
    const u = portal.requireUser(req);
    staffOnly(u);
    const tk = find(u, params.id);
    state.tickets = state.tickets.filter((x) => x !== tk);
    return { ok: true };
  });

  portal.route('GET', '/api/faqs', () => [...state.faqs].sort((a, b) => a.ordem - b.ordem));
};
