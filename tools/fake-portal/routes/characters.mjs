// The player's game characters (GET /api/personagens/me), by user id.
export const CHARACTERS = {
  101: [
    { id: 5001, nome: 'Garrosh', nivel: 90, raca: 'Orc', classe: 'Guerreiro', online: true },
    { id: 5002, nome: 'Zuljin', nivel: 87, raca: 'Troll', classe: 'Caçador', online: false },
    { id: 5003, nome: 'Chenlu', nivel: 85, raca: 'Pandaren', classe: 'Monge', online: false },
  ],
  1: [
    { id: 7001, nome: 'Jaina', nivel: 90, raca: 'Humano', classe: 'Mago', online: false },
    { id: 7002, nome: 'Varian', nivel: 90, raca: 'Humano', classe: 'Guerreiro', online: true },
  ],
};

/** The characters of a user id (an empty list for a user without any). */
export const charactersOf = (userId) => CHARACTERS[userId] ?? [];

export default (portal) => {
  portal.route('GET', '/api/personagens/me', ({ req }) => ({ personagens: charactersOf(portal.requireUser(req).usuario.id) }));
};
