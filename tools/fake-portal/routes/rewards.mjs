// Rewards of the fake web API: recruit-a-friend, voting and the daily chest,
// with in-memory state per user. Tests steer it through `portal.rewards`.
import { HttpError } from '../server.mjs';
import * as characters from './characters.mjs';

const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;

const RARITY_COLORS = {
  comum: '#9CA3AF',
  incomum: '#22C55E',
  rara: '#3B82F6',
  epica: '#A855F7',
  lendaria: '#F59E0B',
  mitica: '#EF4444',
};

const r = (id, nome, nomeEn, raridade, categoria, extra = {}) => ({
  id,
  nome,
  nomeEn,
  descricao: `${nome} para a sua aventura.`,
  descricaoEn: `${nomeEn} for your adventure.`,
  raridade,
  categoria,
  icone: null,
  quantidade: 1,
  tipo: 'item',
  ...extra,
});

/** The chest's catalogue: 14 rewards, so two pages of 12. */
export const CHEST_REWARDS = [
  r(1, 'Poção de Cura', 'Healing Potion', 'comum', 'utilidade', { quantidade: 5 }),
  r(2, 'Bolsa de Ouro', 'Gold Pouch', 'comum', 'utilidade', { tipo: 'gold', quantidade: 250 }),
  r(3, 'Pergaminho de Velocidade', 'Scroll of Speed', 'incomum', 'utilidade', { quantidade: 3 }),
  r(4, 'Emblema do Gladiador', 'Gladiator Emblem', 'incomum', 'pvp'),
  r(5, 'Frasco do Titã', 'Titan Flask', 'rara', 'pve', { quantidade: 2 }),
  r(6, 'Tabardo de Pandária', 'Tabard of Pandaria', 'rara', 'cosmetico'),
  r(7, 'Insígnia de Honra', 'Badge of Honor', 'rara', 'pvp'),
  r(8, 'Selo do Guardião', 'Guardian Seal', 'epica', 'pve'),
  r(9, 'Manto das Névoas', 'Cloak of Mists', 'epica', 'cosmetico'),
  r(10, 'Estandarte de Guerra', 'War Banner', 'epica', 'pvp'),
  r(11, 'Serpente das Nuvens Dourada', 'Golden Cloud Serpent', 'lendaria', 'cosmetico'),
  r(12, 'Fragmento do Trovão', 'Thunder Shard', 'lendaria', 'pve'),
  r(13, 'Coração de Y\'Shaarj', "Heart of Y'Shaarj", 'mitica', 'pve'),
  r(14, 'Brinquedo Sem Raridade', 'Unranked Toy', 'desconhecida', 'utilidade'),
];

const WEIGHTS = { comum: 40, incomum: 25, rara: 18, epica: 10, lendaria: 5, mitica: 2 };

const SITES = [
  { site: 'topservidores', nome: 'Top Servidores', verificado: true, urlVoto: 'https://vote.example/top-servidores/corvanta' },
  { site: 'rankingmmo', nome: 'Ranking MMO', verificado: false, urlVoto: 'https://vote.example/ranking-mmo/corvanta' },
  { site: 'listaxtreme', nome: 'Lista Xtreme', verificado: false, urlVoto: 'https://vote.example/lista-xtreme/corvanta' },
];

const DP_PER_VOTE = 15;
const VOTE_INTERVAL_HOURS = 12;

/** The calendar day (UTC) of an instant, "YYYY-MM-DD". */
const dayOf = (ms) => new Date(ms).toISOString().slice(0, 10);

function rafFor(userId) {
  if (userId !== 101) {
    return { amigos: [], recompensas: [] };
  }
  return {
    amigos: [
      { nomeUsuario: 'sylvanas', diasJogados: 10.25 },
      { nomeUsuario: 'baine', diasJogados: 7 },
      { nomeUsuario: 'voljin', diasJogados: 3.5 },
    ],
    recompensas: [
      { id: 1, tipo: 'gold', quantidadeGold: 500, nome: 'Ouro inicial', nomeEn: 'Starter gold', descricao: 'Ouro enviado ao correio.', quantidadeAmigos: 1, diasJogadosPorAmigo: 7 },
      { id: 2, tipo: 'item', itemId: 87771, nome: 'Serpente das Nuvens', nomeEn: 'Cloud Serpent', quantidadeAmigos: 2, diasJogadosPorAmigo: 7 },
      { id: 3, tipo: 'item', itemId: 90655, nome: 'Montaria Celestial', nomeEn: 'Celestial Mount', quantidadeAmigos: 3, diasJogadosPorAmigo: 7 },
      { id: 4, tipo: 'gold', quantidadeGold: 5000, nome: 'Tesouro dos recrutadores', nomeEn: 'Recruiters\' hoard', descricao: 'Para quem trouxe cinco amigos.', quantidadeAmigos: 5, diasJogadosPorAmigo: 14 },
    ],
  };
}

export default (portal) => {
  /** The chest's catalogue: the seed's, else the one above. */
  const catalogue = portal.seed?.chestRewards ?? CHEST_REWARDS;
  const state = {
    now: () => Date.now(),
    chest: { ativo: true, featureDesativada: false, retry: true, custoRetryDp: 150 },
    /** Reward ids to draw next, in order (then random by weight). */
    draws: [],
    /** Delivery to these character ids fails (the mail service refused). */
    failingCharacters: new Set(),
    users: new Map(),
  };
  const originalBalances = new Map(portal.users.map((u) => [u, u.saldo]));

  function userState(u) {
    const id = u.usuario.id;
    let s = state.users.get(id);
    if (!s) {
      const now = state.now();
      const raf = rafFor(id);
      s = {
        raf,
        claimedRaf: new Set(),
        votes: new Map(),
        lastFreeDay: null,
        nextClaim: 1000,
        claims:
          id === 101
            ? [
                { id: 901, dia: dayOf(now - 1 * DAY), raridade: 'epica', status: 'pendente', recompensa: catalogue[8] },
                { id: 902, dia: dayOf(now - 2 * DAY), raridade: 'rara', status: 'falhou', recompensa: catalogue[4] },
                { id: 903, dia: dayOf(now - 3 * DAY), raridade: 'comum', status: 'entregue', recompensa: catalogue[1] },
                { id: 904, dia: dayOf(now - 4 * DAY), raridade: 'incomum', status: 'cancelado', recompensa: catalogue[2] },
                { id: 905, dia: dayOf(now - 5 * DAY), raridade: 'lendaria', status: 'entregue', recompensa: catalogue[10] },
              ]
            : [],
      };
      // Thrall voted on one manual site three hours ago.
      if (id === 101) s.votes.set('listaxtreme', now - 3 * HOUR);
      state.users.set(id, s);
    }
    return s;
  }

  // --- recruit-a-friend ------------------------------------------------------
  function rafStatus(u) {
    const s = userState(u);
    const amigos = s.raf.amigos;
    return {
      quantidadeAmigos: amigos.length,
      diasJogadosTotal: amigos.reduce((a, f) => a + f.diasJogados, 0),
      amigos,
      recompensas: s.raf.recompensas.map((rw) => {
        const qualified = amigos.filter((f) => f.diasJogados >= rw.diasJogadosPorAmigo).length;
        const resgatada = s.claimedRaf.has(rw.id);
        return { ...rw, resgatada, disponivel: !resgatada && qualified >= rw.quantidadeAmigos };
      }),
    };
  }

  portal.route('GET', '/api/raf/status', ({ req }) => rafStatus(portal.requireUser(req)));
  portal.route('POST', '/api/raf/resgatar', ({ req, body }) => {
    const u = portal.requireUser(req);
    const reward = rafStatus(u).recompensas.find((rw) => rw.id === body?.recompensaId);
    if (!reward) throw new HttpError(404, 'Recompensa não encontrada.');
    if (reward.resgatada) throw new HttpError(409, 'Recompensa já resgatada.');
    if (!reward.disponivel) throw new HttpError(400, 'Requisitos da recompensa não cumpridos.');
    userState(u).claimedRaf.add(reward.id);
    return { mensagem: 'Recompensa enviada ao correio do seu personagem!' };
  });

  // --- voting ------------------------------------------------------------------
  function siteWait(s, site) {
    const last = s.votes.get(site);
    if (last === undefined) return 0;
    return Math.max(0, Math.ceil((last + VOTE_INTERVAL_HOURS * HOUR - state.now()) / 1000));
  }

  portal.route('GET', '/api/votacao/status', ({ req }) => {
    const u = portal.requireUser(req);
    const s = userState(u);
    return {
      saldoDp: u.saldo,
      dpPorVoto: DP_PER_VOTE,
      intervaloHoras: VOTE_INTERVAL_HOURS,
      sites: SITES.map((site) => {
        const wait = siteWait(s, site.site);
        return { ...site, podeVotar: wait === 0, segundosRestantes: wait };
      }),
    };
  });
  portal.route('POST', '/api/votacao/resgatar', ({ req, body }) => {
    const u = portal.requireUser(req);
    const s = userState(u);
    const site = SITES.find((x) => x.site === body?.site);
    if (!site) throw new HttpError(404, 'Site de votação não encontrado.');
    if (site.verificado) throw new HttpError(400, 'Este site confirma o voto automaticamente.');
    if (siteWait(s, site.site) > 0) throw new HttpError(429, 'Você já votou neste site. Aguarde o intervalo.');
    s.votes.set(site.site, state.now());
    u.saldo += DP_PER_VOTE;
    return { mensagem: `Voto registrado! +${DP_PER_VOTE} DP` };
  });

  // --- daily chest ---------------------------------------------------------------
  function draw() {
    const forced = state.draws.shift();
    if (forced !== undefined) {
      const rw = catalogue.find((x) => x.id === forced);
      if (rw) return rw;
    }
    const pool = catalogue.filter((x) => WEIGHTS[x.raridade]);
    const total = pool.reduce((a, x) => a + WEIGHTS[x.raridade], 0);
    let roll = Math.random() * total;
    for (const x of pool) {
      roll -= WEIGHTS[x.raridade];
      if (roll < 0) return x;
    }
    return pool[0];
  }

  function chestStatus(u) {
    const s = userState(u);
    const now = state.now();
    const today = dayOf(now);
    const usedFree = s.lastFreeDay === today;
    const todays = s.claims.find((c) => c.dia === today);
    const midnight = Date.parse(today + 'T00:00:00Z') + DAY;
    return {
      ativo: state.chest.ativo,
      featureDesativada: state.chest.featureDesativada,
      podeResgatar: !usedFree,
      podeRetry: usedFree && state.chest.retry,
      custoRetryDp: state.chest.custoRetryDp,
      saldoDp: u.saldo,
      segundosAteProximoDia: Math.max(0, Math.floor((midnight - now) / 1000)),
      resgateHoje: todays ? { raridade: todays.raridade, recompensa: todays.recompensa } : null,
      recompensasAtivas: catalogue,
      historico: s.claims,
    };
  }

  portal.route('GET', '/api/caixa-diaria', ({ req }) => chestStatus(portal.requireUser(req)));
  portal.route('POST', '/api/caixa-diaria', ({ req }) => {
    const u = portal.requireUser(req);
    const s = userState(u);
    if (!state.chest.ativo || state.chest.featureDesativada) throw new HttpError(403, 'A caixa diária está desativada.');
    const today = dayOf(state.now());
    if (s.lastFreeDay === today) {
      if (!state.chest.retry) throw new HttpError(409, 'Você já abriu a caixa de hoje.');
      if (u.saldo < state.chest.custoRetryDp) {
        throw new HttpError(402, `Saldo de DP insuficiente: são necessários ${state.chest.custoRetryDp} DP.`);
      }
      u.saldo -= state.chest.custoRetryDp;
    } else {
      s.lastFreeDay = today;
    }
    const reward = draw();
    const raridade = RARITY_COLORS[reward.raridade] ? reward.raridade : 'comum';
    const claim = { id: s.nextClaim++, dia: today, raridade, status: 'pendente', recompensa: reward };
    s.claims.unshift(claim);
    return { resgateId: claim.id, raridade, cor: RARITY_COLORS[raridade], recompensa: reward, saldoDp: u.saldo };
  });
  portal.route('POST', '/api/caixa-diaria/entregar', ({ req, body }) => {
    const u = portal.requireUser(req);
    const s = userState(u);
    const claim = s.claims.find((c) => c.id === body?.resgateId);
    if (!claim) throw new HttpError(404, 'Resgate não encontrado.');
    if (claim.status !== 'pendente' && claim.status !== 'falhou') throw new HttpError(409, 'Este resgate já foi processado.');
    const guid = body?.guidPersonagem;
    const own = typeof characters.charactersOf === 'function' ? characters.charactersOf(u.usuario.id) : null;
    if (!Number.isInteger(guid) || (own && !own.some((c) => Number(c.id) === guid))) {
      throw new HttpError(400, 'Personagem inválido.');
    }
    if (state.failingCharacters.has(guid)) {
      claim.status = 'falhou';
      throw new HttpError(502, 'Falha ao enviar o correio do jogo.');
    }
    claim.status = 'entregue';
    return { ok: true };
  });

  portal.rewards = {
    state,
    /** Forces the next draws, by reward id. */
    drawNext: (...ids) => state.draws.push(...ids),
    /** Sets a user's DP balance, by login name. */
    setBalance(nome, saldo) {
      const u = portal.users.find((x) => x.usuario.nomeUsuario === nome);
      if (u) u.saldo = saldo;
    },
    balanceOf: (nome) => portal.users.find((x) => x.usuario.nomeUsuario === nome)?.saldo,
    /** Back to the seeded state. */
    reset() {
      state.users.clear();
      state.draws.length = 0;
      state.failingCharacters.clear();
      Object.assign(state.chest, { ativo: true, featureDesativada: false, retry: true, custoRetryDp: 150 });
      for (const [u, saldo] of originalBalances) u.saldo = saldo;
    },
  };
};
