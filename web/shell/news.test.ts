import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, installBridge, type FakeBridge } from '../test/bridge';
import { siteBaseUrl } from './config';
import {
  currentStats,
  formatLongDate,
  formatRelativeDay,
  getNews,
  getNewsArticle,
  getStats,
  newsList,
  newsLoading,
  resetNewsState,
  resolveImageUrl,
} from './news';

let fake: FakeBridge;
const item = (slug: string) => ({ id: slug, slug, titulo: slug, criadoEm: '2026-01-01T00:00:00Z' });

beforeEach(() => {
  fake = installBridge();
  resetNewsState();
  setLocale('en');
});
afterEach(() => {
  vi.useRealTimers();
  setLocale('en');
});

describe('news cache', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-14T12:00:00Z'));
    fake.api({
      'GET /api/noticias?locale=en': { data: [item('en-1')] },
      'GET /api/noticias?locale=de': { data: [item('de-1')] },
      'GET /api/stats': { data: { jogadoresOnline: 321 } },
    });
  });

  it('serves a second call within 60 s from the cache, and asks again after it or when forced', async () => {
    await getNews();
    vi.setSystemTime(Date.now() + 10_000);
    expect(await getNews()).toEqual([item('en-1')]);
    expect(fake.apiCalls()).toEqual(['GET /api/noticias?locale=en']);
    vi.setSystemTime(Date.now() + 50_000); // 60 s after the first call
    await getNews();
    expect(fake.apiCalls()).toHaveLength(2);
    await getNews(true);
    expect(fake.apiCalls()).toHaveLength(3);
  });

  it('asks again after a change of language and shows that language', async () => {
    await getNews();
    setLocale('de');
    await getNews();
    expect(fake.apiCalls()).toEqual(['GET /api/noticias?locale=en', 'GET /api/noticias?locale=de']);
    expect(newsList()).toEqual([item('de-1')]);
  });

  it('asks for a language without a table by its own code', async () => {
    fake.api({ 'GET /api/noticias?locale=fr': { data: [] } });
    setLocale('fr');
    await getNews();
    expect(fake.apiCalls()).toEqual(['GET /api/noticias?locale=fr']);
  });

  it('sets the loading flag while waiting and keeps list and cache on failure', async () => {
    await getNews();
    const d = deferred<{ status: number; data: unknown }>();
    fake.api({ 'GET /api/noticias?locale=en': () => d.promise });
    const p = getNews(true);
    expect(newsLoading()).toBe(true);
    d.resolve({ status: 500, data: { erro: 'falhou' } });
    await expect(p).rejects.toThrow('falhou');
    expect(newsLoading()).toBe(false);
    expect(newsList()).toEqual([item('en-1')]);
    // the old cache entry still serves
    expect(await getNews()).toEqual([item('en-1')]);
  });

  it('does not let an answer for the previous language replace the current list', async () => {
    const slow = deferred<{ status: number; data: unknown }>();
    fake.api({ 'GET /api/noticias?locale=en': () => slow.promise });
    const pEn = getNews();
    setLocale('de');
    await getNews();
    slow.resolve({ status: 200, data: [item('en-late')] });
    await pEn;
    expect(newsList()).toEqual([item('de-1')]);
    await getNews(); // the German entry still serves from the cache
    expect(fake.apiCalls()).toHaveLength(2);
  });

  it('serves statistics for 30 s without touching currentStats', async () => {
    await getStats();
    expect(currentStats()).toEqual({ jogadoresOnline: 321 });
    fake.api({ 'GET /api/stats': { data: { jogadoresOnline: 999 } } });
    vi.setSystemTime(Date.now() + 20_000);
    expect(await getStats()).toEqual({ jogadoresOnline: 321 });
    expect(fake.apiCalls()).toHaveLength(1);
    vi.setSystemTime(Date.now() + 10_000);
    expect(await getStats()).toEqual({ jogadoresOnline: 999 });
    expect(currentStats()).toEqual({ jogadoresOnline: 999 });
  });

  it('URL-encodes the slug and the language of a single item', async () => {
    fake.api({ 'GET /api/noticias/a%2Fb%3Fc%3D1%20%26?locale=en': { data: item('x') } });
    await getNewsArticle('a/b?c=1 &');
    setLocale('x&y=z');
    fake.api({ 'GET /api/noticias?locale=x%26y%3Dz': { data: [] } });
    await getNews();
    expect(fake.apiCalls()).toEqual(['GET /api/noticias/a%2Fb%3Fc%3D1%20%26?locale=en', 'GET /api/noticias?locale=x%26y%3Dz']);
  });
});

describe('resolveImageUrl', () => {
  it.each([
    ['', null],
    [null, null],
    [undefined, null],
    ['https://cdn.example/a.png', 'https://cdn.example/a.png'],
    ['http://cdn.example/a.png', 'http://cdn.example/a.png'],
    ['/uploads/a.png', `${siteBaseUrl}/uploads/a.png`],
    ['uploads/a.png', `${siteBaseUrl}uploads/a.png`],
  ])('%j -> %j', (input, expected) => {
    expect(resolveImageUrl(input)).toBe(expected);
  });
});

describe('dates', () => {
  const NOW = new Date('2026-12-14T12:00:00Z').getTime();
  const H = 3600_000;
  const ago = (hours: number) => new Date(NOW - hours * H).toISOString();

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
  });

  const table: Array<[number, Record<string, string>]> = [
    [23, { pt: 'Hoje', en: 'Today', de: 'Heute', ru: 'Сегодня', es: 'Hoy', fr: 'Today' }],
    [47, { pt: 'Ontem', en: 'Yesterday', de: 'Gestern', ru: 'Вчера', es: 'Ayer', fr: 'Yesterday' }],
    [2 * 24, { pt: 'Há 2 dias', en: '2 days ago', de: 'vor 2 Tagen', ru: '2 дн. назад', es: 'hace 2 días', fr: '2 days ago' }],
    [6 * 24, { pt: 'Há 6 dias', en: '6 days ago', de: 'vor 6 Tagen', ru: '6 дн. назад', es: 'hace 6 días', fr: '6 days ago' }],
    [7 * 24, { pt: 'Há 1 semana', en: '1 week ago', de: 'vor 1 Woche', ru: '1 нед. назад', es: 'hace 1 semana', fr: '1 week ago' }],
    [14 * 24, { pt: 'Há 2 semanas', en: '2 weeks ago', de: 'vor 2 Wochen', ru: '2 нед. назад', es: 'hace 2 semanas', fr: '2 weeks ago' }],
    [29 * 24, { pt: 'Há 4 semanas', en: '4 weeks ago', de: 'vor 4 Wochen', ru: '4 нед. назад', es: 'hace 4 semanas', fr: '4 weeks ago' }],
  ];
  const rows = table.flatMap(([hours, byLang]) => Object.entries(byLang).map(([lang, text]) => ({ hours, lang, text })));

  it.each(rows)('$hours h ago in $lang is "$text"', ({ hours, lang, text }) => {
    setLocale(lang);
    expect(formatRelativeDay(ago(hours))).toBe(text);
  });

  it.each(['pt', 'en', 'de', 'ru', 'es', 'fr'])('30 days ago in %s is the long date', (lang) => {
    setLocale(lang);
    const d = ago(30 * 24);
    expect(formatRelativeDay(d)).toBe(formatLongDate(d));
    expect(formatLongDate(d)).toMatch(/2026/);
  });

  it('writes the long date in the locale of the language, English for unknown ones', () => {
    const d = '2026-03-05T12:00:00Z';
    const expected: Record<string, string> = { pt: 'pt-BR', en: 'en-US', de: 'de-DE', ru: 'ru-RU', es: 'es-ES', fr: 'en-US' };
    for (const [lang, loc] of Object.entries(expected)) {
      setLocale(lang);
      expect(formatLongDate(d)).toBe(
        new Intl.DateTimeFormat(loc, { year: 'numeric', month: 'long', day: 'numeric' }).format(new Date(d)),
      );
    }
    setLocale('en');
    expect(formatLongDate(d)).toBe('March 5, 2026');
  });

  it.each(['', 'não é data', '2026-13-45T99:00:00Z'])('an unreadable date %j gives an empty text', (text) => {
    expect(formatLongDate(text)).toBe('');
    expect(formatRelativeDay(text)).toBe('');
  });

  it('a date in the future counts as today', () => {
    expect(formatRelativeDay(ago(-72))).toBe('Today');
  });
});
