import { createSignal } from 'solid-js';
import { getLocale } from '../i18n';
import { apiGet, enc } from './api';
import { siteBaseUrl } from './config';

/** One news item of the web API, in the language it was asked for. */
export interface NewsRecord {
  id: number | string;
  slug: string;
  titulo: string;
  resumo?: string | null;
  conteudo?: string | null;
  imagemUrl?: string | null;
  criadoEm: string;
  [key: string]: unknown;
}

/** The web API's server statistics; the home screen reads `jogadoresOnline`. */
export interface ServerStats {
  jogadoresOnline?: number;
  [key: string]: unknown;
}

export const newsCacheMs = 60_000;
export const statsCacheMs = 30_000;

let newsCache: { dados: NewsRecord[]; locale: string; timestamp: number } | null = null;
let statsCache: { dados: ServerStats; timestamp: number } | null = null;

const [newsList, setNewsList] = createSignal<NewsRecord[]>([]);
const [newsLoading, setNewsLoading] = createSignal(false);
const [currentStats, setCurrentStats] = createSignal<ServerStats | null>(null);

export { newsList, newsLoading, currentStats };

/** The language of the news held in the cache, or null before the first load. */
export function cachedNewsLocale(): string | null {
  return newsCache?.locale ?? null;
}

/** The news list of the current language, from the 60 s cache unless `force`. */
export async function getNews(force = false): Promise<NewsRecord[]> {
  const locale = getLocale();
  const agora = Date.now();
  if (!force && newsCache && newsCache.locale === locale && agora - newsCache.timestamp < newsCacheMs) {
    setNewsList(newsCache.dados);
    return newsCache.dados;
  }
  setNewsLoading(true);
  try {
    const dados = await apiGet<NewsRecord[]>(`/api/noticias?locale=${enc(locale)}`);
    // The screens index and slice the list; anything else is a failed load
    // that leaves the list and the cache as they were.
    if (!Array.isArray(dados)) throw new Error('Resposta inesperada ao carregar notícias.');
    // The language may have changed while the request ran: then this answer
    // belongs to a language no longer shown and must not replace its list.
    if (getLocale() === locale) {
      newsCache = { dados, locale, timestamp: agora };
      setNewsList(dados);
    }
    return dados;
  } finally {
    setNewsLoading(false);
  }
}

/** One news item with its body, in the current language. */
export function getNewsArticle(slug: string): Promise<NewsRecord> {
  return apiGet<NewsRecord>(`/api/noticias/${enc(slug)}?locale=${enc(getLocale())}`);
}

/** Server statistics, from the 30 s cache unless `force`. */
export async function getStats(force = false): Promise<ServerStats> {
  const agora = Date.now();
  if (!force && statsCache && agora - statsCache.timestamp < statsCacheMs) return statsCache.dados;
  const dados = await apiGet<ServerStats>('/api/stats');
  statsCache = { dados, timestamp: agora };
  setCurrentStats(dados);
  return dados;
}

/** An absolute address stays; a site path is appended to the site's origin as it is. */
export function resolveImageUrl(path: string | null | undefined): string | null {
  if (!path) return null;
  if (path.startsWith('http')) return path;
  return siteBaseUrl + path;
}

const dateLocales: Record<string, string> = { pt: 'pt-BR', en: 'en-US', de: 'de-DE', ru: 'ru-RU', es: 'es-ES' };

function parseDate(texto: string | null | undefined): Date | null {
  if (!texto) return null;
  const d = new Date(texto);
  return Number.isNaN(d.getTime()) ? null : d;
}

/** "14 de dezembro de 2026", "December 14, 2026", ...; empty for a text that is no date. */
export function formatLongDate(texto: string): string {
  const d = parseDate(texto);
  if (!d) return '';
  const locale = dateLocales[getLocale()] ?? 'en-US';
  return new Intl.DateTimeFormat(locale, { year: 'numeric', month: 'long', day: 'numeric' }).format(d);
}

const relativeTexts: Record<string, { today: string; yesterday: string; days: (n: number) => string; weeks: (w: number) => string }> = {
  pt: {
    today: 'Hoje',
    yesterday: 'Ontem',
    days: (n) => `Há ${n} dias`,
    weeks: (w) => `Há ${w} semana${w > 1 ? 's' : ''}`,
  },
  en: {
    today: 'Today',
    yesterday: 'Yesterday',
    days: (n) => `${n} days ago`,
    weeks: (w) => `${w} week${w > 1 ? 's' : ''} ago`,
  },
  de: {
    today: 'Heute',
    yesterday: 'Gestern',
    days: (n) => `vor ${n} Tagen`,
    weeks: (w) => `vor ${w} Woche${w > 1 ? 'n' : ''}`,
  },
  ru: {
    today: 'Сегодня',
    yesterday: 'Вчера',
    days: (n) => `${n} дн. назад`,
    weeks: (w) => `${w} нед. назад`,
  },
  es: {
    today: 'Hoy',
    yesterday: 'Ayer',
    days: (n) => `hace ${n} días`,
    weeks: (w) => `hace ${w} semana${w > 1 ? 's' : ''}`,
  },
};

const DAY_MS = 24 * 60 * 60 * 1000;

/** "Today", "Yesterday", "3 days ago", "2 weeks ago", then the long date from 30 days on. */
export function formatRelativeDay(texto: string): string {
  const d = parseDate(texto);
  if (!d) return '';
  // A date in the future (a clock ahead of ours) counts as today.
  const dias = Math.max(0, Math.floor((Date.now() - d.getTime()) / DAY_MS));
  const textos = relativeTexts[getLocale()] ?? relativeTexts.en;
  if (dias === 0) return textos.today;
  if (dias === 1) return textos.yesterday;
  if (dias < 7) return textos.days(dias);
  if (dias < 30) return textos.weeks(Math.floor(dias / 7));
  return formatLongDate(texto);
}

/** Drops the cached news list, so the next screen that shows news asks the web API again (after staff changed them). */
export function forgetNewsCache(): void {
  newsCache = null;
}

/** For tests: forget the caches and reactive values. */
export function resetNewsState(): void {
  newsCache = null;
  statsCache = null;
  setNewsList([]);
  setNewsLoading(false);
  setCurrentStats(null);
}
