import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { installBridge, type FakeBridge } from '../../test/bridge';
import { classColorOf, className, formatPlaytime, getRankings, raceName, rankings, rankingsLoading, resetRankingsState } from './rankings';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
  resetRankingsState();
  setLocale('en');
});
afterEach(() => vi.useRealTimers());

describe('formatPlaytime', () => {
  it.each([
    [90_061, '1d 1h'],
    [3_700, '1h 1m'],
    [59, '0m'],
    [0, '0m'],
    [86_400, '1d 0h'],
    [3_600, '1h 0m'],
    [-5, '0m'],
    [Number.NaN, '0m'],
  ])('%d s → %s', (s, text) => expect(formatPlaytime(s)).toBe(text));
});

describe('class and race names', () => {
  it.each([
    ['en', 24, 6, 'Pandaren', 'Death Knight'],
    ['ru', 26, 10, 'Пандарен', 'Монах'],
    ['pt', 25, 7, 'Pandaren', 'Xamã'],
    ['de', 22, 9, 'Worgen', 'Hexenmeister'],
    ['es', 8, 4, 'Trol', 'Pícaro'],
  ])('%s: race %i, class %i', (lang, race, cls, raceText, classText) => {
    setLocale(lang);
    expect(raceName(race)).toBe(raceText);
    expect(className(cls)).toBe(classText);
  });

  it('an unknown id reads "Unknown" in the current language and draws in #888', () => {
    expect(className(12)).toBe('Unknown');
    expect(classColorOf(12)).toBe('#888');
    expect(classColorOf('toString')).toBe('#888');
    setLocale('de');
    expect(raceName(23)).toBe('Unbekannt');
    setLocale('pt');
    expect(className(undefined)).toBe('Desconhecida');
    expect(classColorOf(6)).toBe('#C41F3B');
  });
});

describe('getRankings', () => {
  const answer = { playtime: [{ nome: 'A', raca: 1, classe: 1, nivel: 90, valor: 10 }], kills: [], guildas: [] };

  it('serves the cache for a minute, then asks again; force always asks', async () => {
    vi.useFakeTimers({ now: Date.parse('2026-12-14T12:00:00Z'), toFake: ['Date'] });
    fake.api({ 'GET /api/rankings': { data: answer } });
    await getRankings();
    vi.advanceTimersByTime(59_999);
    expect(await getRankings()).toEqual(answer);
    expect(fake.apiCalls()).toEqual(['GET /api/rankings']);
    vi.advanceTimersByTime(1);
    await getRankings();
    await getRankings(true);
    expect(fake.apiCalls()).toHaveLength(3);
  });

  it('counts a missing or malformed list as empty', async () => {
    fake.api({ 'GET /api/rankings': { data: { playtime: [{ nome: 'A' }, null, 3], kills: 'x' } } });
    expect(await getRankings()).toEqual({ playtime: [{ nome: 'A' }], kills: [], guildas: [] });
    resetRankingsState();
    fake.api({ 'GET /api/rankings': { data: null } });
    expect(await getRankings()).toEqual({ playtime: [], kills: [], guildas: [] });
  });

  it('a failure passes to the caller, leaves the signal empty and clears the loading flag', async () => {
    fake.api({ 'GET /api/rankings': { status: 500, data: { erro: 'falhou' } } });
    const p = getRankings();
    expect(rankingsLoading()).toBe(true);
    await expect(p).rejects.toThrow('falhou');
    expect(rankings()).toBeNull();
    expect(rankingsLoading()).toBe(false);
  });
});
