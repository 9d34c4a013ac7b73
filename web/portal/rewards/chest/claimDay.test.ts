// The claim day in several time zones: the zone changes per case (this file's
// worker is a process of its own, so TZ takes effect at once).
import { afterAll, describe, expect, it, vi } from 'vitest';
import { formatClaimDay, parseClaimDay } from './logic';

const setZone = (zone: string) => vi.stubEnv('TZ', zone);
afterAll(() => vi.unstubAllEnvs());

const ZONES = ['UTC', 'America/Sao_Paulo', 'America/Los_Angeles', 'Pacific/Honolulu', 'Europe/Berlin', 'Asia/Tokyo', 'Pacific/Kiritimati'];

describe.each(ZONES)('in %s', (zone) => {
  it('a date-only day stays that calendar day', () => {
    setZone(zone);
    const d = parseClaimDay('2026-12-14')!;
    expect([d.getFullYear(), d.getMonth(), d.getDate()]).toEqual([2026, 11, 14]);
    expect(formatClaimDay('2026-12-14', 'pt')).toBe('14/12/2026');
    expect(formatClaimDay('2026-12-14', 'en')).toBe('12/14/2026');
    expect(formatClaimDay('2026-01-01', 'de')).toBe('1/1/2026');
    expect(formatClaimDay('2026-03-08', 'es')).toBe('3/8/2026');
  });
});

describe('other day texts', () => {
  it('a timestamp is an instant, shown on its local day', () => {
    setZone('America/Sao_Paulo');
    expect(formatClaimDay('2026-12-14T02:00:00Z', 'pt')).toBe('13/12/2026');
    setZone('Asia/Tokyo');
    expect(formatClaimDay('2026-12-14T20:00:00Z', 'pt')).toBe('15/12/2026');
  });

  it.each([['2026-02-30'], ['2026-13-01'], ['ontem'], ['']])('an unreadable day %j is shown as received', (dia) => {
    setZone('UTC');
    expect(parseClaimDay(dia)).toBeNull();
    expect(formatClaimDay(dia, 'pt')).toBe(dia);
  });
});
