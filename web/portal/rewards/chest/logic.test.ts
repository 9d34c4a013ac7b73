import { describe, expect, it } from 'vitest';
import type { ChestReward } from '../api';
import { catalogueFor, formatCountdown, pageCount, pageOf, rewardDescription, rewardName, secondsUntil, stateFromStatus } from './logic';
import { normalizeRarity, rarityColor, rarityFrameStyle, rarityLabel, rarityOrder, safeColor } from './rarity';

describe('rarities', () => {
  it('are ordered lowest first with their colours, labels and frames', () => {
    expect(rarityOrder).toEqual(['comum', 'incomum', 'rara', 'epica', 'lendaria', 'mitica']);
    expect(rarityOrder.map((r) => rarityColor(r))).toEqual(['#9CA3AF', '#22C55E', '#3B82F6', '#A855F7', '#F59E0B', '#EF4444']);
    expect(rarityOrder.map((r) => rarityFrameStyle(r).animado)).toEqual([false, false, false, false, true, true]);
    expect(rarityFrameStyle('epica')).toEqual({ border: '#A855F7', glow: '#A855F7', highlight: '#d4a8ff', bg: 'rgba(168,85,247,0.08)', animado: false });
    expect(['pt', 'en', 'de', 'ru', 'es', 'fr'].map((l) => rarityLabel('lendaria', l))).toEqual([
      'Lendária',
      'Legendary',
      'Legendär',
      'Легендарный',
      'Legendario',
      'Legendary',
    ]);
  });

  it.each([[undefined], [null], [''], ['LENDARIA'], ['desconhecida'], [42], ['__proto__'], ['toString']])(
    'unknown rarity %s counts as comum',
    (id) => {
      expect(normalizeRarity(id)).toBe('comum');
      expect(rarityColor(id)).toBe('#9CA3AF');
      expect(rarityLabel(id, 'en')).toBe('Common');
    },
  );

  it.each([
    ['#EF4444', 'comum', '#EF4444'],
    ['#ef4444', 'comum', '#ef4444'],
    ['red', 'rara', '#3B82F6'],
    ['#EF4444; background:url(x)', 'epica', '#A855F7'],
    ['#EF444', 'mitica', '#EF4444'],
    ['#EF44444', 'lendaria', '#F59E0B'],
    ['url(javascript:x)', undefined, '#9CA3AF'],
    [null, 'epica', '#A855F7'],
  ])('server colour %s with rarity %s -> %s', (cor, raridade, out) => expect(safeColor(cor, raridade)).toBe(out));
});

describe('formatCountdown', () => {
  it.each([
    [0, '00:00:00'],
    [59, '00:00:59'],
    [60, '00:01:00'],
    [3599, '00:59:59'],
    [3600, '01:00:00'],
    [3661, '01:01:01'],
    [86399, '23:59:59'],
    [360000, '100:00:00'],
    [-3, '00:00:00'],
    [NaN, '00:00:00'],
  ])('%s s -> %s', (s, text) => expect(formatCountdown(s)).toBe(text));

  it('counts whole seconds left to a deadline, never below zero', () => {
    expect([secondsUntil(10_000, 0), secondsUntil(10_000, 9_001), secondsUntil(10_000, 10_000), secondsUntil(10_000, 99_000)]).toEqual([10, 1, 0, 0]);
  });
});

describe('status to state', () => {
  it.each([
    [{ featureDesativada: true, ativo: true, podeResgatar: true }, 'inativo'],
    [{ featureDesativada: false, ativo: false, podeResgatar: true }, 'inativo'],
    [{ featureDesativada: false, ativo: true, podeResgatar: true }, 'pronto'],
    [{ featureDesativada: false, ativo: true, podeResgatar: false }, 'ja_resgatado'],
  ])('%o -> %s', (s, state) => expect(stateFromStatus(s)).toBe(state));
});

describe('catalogue', () => {
  const item = (nome: string, raridade: string | undefined, categoria = 'pve'): ChestReward => ({ nome, nomeEn: nome + ' en', raridade, categoria });

  it('sorts highest rarity first, keeps the server order within a rarity and filters by category', () => {
    const list = [item('a', 'comum'), item('b', 'mitica', 'pvp'), item('c', 'rara'), item('d', 'estranha'), item('e', 'mitica'), item('f', 'rara', 'pvp')];
    expect(catalogueFor(list, 'todas').map((r) => r.nome)).toEqual(['b', 'e', 'c', 'f', 'a', 'd']);
    expect(catalogueFor(list, 'pvp').map((r) => r.nome)).toEqual(['b', 'f']);
    expect(catalogueFor(list, 'cosmetico')).toEqual([]);
    expect(catalogueFor(null, 'todas')).toEqual([]);
  });

  it('pages by twelve, at least one page, the index held to the last page', () => {
    const thirteen = Array.from({ length: 13 }, (_, i) => i);
    expect([pageCount(0, 12), pageCount(12, 12), pageCount(13, 12)]).toEqual([1, 1, 2]);
    expect(pageOf(thirteen, 12, 1)).toEqual([12]);
    expect(pageOf(thirteen, 12, 5)).toEqual([12]);
    expect(pageOf([], 12, 0)).toEqual([]);
  });

  it('names rewards in Portuguese for pt and in English for every other language', () => {
    const r: ChestReward = { nome: 'Manto', nomeEn: 'Cloak', descricao: 'Quente', descricaoEn: 'Warm' };
    expect(['pt', 'en', 'de', 'ru', 'es'].map((l) => rewardName(r, l))).toEqual(['Manto', 'Cloak', 'Cloak', 'Cloak', 'Cloak']);
    expect(rewardDescription(r, 'de')).toBe('Warm');
    expect(rewardName({ nome: 'Só pt' }, 'en')).toBe('Só pt');
  });
});
