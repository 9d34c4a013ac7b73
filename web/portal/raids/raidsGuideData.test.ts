import { afterEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { raidDataset } from './dataset';
import { localizedField } from './localizedField';
import type { Boss } from './types';

afterEach(() => setLocale('en'));

describe('localizedField', () => {
  const rec = { nome: 'pt', nomeEn: 'en', nomeDe: 'de', nomeRu: null as string | null, nomeEs: undefined as string | undefined };
  it.each([
    ['pt', rec, 'pt'],
    ['en', rec, 'en'],
    ['de', rec, 'de'],
    // null and absent variants fall back to English
    ['ru', rec, 'en'],
    ['es', rec, 'en'],
    // a language outside the map has no variants: English, then Portuguese
    ['fr', rec, 'en'],
    ['fr', { nome: 'pt' }, 'pt'],
    // an empty text is a text, not a missing field
    ['en', { nome: 'pt', nomeEn: '' }, ''],
    ['de', { nome: 'pt', nomeEn: '', nomeDe: '' }, ''],
    // no English variant: Portuguese
    ['de', { nome: 'pt', nomeEn: null, nomeDe: null }, 'pt'],
    // Portuguese takes the plain field whatever it holds
    ['pt', { nome: null, nomeEn: 'en' }, null],
  ])('%s of %j is %j', (lang, record, expected) => {
    setLocale(lang);
    expect(localizedField(record as typeof rec, 'nome')).toBe(expected);
  });

  it('returns lists as they are held', () => {
    const rec2 = { linhas: ['a'], linhasEn: ['b', 'c'] };
    setLocale('ru');
    expect(localizedField(rec2 as never, 'linhas')).toEqual(['b', 'c']);
  });
});

describe('raid dataset', () => {
  const SUFFIXES = ['', 'En', 'De', 'Ru', 'Es'] as const;
  const nonEmpty = (s: unknown) => typeof s === 'string' && s.trim().length > 0;

  it('holds the four raids with their bosses in order', () => {
    expect(raidDataset.map((r) => [r.id, r.tier, r.imagem, r.bosses.length])).toEqual([
      ['mogushan', 'Tier 14', '/raid-mogushan.png', 6],
      ['terrace', 'Tier 14', '/raid-terrace.png', 4],
      ['heart-of-fear', 'Tier 14', '/raid-fear.png', 6],
      ['thunder-king', 'Tier 15', '/news-thunder.png', 12],
    ]);
    expect(raidDataset.map((r) => r.tituloEn)).toEqual(["Mogu'shan Vaults", 'Terrace of Endless Spring', 'Heart of Fear', 'Throne of Thunder']);
    expect(raidDataset[3].bosses.map((b) => b.id)).toEqual([
      'jin-rokh', 'horridon', 'conselho', 'tortos', 'megaera', 'ji-kun',
      'durumu', 'primordius', 'animus-sombrio', 'ra-den', 'lei-shen', 'twin-consorts',
    ]);
    for (const r of raidDataset) {
      expect(r.dificuldades).toEqual(['Normal', 'Heroico', 'LFR']);
      expect(r.bosses.map((b) => b.ordem)).toEqual(r.bosses.map((_, i) => i + 1));
      expect(new Set(r.bosses.map((b) => b.id)).size).toBe(r.bosses.length);
    }
  });

  const bosses: Array<[string, Boss]> = raidDataset.flatMap((r) => r.bosses.map((b) => [`${r.id}/${b.id}`, b] as [string, Boss]));

  it.each(raidDataset.map((r) => [r.id, r] as const))('raid %s has every text in every language', (_id, r) => {
    for (const s of SUFFIXES) {
      for (const f of ['titulo', 'localizacao', 'descricao'] as const) {
        expect(nonEmpty((r as Record<string, unknown>)[f + s]), `${f}${s}`).toBe(true);
      }
    }
    expect(nonEmpty(r.recompensas)).toBe(true);
  });

  it.each(bosses)('boss %s has its counts and non-empty texts in every language', (_id, b) => {
    const rec = b as unknown as Record<string, unknown>;
    for (const s of ['', 'De', 'Ru', 'Es']) expect(nonEmpty(rec['nome' + s]), `nome${s}`).toBe(true);
    if (b.nomeEn != null) expect(nonEmpty(b.nomeEn)).toBe(true);
    for (const s of SUFFIXES) {
      expect(nonEmpty(rec['descricao' + s]), `descricao${s}`).toBe(true);
      const habilidades = rec['habilidades' + s] as Array<{ nome: string; descricao: string }>;
      expect(habilidades, `habilidades${s}`).toHaveLength(2);
      for (const h of habilidades) expect(nonEmpty(h.nome) && nonEmpty(h.descricao), `habilidades${s}`).toBe(true);
      const counts: Record<string, number> = { estrategia: 3, dicasTanque: 1, dicasDano: 1, dicasCura: 1 };
      for (const [f, n] of Object.entries(counts)) {
        const list = rec[f + s] as string[];
        expect(list, `${f}${s}`).toHaveLength(n);
        expect(list.every(nonEmpty), `${f}${s}`).toBe(true);
      }
    }
    expect(b.lootDestaque).toHaveLength(2);
    expect(b.lootDestaque.every(nonEmpty)).toBe(true);
  });

  it('English shows the plain name where a boss has no English variant; German always its own', () => {
    const withEn = bosses.filter(([, b]) => b.nomeEn != null);
    expect(withEn).toHaveLength(13);
    setLocale('en');
    for (const [, b] of bosses) expect(localizedField(b, 'nome')).toBe(b.nomeEn ?? b.nome);
    expect(localizedField(raidDataset[0].bosses[0], 'nome')).toBe('The Spirit Kings');
    expect(localizedField(raidDataset[0].bosses[3], 'nome')).toBe('Elegon');
    setLocale('de');
    for (const [, b] of bosses) expect(localizedField(b, 'nome')).toBe(b.nomeDe);
  });
});
