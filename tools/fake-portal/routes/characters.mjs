// The player's game characters: GET /api/personagens/me.
/** Characters of the seeded accounts, by user id. */
export const CHARACTERS = {
  101: [
    { id: 9001, nome: 'Thrall', nivel: 90, raca: 'Orc', classe: 'Xamã', online: true },
    { id: 9002, nome: "Go'el", nivel: 85, raca: 'Orc', classe: 'Guerreiro', online: false },
    { id: 5001, nome: 'Garrosh', nivel: 90, raca: 'Orc', classe: 'Guerreiro', online: true },
    { id: 5002, nome: 'Zuljin', nivel: 87, raca: 'Troll', classe: 'Caçador', online: false },
    { id: 5003, nome: 'Chenlu', nivel: 85, raca: 'Pandaren', classe: 'Monge', online: false },
  ],
  1: [
    { id: 9101, nome: 'Jaina', nivel: 90, raca: 'Humana', classe: 'Maga', online: false },
    { id: 9102, nome: 'Aegwynn', nivel: 88, raca: 'Humana', classe: 'Sacerdotisa', online: false },
    { id: 7002, nome: 'Varian', nivel: 90, raca: 'Humano', classe: 'Guerreiro', online: true },
  ],
};

/** The characters of a user (record or id); an empty list for a user without any. */
export function charactersOf(user) {
  const id = typeof user === 'object' && user !== null ? user.usuario.id : user;
  return CHARACTERS[id] ?? [];
}

export default (portal) => {
  portal.route('GET', '/api/personagens/me', ({ req }) => ({ personagens: charactersOf(portal.requireUser(req)) }));
};
