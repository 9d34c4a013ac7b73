// The community rankings of the web API with their one-minute cache, and the
// class and race names the ranking rows show.
import { createSignal } from 'solid-js';
import { getLocale } from '../../i18n';
import { apiGet } from '../../shell/api';

export interface PlayerRankingEntry {
  nome: string;
  raca: number;
  classe: number;
  nivel: number;
  valor: number;
}

export interface GuildRankingEntry {
  nome: string;
  membros: number;
  nivel: number;
  conquistas: number;
}

export interface Rankings {
  playtime: PlayerRankingEntry[];
  kills: PlayerRankingEntry[];
  guildas: GuildRankingEntry[];
}

export const rankingsCacheMs = 60_000;

/** The last answer and the time its request was asked for; null until the first fetch. */
export let rankingsCache: { dados: Rankings; timestamp: number } | null = null;

const [rankings, setRankings] = createSignal<Rankings | null>(null);
const [rankingsLoading, setRankingsLoading] = createSignal(false);

export { rankings, rankingsLoading };

/** A missing or malformed list counts as empty. */
function normalize(answer: unknown): Rankings {
  const o = answer !== null && typeof answer === 'object' && !Array.isArray(answer) ? (answer as Record<string, unknown>) : {};
  const list = <T,>(v: unknown) => (Array.isArray(v) ? (v.filter((x) => x !== null && typeof x === 'object') as T[]) : []);
  return { playtime: list(o.playtime), kills: list(o.kills), guildas: list(o.guildas) };
}

/** The rankings, from the cache while it is younger than a minute unless `force`. */
export async function getRankings(force = false): Promise<Rankings> {
  const agora = Date.now();
  if (!force && rankingsCache && agora - rankingsCache.timestamp < rankingsCacheMs) {
    setRankings(rankingsCache.dados);
    return rankingsCache.dados;
  }
  setRankingsLoading(true);
  try {
    const dados = normalize(await apiGet<unknown>('/api/rankings'));
    rankingsCache = { dados, timestamp: agora };
    setRankings(dados);
    return dados;
  } finally {
    setRankingsLoading(false);
  }
}

/** For tests: forget the cache and the signals. */
export function resetRankingsState(): void {
  rankingsCache = null;
  setRankings(null);
  setRankingsLoading(false);
}

/** "1d 1h", "1h 1m", "0m". */
export function formatPlaytime(seconds: number): string {
  const s = Number.isFinite(seconds) && seconds > 0 ? Math.floor(seconds) : 0;
  const days = Math.floor(s / 86_400);
  const hours = Math.floor((s % 86_400) / 3_600);
  if (days > 0) return `${days}d ${hours}h`;
  const minutes = Math.floor((s % 3_600) / 60);
  if (hours > 0) return `${hours}h ${minutes}m`;
  return `${minutes}m`;
}

type Names = [pt: string, en: string, de: string, ru: string, es: string];
const LANGS = ['pt', 'en', 'de', 'ru', 'es'];

const unknownNames: Names = ['Desconhecida', 'Unknown', 'Unbekannt', 'Неизвестно', 'Desconocida'];

/** Class names by the web API's class id. */
export const classLabels: Record<number, Names> = {
  1: ['Guerreiro', 'Warrior', 'Krieger', 'Воин', 'Guerrero'],
  2: ['Paladino', 'Paladin', 'Paladin', 'Паладин', 'Paladín'],
  3: ['Caçador', 'Hunter', 'Jäger', 'Охотник', 'Cazador'],
  4: ['Ladino', 'Rogue', 'Dieb', 'Разбойник', 'Pícaro'],
  5: ['Sacerdote', 'Priest', 'Priester', 'Жрец', 'Sacerdote'],
  6: ['Cavaleiro da Morte', 'Death Knight', 'Todesritter', 'Рыцарь смерти', 'Caballero de la Muerte'],
  7: ['Xamã', 'Shaman', 'Schamane', 'Шаман', 'Chamán'],
  8: ['Mago', 'Mage', 'Magier', 'Маг', 'Mago'],
  9: ['Bruxo', 'Warlock', 'Hexenmeister', 'Чернокнижник', 'Brujo'],
  10: ['Monge', 'Monk', 'Mönch', 'Монах', 'Monje'],
  11: ['Druida', 'Druid', 'Druide', 'Друид', 'Druida'],
};

/** Class colours by class id. */
export const classColor: Record<number, string> = {
  1: '#C79C6E',
  2: '#F58CBA',
  3: '#ABD473',
  4: '#FFF569',
  5: '#FFFFFF',
  6: '#C41F3B',
  7: '#0070DE',
  8: '#69CCF0',
  9: '#9482C9',
  10: '#00FF96',
  11: '#FF7D0A',
};

const pandaren: Names = ['Pandaren', 'Pandaren', 'Pandaren', 'Пандарен', 'Pandaren'];

/** Race names by the web API's race id. */
export const raceLabels: Record<number, Names> = {
  1: ['Humano', 'Human', 'Mensch', 'Человек', 'Humano'],
  2: ['Orc', 'Orc', 'Orc', 'Орк', 'Orco'],
  3: ['Anão', 'Dwarf', 'Zwerg', 'Дворф', 'Enano'],
  4: ['Elfo Noturno', 'Night Elf', 'Nachtelf', 'Ночной эльф', 'Elfo Nocturno'],
  5: ['Morto-Vivo', 'Undead', 'Untoter', 'Нежить', 'No-muerto'],
  6: ['Tauren', 'Tauren', 'Tauren', 'Таурен', 'Tauren'],
  7: ['Gnomo', 'Gnome', 'Gnom', 'Гном', 'Gnomo'],
  8: ['Troll', 'Troll', 'Troll', 'Тролль', 'Trol'],
  9: ['Goblin', 'Goblin', 'Goblin', 'Гоблин', 'Goblin'],
  10: ['Elfo Sangrento', 'Blood Elf', 'Blutelf', 'Эльф крови', 'Elfo de Sangre'],
  11: ['Draenei', 'Draenei', 'Draenei', 'Дреней', 'Draenei'],
  22: ['Worgen', 'Worgen', 'Worgen', 'Ворген', 'Worgen'],
  24: pandaren,
  25: pandaren,
  26: pandaren,
};

function pick(names: Names): string {
  const i = LANGS.indexOf(getLocale());
  return names[i < 0 ? 1 : i];
}

/** "Unknown" in the current language. */
export const unknownName = () => pick(unknownNames);

const own = (table: object, id: unknown) =>
  (typeof id === 'number' || typeof id === 'string') && Object.prototype.hasOwnProperty.call(table, String(id));

export function className(id: unknown): string {
  return own(classLabels, id) ? pick(classLabels[Number(id)]) : unknownName();
}

export function raceName(id: unknown): string {
  return own(raceLabels, id) ? pick(raceLabels[Number(id)]) : unknownName();
}

export function classColorOf(id: unknown): string {
  return own(classColor, id) ? classColor[Number(id)] : '#888';
}
