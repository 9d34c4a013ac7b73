// Plain rules of the daily chest tab: names, dates, countdown and catalogue.
import type { ChestReward, DailyChestStatus } from '../api';
import { normalizeRarity, rarityOrder } from './rarity';

export const CATALOGUE_PAGE_SIZE = 12;
export const HISTORY_PAGE_SIZE = 4;
export const CAROUSEL_INTERVAL_MS = 6000;
export const REVEAL_DELAY_MS = 1400;
export const COUNTDOWN_STEP_MS = 1000;

export type ChestState = 'carregando' | 'erro' | 'inativo' | 'pronto' | 'ja_resgatado' | 'ativando' | 'revelando' | 'entregue';

/** The state a freshly loaded status leads to. */
export function stateFromStatus(s: Pick<DailyChestStatus, 'featureDesativada' | 'ativo' | 'podeResgatar'>): ChestState {
  if (s.featureDesativada === true || s.ativo === false) return 'inativo';
  return s.podeResgatar === true ? 'pronto' : 'ja_resgatado';
}

/** Name in Portuguese for pt, in English for every other language (the other one when missing). */
export function rewardName(r: ChestReward | null | undefined, lang: string): string {
  if (!r) return '';
  return (lang === 'pt' ? r.nome ?? r.nomeEn : r.nomeEn ?? r.nome) ?? '';
}

export function rewardDescription(r: ChestReward | null | undefined, lang: string): string {
  if (!r) return '';
  return (lang === 'pt' ? r.descricao ?? r.descricaoEn : r.descricaoEn ?? r.descricao) ?? '';
}

/** HH:MM:SS, each part at least two digits. */
export function formatCountdown(seconds: number): string {
  const s = Number.isFinite(seconds) && seconds > 0 ? Math.floor(seconds) : 0;
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(s / 3600))}:${pad(Math.floor((s % 3600) / 60))}:${pad(s % 60)}`;
}

/** Whole seconds left until a deadline (ms since the epoch), never below 0. */
export const secondsUntil = (deadline: number, now = Date.now()) => Math.max(0, Math.ceil((deadline - now) / 1000));

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * Reads a claim's `dia`. A date-only text is that calendar day in local time
 * (the Date parser would take it as UTC midnight, a day early west of UTC);
 * anything else is read as a timestamp. Null when unreadable.
 */
export function parseClaimDay(dia: unknown): Date | null {
  if (typeof dia !== 'string' || dia === '') return null;
  const m = DATE_ONLY.exec(dia);
  const d = m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : new Date(dia);
  if (Number.isNaN(d.getTime())) return null;
  if (m && (d.getFullYear() !== Number(m[1]) || d.getMonth() !== Number(m[2]) - 1 || d.getDate() !== Number(m[3]))) return null;
  return d;
}

/** The claim's day in the short local form ("pt-BR" for pt, "en-US" otherwise); the text as received when unreadable. */
export function formatClaimDay(dia: unknown, lang: string): string {
  const d = parseClaimDay(dia);
  if (!d) return typeof dia === 'string' ? dia : '';
  return d.toLocaleDateString(lang === 'pt' ? 'pt-BR' : 'en-US');
}

/** The catalogue for a category, highest rarity first; equal rarities keep the server's order. */
export function catalogueFor(list: ChestReward[] | null | undefined, categoria: string): ChestReward[] {
  const filtered = (list ?? []).filter((r) => categoria === 'todas' || r.categoria === categoria);
  const rank = (r: ChestReward) => rarityOrder.indexOf(normalizeRarity(r.raridade));
  return filtered
    .map((r, i) => ({ r, i }))
    .sort((a, b) => rank(b.r) - rank(a.r) || a.i - b.i)
    .map((x) => x.r);
}

/** Number of pages of a list, at least one. */
export const pageCount = (n: number, size: number) => Math.max(1, Math.ceil(n / size));

/** The items of one page; the index is limited to the last page. */
export function pageOf<T>(list: T[], size: number, index: number): T[] {
  const last = pageCount(list.length, size) - 1;
  const p = Math.min(Math.max(0, index), last);
  return list.slice(p * size, p * size + size);
}
