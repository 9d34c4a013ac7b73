import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n';
import { applicationStatusKey, clampWhole, LFG_ILVL, LFG_PLACES, lfgRelativeTime, roleName } from './lfg';
import { lfgListPath } from './lfgApi';

describe('lfgRelativeTime', () => {
  const now = Date.parse('2026-06-10T12:00:00Z');
  const ago = (ms: number) => new Date(now - ms).toISOString();
  const en = (key: string) => translate('en', key);
  const S = 1000, M = 60 * S, H = 60 * M, D = 24 * H;
  it.each([
    [59 * S, 'just now'],
    [-5 * M, 'just now'],
    [M, '1 min ago'],
    [59 * M + 59 * S, '59 min ago'],
    [H, '1 h ago'],
    [23 * H + 59 * M, '23 h ago'],
    [D, '1 day ago'],
    [D + 23 * H, '1 day ago'],
    [2 * D, '2 days ago'],
    [40 * D, '40 days ago'],
  ])('%i ms ago reads %j', (ms, expected) => {
    expect(lfgRelativeTime(ago(ms), en, now)).toBe(expected);
  });

  it('follows the language and gives nothing for a text that is no date', () => {
    expect(lfgRelativeTime(ago(2 * D), (k) => translate('pt', k), now)).toBe('há 2 dias');
    expect(lfgRelativeTime('ontem', en, now)).toBe('');
  });
});

describe('roles and statuses', () => {
  it.each([
    ['heal', 'de', 'Healer'],
    ['any', 'ru', 'Любая'],
    ['tank', 'es', 'Tanque'],
    ['mage', 'pt', 'Qualquer'],
    ['dps', 'fr', 'Any'],
    ['toString', 'en', 'Any'],
  ])('roleName(%s, %s) = %s', (id, lang, expected) => {
    expect(roleName(id, lang)).toBe(expected);
  });

  it('maps the three statuses to their keys and passes others through', () => {
    expect(['pendente', 'aceito', 'recusado', 'cancelado', 'constructor'].map(applicationStatusKey)).toEqual([
      'lfg.statusPendente',
      'lfg.statusAceito',
      'lfg.statusRecusado',
      'cancelado',
      'constructor',
    ]);
  });
});

describe('number fields', () => {
  it.each([
    ['0', LFG_PLACES, 1],
    ['41', LFG_PLACES, 40],
    ['12.7', LFG_PLACES, 12],
    ['', LFG_PLACES, 1],
    ['abc', LFG_PLACES, 1],
    [25, LFG_PLACES, 25],
    ['-3', LFG_ILVL, 0],
    ['1001', LFG_ILVL, 1000],
    ['540', LFG_ILVL, 540],
    ['1e9', LFG_ILVL, 1000],
  ])('%j within %j is %i', (value, bounds, expected) => {
    expect(clampWhole(value, bounds)).toBe(expected);
  });
});

describe('listing query', () => {
  it('sends only the set filters, URL-encoded', () => {
    expect(lfgListPath()).toBe('/api/lfg');
    expect(lfgListPath({ comCandidaturas: true, comMinhasCandidaturas: true })).toBe('/api/lfg?comCandidaturas=1&comMinhasCandidaturas=1');
    const path = lfgListPath({ raidId: 'a&b=c#d', dificuldade: '10 HC', funcao: 'tank', comCandidaturas: true });
    expect(path).toBe('/api/lfg?raidId=a%26b%3Dc%23d&dificuldade=10+HC&funcao=tank&comCandidaturas=1');
    expect(new URLSearchParams(path.split('?')[1]).get('raidId')).toBe('a&b=c#d');
  });
});
