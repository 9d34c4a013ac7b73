// Records of the built-in raid guide. Fields with language variants keep the
// Portuguese text under the plain name and the other languages under the same
// name with the suffix En, De, Ru or Es.

export interface BossAbility {
  nome: string;
  descricao: string;
}

type Variants<Name extends string, T> = { [K in Name]: T } & {
  [K in `${Name}En` | `${Name}De` | `${Name}Ru` | `${Name}Es`]: T;
};

export type Boss = {
  id: string;
  nome: string;
  /** Only where the English name differs from `nome`. */
  nomeEn?: string | null;
  nomeDe: string;
  nomeRu: string;
  nomeEs: string;
  ordem: number;
  /** Item names, Portuguese only. */
  lootDestaque: string[];
} & Variants<'descricao', string> &
  Variants<'habilidades', BossAbility[]> &
  Variants<'estrategia', string[]> &
  Variants<'dicasTanque', string[]> &
  Variants<'dicasDano', string[]> &
  Variants<'dicasCura', string[]>;

export type Raid = {
  id: string;
  tier: 'Tier 14' | 'Tier 15';
  imagem: string;
  dificuldades: string[];
  /** Item levels, Portuguese only. */
  recompensas: string;
  bosses: Boss[];
} & Variants<'titulo', string> &
  Variants<'localizacao', string> &
  Variants<'descricao', string>;
