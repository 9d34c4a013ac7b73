// The player's characters: GET /api/personagens/me.
/** Characters of the seeded accounts, by user id. */
export const CHARACTERS = {
  101: [
    { id: 9001, nome: 'Thrall', nivel: 90, raca: 'Orc', classe: 'Xamã', online: true },
    { id: 9002, nome: "Go'el", nivel: 85, raca: 'Orc', classe: 'Guerreiro', online: false },
  ],
  1: [
    { id: 9101, nome: 'Jaina', nivel: 90, raca: 'Humana', classe: 'Maga', online: false },
    { id: 9102, nome: 'Aegwynn', nivel: 88, raca: 'Humana', classe: 'Sacerdotisa', online: false },
  ],
};

export function charactersOf(user) {
  return CHARACTERS[user.usuario.id] ?? [];
}

export default (portal) => {
  portal.route('GET', '/api/personagens/me', ({ req }) => {
    const user = portal.requireUser(req);
    return { personagens: charactersOf(user) };
  });
};
