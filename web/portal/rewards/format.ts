// Plain helpers of the recruit-a-friend and voting tabs.
import { fillPlaceholder } from '../../i18n';
import type { RafReward, RafStatus } from './api';

/** Base address of the public game-item database that reward cards link to. */
export const itemDatabaseUrl = 'https://www.wowhead.com/mop-classic';

/** Days each friend must have played when the first reward does not say. */
export const DEFAULT_DAYS_PER_FRIEND = 7;

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

/** One threshold for every friend row: the first reward's days per friend, else 7. */
export function rafThreshold(status: Pick<RafStatus, 'recompensas'>): number {
  const first = status.recompensas?.[0];
  return first && isNumber(first.diasJogadosPorAmigo) ? first.diasJogadosPorAmigo : DEFAULT_DAYS_PER_FRIEND;
}

/** Whether a friend reaches the threshold, and the width of the progress bar in per cent. */
export function friendProgress(diasJogados: number, threshold: number): { qualificado: boolean; percent: number } {
  const dias = isNumber(diasJogados) ? diasJogados : 0;
  const qualificado = dias >= threshold;
  const percent = threshold > 0 ? Math.max(0, Math.min((dias / threshold) * 100, 100)) : qualificado ? 100 : 0;
  return { qualificado, percent };
}

/** A fractional figure with one decimal and a point as decimal mark, in every language. */
export const oneDecimal = (n: unknown) => (isNumber(n) ? n : 0).toFixed(1);

/** Friends of the list that reach a number of days. */
export const qualifiedCount = (status: Pick<RafStatus, 'amigos'>, dias: number) =>
  (status.amigos ?? []).filter((a) => isNumber(a.diasJogados) && a.diasJogados >= dias).length;

const isItem = (r: RafReward) => r.tipo === 'item' && r.itemId !== undefined && r.itemId !== null;

export function rafRewardTitle(r: RafReward): string {
  if (isItem(r)) return `Item #${r.itemId}`;
  if (r.tipo === 'gold') return `+${r.quantidadeGold ?? ''} gold`;
  return r.nome ?? r.nomeEn ?? '';
}

export function rafRewardSubtitle(r: RafReward, goldLabel: string): string {
  return isItem(r) ? `Item #${r.itemId}` : goldLabel;
}

export function rafRewardBody(r: RafReward): string {
  return (r.tipo === 'item' ? r.nome : r.descricao) ?? '';
}

/** Where a reward card leads: the item's page, else the gold page of the item database. */
export function rafRewardLink(r: RafReward): string {
  return isItem(r)
    ? `${itemDatabaseUrl}/item=${encodeURIComponent(String(r.itemId))}`
    : `${itemDatabaseUrl}/currency=1`;
}

/** Wait until the next vote: whole hours, minutes rounded up ("1h 0min", "60min"). */
export function formatVoteWait(seconds: number): string {
  const s = isNumber(seconds) && seconds > 0 ? seconds : 0;
  const hours = Math.floor(s / 3600);
  const minutes = Math.ceil((s % 3600) / 60);
  return hours > 0 ? `${hours}h ${minutes}min` : `${minutes}min`;
}

/** The voting notice with the hours between votes and the DP per vote put in. */
export const voteNotice = (text: string, intervaloHoras: number, dpPorVoto: number) =>
  fillPlaceholder(fillPlaceholder(text, '{h}', intervaloHoras), '{dp}', dpPorVoto);

/** A DP balance of the rewards tabs, with the Brazilian digit grouping in every language ("1.250"). */
export const formatDp = (n: unknown) => (isNumber(n) ? n : 0).toLocaleString('pt-BR');

/** Only web addresses from the server are handed to the system browser. */
export function isWebAddress(url: unknown): url is string {
  if (typeof url !== 'string') return false;
  try {
    const u = new URL(url);
    return u.protocol === 'https:' || u.protocol === 'http:';
  } catch {
    return false;
  }
}
