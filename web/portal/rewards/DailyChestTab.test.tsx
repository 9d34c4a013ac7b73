import { fireEvent, screen } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { deferred, flush, type ApiRoute } from '../../test/bridge';
import type { ChestClaim, ChestReward, DailyChestStatus } from './api';
import { DailyChestTab } from './DailyChestTab';
import { bodiesTo, callsTo, renderLoggedIn } from './testing';

// Rendering is slow on a loaded machine; these tests wait on no real time.
vi.setConfig({ testTimeout: 30_000 });

const settle = () => flush(40);
const reward = (n: number, raridade?: string, extra: Partial<ChestReward> = {}): ChestReward => ({
  nome: `Prêmio ${n}`,
  nomeEn: `Prize ${n}`,
  descricao: `Descrição ${n}`,
  descricaoEn: `Description ${n}`,
  raridade,
  categoria: n % 2 ? 'pve' : 'pvp',
  quantidade: 1,
  tipo: 'item',
  ...extra,
});
const claim = (id: number, status: string, dia = '2026-12-10', raridade = 'rara'): ChestClaim => ({ id, dia, raridade, status, recompensa: reward(id, raridade) });

const STATUS: DailyChestStatus = {
  ativo: true,
  featureDesativada: false,
  podeResgatar: true,
  podeRetry: false,
  custoRetryDp: 150,
  saldoDp: 1250,
  segundosAteProximoDia: 3661,
  resgateHoje: null,
  recompensasAtivas: [reward(1, 'comum'), reward(2, 'mitica'), reward(3, 'epica')],
  historico: [claim(901, 'pendente'), claim(902, 'falhou'), claim(903, 'entregue'), claim(904, 'cancelado')],
};
const CLAIMED: DailyChestStatus = { ...STATUS, podeResgatar: false, podeRetry: true, resgateHoje: { raridade: 'epica', recompensa: reward(3, 'epica') } };
const CHARACTERS = {
  personagens: [
    { id: '5001', nome: 'Garrosh', nivel: 90, raca: 'Orc', classe: 'Warrior', online: true },
    { id: 5002, nome: 'Zuljin', nivel: 87, raca: 'Troll', classe: 'Hunter', online: false },
  ],
};

const tab = () => screen.getByTestId('daily-chest');
const state = () => tab().getAttribute('data-state');

async function renderChest(routes: Record<string, ApiRoute | ((r: { method: string; path: string; body: unknown }) => ApiRoute | Promise<ApiRoute>)>) {
  const r = await renderLoggedIn(() => <DailyChestTab />, { 'GET /api/personagens/me': { data: CHARACTERS }, ...routes });
  await settle();
  return r;
}

/** Picks a character in the open chooser and sends. */
async function chooseAndSend(name: string) {
  await settle();
  fireEvent.click(screen.getByText(name).closest('button')!);
  fireEvent.click(screen.getByTestId('send-reward'));
  await settle();
}

beforeEach(() => {
  setLocale('en');
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe('DailyChestTab loading', () => {
  it.each([
    ['switched off', { data: { ...STATUS, featureDesativada: true } }, 'inativo', 'The daily chest is currently disabled.'],
    ['not running', { data: { ...STATUS, ativo: false } }, 'inativo', 'The daily chest is temporarily disabled.'],
    ['free chest ready', { data: STATUS }, 'pronto', 'Free • 1x per day'],
    ['already opened today', { data: CLAIMED }, 'ja_resgatado', 'Next free chest in:'],
    ['error answer', { status: 500, data: { erro: 'x' } }, 'erro', 'Error opening the chest.'],
    ['bridge failure', { fail: 'Erro de rede' }, 'erro', 'Error opening the chest.'],
  ])('%s', async (_n, route, expected, text) => {
    const gate = deferred<ApiRoute>();
    await renderChest({ 'GET /api/caixa-diaria': () => gate.promise });
    expect(state()).toBe('carregando');
    gate.resolve(route as ApiRoute);
    await settle();
    expect(state()).toBe(expected);
    expect(screen.getByTestId('chest-panel')).toHaveTextContent(text);
    // The catalogue and history show with a status outside loading and error.
    expect(screen.queryByTestId('chest-catalogue') !== null).toBe(expected !== 'erro');
  });

  it('loads again from the error state', async () => {
    let n = 0;
    const { fake } = await renderChest({ 'GET /api/caixa-diaria': () => (++n === 1 ? { status: 503, data: {} } : { data: STATUS }) });
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await settle();
    expect(state()).toBe('pronto');
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(2);
  });

  it('shows today\'s reward or the gift badge when already opened', async () => {
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...CLAIMED, resgateHoje: null } } });
    expect(screen.getByText('🎁')).toBeInTheDocument();
    expect(screen.queryByTestId('reward-result')).toBeNull();
  });
});

describe('DailyChestTab countdown', () => {
  it('ticks from the status, follows the wall clock after a long pause and stops at zero without a reload', async () => {
    const { fake, unmount } = await renderChest({ 'GET /api/caixa-diaria': { data: CLAIMED } });
    const shown = () => screen.getByTestId('chest-countdown').textContent;
    expect(shown()).toBe('01:01:01');
    await vi.advanceTimersByTimeAsync(1000);
    expect(shown()).toBe('01:01:00');
    // The window was hidden for ten minutes and no tick ran meanwhile.
    vi.setSystemTime(Date.now() + 600_000);
    await vi.advanceTimersByTimeAsync(1000);
    expect(shown()).toBe('00:50:59');
    await vi.advanceTimersByTimeAsync(3600_000);
    expect(shown()).toBe('00:00:00');
    expect(vi.getTimerCount()).toBe(0);
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(1);
    unmount();
  });

  it('leaves no timer behind when the tab is left', async () => {
    const { unmount } = await renderChest({ 'GET /api/caixa-diaria': { data: { ...CLAIMED, recompensasAtivas: Array.from({ length: 30 }, (_, i) => reward(i)) } } });
    expect(vi.getTimerCount()).toBeGreaterThan(0);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('DailyChestTab opening', () => {
  it('opens once on a double click, reveals after 1,400 ms, delivers to the chosen character', async () => {
    const open = deferred<ApiRoute>();
    let loads = 0;
    const { fake } = await renderChest({
      'GET /api/caixa-diaria': () => (++loads === 1 ? { data: STATUS } : { data: CLAIMED }),
      'POST /api/caixa-diaria': () => open.promise,
      'POST /api/caixa-diaria/entregar': { data: { ok: true } },
    });
    fireEvent.click(screen.getByTestId('chest-open'));
    fireEvent.click(screen.getByTestId('chest-button'));
    expect(state()).toBe('ativando');
    expect(screen.getByTestId('chest-button')).toBeDisabled();
    open.resolve({ data: { resgateId: 77, raridade: 'mitica', cor: '#EF4444', recompensa: reward(2, 'mitica'), saldoDp: 1250 } });
    await settle();
    expect(callsTo(fake, 'POST /api/caixa-diaria')).toBe(1);
    expect(bodiesTo(fake, 'POST', '/api/caixa-diaria')).toEqual([{}]);
    await vi.advanceTimersByTimeAsync(1399);
    expect(state()).toBe('ativando');
    await vi.advanceTimersByTimeAsync(1);
    expect(state()).toBe('revelando');
    expect(screen.getByTestId('result-name')).toHaveTextContent('Prize 2');
    expect(screen.getByTestId('result-glow')).toBeInTheDocument();

    // The chooser: back returns to the reveal; then a character is chosen and sent.
    fireEvent.click(screen.getByTestId('chest-claim'));
    await settle();
    expect(screen.getByRole('dialog', { name: 'Choose a character' })).toHaveTextContent('Level 90 · Orc Warrior · Online');
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(state()).toBe('revelando');
    fireEvent.click(screen.getByTestId('chest-claim'));
    await settle();
    expect(screen.getByTestId('send-reward')).toBeDisabled();
    fireEvent.click(screen.getByText('Garrosh').closest('button')!);
    expect(screen.getByText('Garrosh').closest('button')).toHaveAttribute('aria-pressed', 'true');
    fireEvent.click(screen.getByTestId('send-reward'));
    fireEvent.click(screen.getByTestId('send-reward'));
    await settle();
    expect(bodiesTo(fake, 'POST', '/api/caixa-diaria/entregar')).toEqual([{ resgateId: 77, guidPersonagem: 5001 }]);
    expect(state()).toBe('entregue');

    fireEvent.click(screen.getByRole('button', { name: 'Done' }));
    await settle();
    expect(state()).toBe('ja_resgatado');
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(2);
  });

  it.each([
    ['the server\'s reason', { status: 402, data: { erro: 'Saldo de DP insuficiente.' } }, 'Saldo de DP insuficiente.'],
    ['a failed request', { fail: 'Erro de rede' }, 'Error opening the chest.'],
  ])('a failed paid opening reloads and shows %s', async (_n, route, text) => {
    const { fake } = await renderChest({ 'GET /api/caixa-diaria': { data: CLAIMED }, 'POST /api/caixa-diaria': route as ApiRoute });
    expect(screen.getByTestId('chest-balance')).toHaveTextContent('1.250');
    fireEvent.click(screen.getByTestId('chest-paid-open'));
    await settle();
    expect(state()).toBe('ja_resgatado');
    expect(screen.getByTestId('chest-error')).toHaveTextContent(text);
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(2);
    expect(callsTo(fake, 'POST /api/caixa-diaria')).toBe(1);
  });

  it('offers no paid opening without podeRetry', async () => {
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...CLAIMED, podeRetry: false } } });
    expect(screen.queryByTestId('chest-paid-open')).toBeNull();
  });

  it('offers no send button for an opening without a claim id', async () => {
    const { fake } = await renderChest({
      'GET /api/caixa-diaria': { data: STATUS },
      'POST /api/caixa-diaria': { data: { raridade: 'rara', cor: '#3B82F6', recompensa: reward(5, 'rara') } },
      'POST /api/caixa-diaria/entregar': { data: {} },
    });
    fireEvent.click(screen.getByTestId('chest-open'));
    await settle();
    await vi.advanceTimersByTimeAsync(1400);
    fireEvent.click(screen.getByTestId('chest-claim'));
    await settle();
    fireEvent.click(screen.getByText('Zuljin').closest('button')!);
    // A character is chosen, but there is no claim to send: the button says so by being disabled.
    expect(screen.getByTestId('send-reward')).toBeDisabled();
    fireEvent.click(screen.getByTestId('send-reward'));
    await settle();
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(callsTo(fake, 'POST /api/caixa-diaria/entregar')).toBe(0);
  });
});

describe('DailyChestTab history', () => {
  it('offers claim for pending and retry for failed claims; a delivery reloads the status', async () => {
    const { fake } = await renderChest({ 'GET /api/caixa-diaria': { data: CLAIMED }, 'POST /api/caixa-diaria/entregar': { data: {} } });
    const rows = screen.getAllByTestId('loot-row');
    expect(rows.map((r) => r.getAttribute('data-status'))).toEqual(['pendente', 'falhou', 'entregue', 'cancelado']);
    expect(rows[0]).toHaveTextContent('Claim');
    expect(rows[2]).toHaveTextContent('Delivered');
    expect(rows[3]).toHaveTextContent('Cancelled');
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    await chooseAndSend('Garrosh');
    expect(bodiesTo(fake, 'POST', '/api/caixa-diaria/entregar')).toEqual([{ resgateId: 902, guidPersonagem: 5001 }]);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(2);
  });

  it('a failed delivery shows its error above the chooser, which keeps the choice', async () => {
    await renderChest({ 'GET /api/caixa-diaria': { data: CLAIMED }, 'POST /api/caixa-diaria/entregar': { status: 500, data: { erro: 'x' } } });
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    await chooseAndSend('Garrosh');
    expect(screen.getByRole('alert')).toHaveTextContent('Error claiming reward.');
    expect(screen.getByTestId('send-reward')).not.toBeDisabled();
    // Closing from the history leaves the claimed panel and its countdown.
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(state()).toBe('ja_resgatado');
    expect(screen.getByTestId('chest-countdown')).toBeInTheDocument();
  });

  it.each([
    ['failure', { status: 500, data: {} }, 'Error fetching characters.'],
    ['no characters', { data: { personagens: [] } }, 'You have no eligible characters on this account.'],
    ['no list in the answer', { data: {} }, 'You have no eligible characters on this account.'],
  ])('character list: %s', async (_n, route, text) => {
    await renderChest({ 'GET /api/caixa-diaria': { data: CLAIMED }, 'GET /api/personagens/me': route as ApiRoute });
    fireEvent.click(screen.getAllByRole('button', { name: 'Claim' })[0]);
    await settle();
    expect(screen.getByRole('dialog')).toHaveTextContent(text);
    expect(screen.getByTestId('send-reward')).toBeDisabled();
  });

  it('pages four claims at a time', async () => {
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...CLAIMED, historico: Array.from({ length: 6 }, (_, i) => claim(i, 'entregue')) } } });
    const history = screen.getByTestId('loot-history');
    expect(history.querySelectorAll('[data-testid="loot-row"]')).toHaveLength(4);
    fireEvent.click(history.querySelectorAll('[data-testid="pager-dot"]')[1]);
    expect(history.querySelectorAll('[data-testid="loot-row"]')).toHaveLength(2);
  });
});

describe('DailyChestTab catalogue', () => {
  const tiles = () => screen.getByTestId('catalogue-tiles');
  const page = () => tiles().querySelector('[data-page]')?.getAttribute('data-page');

  it('twelve rewards make one page with no arrows, dots or turning', async () => {
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...STATUS, recompensasAtivas: Array.from({ length: 12 }, (_, i) => reward(i)), historico: [] } } });
    expect(screen.getAllByTestId('reward-tile')).toHaveLength(12);
    expect(screen.queryByRole('button', { name: 'Next page' })).toBeNull();
    expect(screen.queryAllByTestId('pager-dot')).toHaveLength(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('thirteen make two pages that turn every 6 s, pause under the pointer and reset with a category', async () => {
    const list = Array.from({ length: 13 }, (_, i) => reward(i, i === 12 ? 'mitica' : 'comum'));
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...STATUS, recompensasAtivas: list, historico: [] } } });
    // Highest rarity first.
    expect(screen.getAllByTestId('reward-tile')[0]).toHaveAttribute('data-rarity', 'mitica');
    expect(page()).toBe('0');
    await vi.advanceTimersByTimeAsync(6000);
    expect(page()).toBe('1');
    expect(screen.getAllByTestId('reward-tile')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(6000);
    expect(page()).toBe('0');
    fireEvent.mouseEnter(tiles());
    await vi.advanceTimersByTimeAsync(20000);
    expect(page()).toBe('0');
    fireEvent.mouseLeave(tiles());
    fireEvent.click(screen.getByRole('button', { name: 'Previous page' }));
    expect(page()).toBe('1');
    fireEvent.click(screen.getByRole('button', { name: 'PvE' }));
    expect(screen.getByRole('button', { name: 'PvE' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByTestId('catalogue-count')).toHaveTextContent('6 items');
    expect(page()).toBe('0');
    fireEvent.click(screen.getByRole('button', { name: 'Transmog & Cosmetics' }));
    expect(screen.getByTestId('chest-catalogue')).toHaveTextContent('No rewards in this category.');
  });
});

describe('DailyChestTab safe display', () => {
  it('uses only plain hex colours from the server and renders names as text', async () => {
    const hostile = reward(9, 'lendaria', { nomeEn: '<img src=x onerror="window.__pwned=1">', descricaoEn: '<b>bold</b>' });
    await renderChest({
      'GET /api/caixa-diaria': { data: STATUS },
      'POST /api/caixa-diaria': { data: { resgateId: 1, raridade: 'lendaria', cor: 'red;background:url(https://evil.example/x)', recompensa: hostile } },
    });
    fireEvent.click(screen.getByTestId('chest-open'));
    await settle();
    await vi.advanceTimersByTimeAsync(1400);
    expect(screen.getByTestId('result-name').textContent).toBe('<img src=x onerror="window.__pwned=1">');
    expect(screen.getByText('<b>bold</b>')).toBeInTheDocument();
    expect(document.querySelector('img[src="x"]')).toBeNull();
    expect(screen.getByTestId('result-glow').style.background).toBe('rgb(245, 158, 11)');
    expect(screen.getByTestId('result-name').style.textShadow).toMatch(/#F59E0B|rgb\(245, 158, 11\)/i);
    expect(document.body.innerHTML).not.toContain('evil.example');
  });

  it('in German shows English names and en-US dates', async () => {
    setLocale('de');
    await renderChest({ 'GET /api/caixa-diaria': { data: { ...CLAIMED, historico: [claim(1, 'entregue', '2026-12-14')] } } });
    const row = screen.getByTestId('loot-row');
    expect(row).toHaveTextContent('Prize 1');
    expect(row.querySelector('[data-testid="loot-day"]')).toHaveTextContent('12/14/2026');
    setLocale('pt');
  });
});

describe('DailyChestTab and the login', () => {
  it('ignores an opening answer that arrives after a logout', async () => {
    const open = deferred<ApiRoute>();
    const { auth, fake } = await renderChest({ 'GET /api/caixa-diaria': { data: STATUS }, 'POST /api/caixa-diaria': () => open.promise });
    fireEvent.click(screen.getByTestId('chest-open'));
    await auth.sair();
    open.resolve({ data: { resgateId: 5, raridade: 'mitica', cor: '#EF4444', recompensa: reward(2, 'mitica') } });
    await settle();
    await vi.advanceTimersByTimeAsync(5000);
    expect(state()).toBe('ativando');
    expect(screen.queryByTestId('reward-result')).toBeNull();
    expect(callsTo(fake, 'GET /api/caixa-diaria')).toBe(1);
  });
});
