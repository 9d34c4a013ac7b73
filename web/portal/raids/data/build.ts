// Builders for the raid guide records: each raid and boss is written as one
// block of texts per language and spread here into the plain (Portuguese)
// fields and the fields with the suffixes En, De, Ru and Es. The tuple types
// keep the counts fixed: two abilities, three strategy lines, one tip per role.
import type { Boss, BossAbility, Raid } from '../types';

export type GuideLanguage = 'pt' | 'en' | 'de' | 'ru' | 'es';

export interface BossTexts {
  descricao: string;
  habilidades: [BossAbility, BossAbility];
  estrategia: [string, string, string];
  tanque: string;
  dano: string;
  cura: string;
}

export interface BossEntry {
  id: string;
  ordem: number;
  nome: string;
  /** Only where the English name differs from `nome`. */
  nomeEn?: string;
  nomeDe: string;
  nomeRu: string;
  nomeEs: string;
  lootDestaque: [string, string];
  textos: Record<GuideLanguage, BossTexts>;
}

export interface RaidTexts {
  titulo: string;
  localizacao: string;
  descricao: string;
}

export interface RaidEntry {
  id: string;
  tier: Raid['tier'];
  imagem: string;
  recompensas: string;
  textos: Record<GuideLanguage, RaidTexts>;
  bosses: Boss[];
}

const abilities = (list: BossAbility[]): BossAbility[] => list.map((a) => ({ nome: a.nome, descricao: a.descricao }));

export function boss(entry: BossEntry): Boss {
  const { pt, en, de, ru, es } = entry.textos;
  return {
    id: entry.id,
    nome: entry.nome,
    ...(entry.nomeEn !== undefined ? { nomeEn: entry.nomeEn } : {}),
    nomeDe: entry.nomeDe,
    nomeRu: entry.nomeRu,
    nomeEs: entry.nomeEs,
    ordem: entry.ordem,
    descricao: pt.descricao,
    descricaoEn: en.descricao,
    descricaoDe: de.descricao,
    descricaoRu: ru.descricao,
    descricaoEs: es.descricao,
    habilidades: abilities(pt.habilidades),
    habilidadesEn: abilities(en.habilidades),
    habilidadesDe: abilities(de.habilidades),
    habilidadesRu: abilities(ru.habilidades),
    habilidadesEs: abilities(es.habilidades),
    estrategia: [...pt.estrategia],
    estrategiaEn: [...en.estrategia],
    estrategiaDe: [...de.estrategia],
    estrategiaRu: [...ru.estrategia],
    estrategiaEs: [...es.estrategia],
    dicasTanque: [pt.tanque],
    dicasTanqueEn: [en.tanque],
    dicasTanqueDe: [de.tanque],
    dicasTanqueRu: [ru.tanque],
    dicasTanqueEs: [es.tanque],
    dicasDano: [pt.dano],
    dicasDanoEn: [en.dano],
    dicasDanoDe: [de.dano],
    dicasDanoRu: [ru.dano],
    dicasDanoEs: [es.dano],
    dicasCura: [pt.cura],
    dicasCuraEn: [en.cura],
    dicasCuraDe: [de.cura],
    dicasCuraRu: [ru.cura],
    dicasCuraEs: [es.cura],
    lootDestaque: [...entry.lootDestaque],
  };
}

/** Every raid offers the same three difficulties. */
export const raidDifficulties: readonly string[] = ['Normal', 'Heroico', 'LFR'];

export function raid(entry: RaidEntry): Raid {
  const { pt, en, de, ru, es } = entry.textos;
  return {
    id: entry.id,
    tier: entry.tier,
    titulo: pt.titulo,
    tituloEn: en.titulo,
    tituloDe: de.titulo,
    tituloRu: ru.titulo,
    tituloEs: es.titulo,
    imagem: entry.imagem,
    dificuldades: [...raidDifficulties],
    localizacao: pt.localizacao,
    localizacaoEn: en.localizacao,
    localizacaoDe: de.localizacao,
    localizacaoRu: ru.localizacao,
    localizacaoEs: es.localizacao,
    recompensas: entry.recompensas,
    descricao: pt.descricao,
    descricaoEn: en.descricao,
    descricaoDe: de.descricao,
    descricaoRu: ru.descricao,
    descricaoEs: es.descricao,
    bosses: entry.bosses,
  };
}
