// Community rankings: GET /api/rankings. `portal.community.failRankings`
// makes the route answer 500 (for the page's error box).
import { HttpError } from '../server.mjs';

const HOUR = 3600;

export const RANKINGS = {
  playtime: [
    { nome: 'Taranzhu', raca: 24, classe: 10, nivel: 90, valor: 412 * 24 * HOUR + 7 * HOUR },
    { nome: 'Valeera', raca: 10, classe: 4, nivel: 90, valor: 300 * 24 * HOUR + 3 * HOUR },
    { nome: 'Magni', raca: 3, classe: 1, nivel: 90, valor: 251 * 24 * HOUR },
    { nome: 'Tyrande', raca: 4, classe: 5, nivel: 90, valor: 190 * 24 * HOUR + 20 * HOUR },
    { nome: 'Rexxar', raca: 2, classe: 3, nivel: 88, valor: 3 * HOUR + 40 * 60 },
    { nome: 'Mekkatorque', raca: 7, classe: 8, nivel: 85, valor: 50 * 60 },
  ],
  kills: [
    { nome: 'Garona', raca: 2, classe: 4, nivel: 90, valor: 48211 },
    { nome: 'Liadrin', raca: 10, classe: 2, nivel: 90, valor: 35002 },
    { nome: 'Genn', raca: 22, classe: 11, nivel: 90, valor: 1234 },
    { nome: 'Nobundo', raca: 11, classe: 7, nivel: 90, valor: 999 },
    { nome: 'Koltira', raca: 5, classe: 6, nivel: 90, valor: 120 },
  ],
  guildas: [
    { nome: 'Lótus Dourada', membros: 212, nivel: 25, conquistas: 1840 },
    { nome: 'Shado-Pan', membros: 168, nivel: 25, conquistas: 1622 },
    { nome: 'Os Andarilhos', membros: 74, nivel: 21, conquistas: 903 },
  ],
};

export default (portal) => {
  portal.community = {
    failRankings: false,
    reset() {
      this.failRankings = false;
    },
  };
  portal.route('GET', '/api/rankings', () => {
    if (portal.community.failRankings) throw new HttpError(500, 'Erro ao consultar rankings');
    return RANKINGS;
  });
};
