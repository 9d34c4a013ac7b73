import { describe, expect, it } from 'vitest';
import type { RafReward } from './api';
import {
  formatDp,
  formatVoteWait,
  friendProgress,
  isWebAddress,
  itemDatabaseUrl,
  oneDecimal,
  qualifiedCount,
  rafRewardBody,
  rafRewardLink,
  rafRewardSubtitle,
  rafRewardTitle,
  rafThreshold,
  voteNotice,
} from './format';

const reward = (over: Partial<RafReward>): RafReward => ({
  id: 1,
  tipo: 'item',
  quantidadeAmigos: 1,
  resgatada: false,
  disponivel: false,
  ...over,
});

describe('formatVoteWait', () => {
  it.each([
    [0, '0min'],
    [1, '1min'],
    [59, '1min'],
    [60, '1min'],
    [61, '2min'],
    [3599, '60min'],
    [3600, '1h 0min'],
    [3601, '1h 1min'],
    [43200, '12h 0min'],
    [-5, '0min'],
  ])('%i s -> %s', (s, text) => expect(formatVoteWait(s)).toBe(text));
});

describe('recruit-a-friend rules', () => {
  it('takes the first reward\'s days as the one threshold, 7 without one', () => {
    expect(rafThreshold({ recompensas: [] })).toBe(7);
    expect(rafThreshold({ recompensas: [reward({ diasJogadosPorAmigo: null })] })).toBe(7);
    expect(rafThreshold({ recompensas: [reward({ diasJogadosPorAmigo: 10 }), reward({ diasJogadosPorAmigo: 3 })] })).toBe(10);
  });

  it.each([
    [10.25, 7, true, 100],
    [7, 7, true, 100],
    [3.5, 7, false, 50],
    [0, 7, false, 0],
    [0, 0, true, 100],
  ])('%f days against %i: qualified %s, bar %i%%', (dias, threshold, q, pct) => {
    expect(friendProgress(dias, threshold)).toEqual({ qualificado: q, percent: pct });
  });

  it('writes one decimal with a point, rounding half up', () => {
    expect([oneDecimal(10.25), oneDecimal(7), oneDecimal(20.75), oneDecimal(undefined)]).toEqual(['10.3', '7.0', '20.8', '0.0']);
  });

  it('counts friends against each reward\'s own days', () => {
    const s = { amigos: [{ nomeUsuario: 'a', diasJogados: 14 }, { nomeUsuario: 'b', diasJogados: 7 }] };
    expect([qualifiedCount(s, 7), qualifiedCount(s, 14), qualifiedCount(s, 15)]).toEqual([2, 1, 0]);
  });

  it.each([
    ['item with id', reward({ tipo: 'item', itemId: 87771, nome: 'Serpente' }), 'Item #87771', 'Item #87771', 'Serpente', `${itemDatabaseUrl}/item=87771`],
    ['gold', reward({ tipo: 'gold', quantidadeGold: 500, descricao: 'Ouro' }), '+500 gold', 'Gold Reward', 'Ouro', `${itemDatabaseUrl}/currency=1`],
    ['gold without amount', reward({ tipo: 'gold' }), '+ gold', 'Gold Reward', '', `${itemDatabaseUrl}/currency=1`],
    ['item without id', reward({ tipo: 'item', nome: 'Caixa' }), 'Caixa', 'Gold Reward', 'Caixa', `${itemDatabaseUrl}/currency=1`],
    ['other, English name only', reward({ tipo: 'titulo', nomeEn: 'Title', descricao: 'D' }), 'Title', 'Gold Reward', 'D', `${itemDatabaseUrl}/currency=1`],
    ['item id with a path in it', reward({ tipo: 'item', itemId: '1/../x' as unknown as number }), 'Item #1/../x', 'Item #1/../x', '', `${itemDatabaseUrl}/item=1%2F..%2Fx`],
  ])('card of %s', (_n, r, title, subtitle, body, link) => {
    expect([rafRewardTitle(r), rafRewardSubtitle(r, 'Gold Reward'), rafRewardBody(r), rafRewardLink(r)]).toEqual([title, subtitle, body, link]);
  });
});

describe('voting texts', () => {
  it('fills the notice and keeps "$" sequences literal', () => {
    expect(voteNotice('Vote every {h} hours, earn +{dp} DP; {h} stays', 12, 15)).toBe('Vote every 12 hours, earn +15 DP; {h} stays');
  });

  it('groups the balance the Brazilian way in every language', () => {
    expect([formatDp(1250), formatDp(98000), formatDp(1234567), formatDp(undefined)]).toEqual(['1.250', '98.000', '1.234.567', '0']);
  });

  it.each([
    ['https://vote.example/a', true],
    ['http://vote.example/a', true],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['mailto:x@y', false],
    ['/relative', false],
    [null, false],
  ])('%s is a web address: %s', (url, ok) => expect(isWebAddress(url)).toBe(ok));
});
