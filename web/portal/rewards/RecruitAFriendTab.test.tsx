import { fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { deferred, flush } from '../../test/bridge';
import type { RafStatus } from './api';
import { itemDatabaseUrl } from './format';
import { RecruitAFriendTab } from './RecruitAFriendTab';
import { bodiesTo, callsTo, renderLoggedIn } from './testing';

// Rendering is slow on a loaded machine; these tests wait on no real time.
vi.setConfig({ testTimeout: 30_000 });

beforeEach(() => setLocale('en'));

const STATUS: RafStatus = {
  quantidadeAmigos: 2,
  diasJogadosTotal: 13.75,
  amigos: [
    { nomeUsuario: 'sylvanas', diasJogados: 10.25 },
    { nomeUsuario: 'baine', diasJogados: 3.5 },
  ],
  recompensas: [
    { id: 'r1', tipo: 'gold', quantidadeGold: 500, descricao: 'Gold in the mail', quantidadeAmigos: 1, diasJogadosPorAmigo: 10, resgatada: true, disponivel: false },
    { id: 'r2', tipo: 'item', itemId: 87771, nome: 'Cloud Serpent', quantidadeAmigos: 2, diasJogadosPorAmigo: 3, resgatada: false, disponivel: true },
    { id: 'r3', tipo: 'gold', quantidadeAmigos: 3, diasJogadosPorAmigo: 7, resgatada: false, disponivel: false },
  ],
};

const rewardCard = (id: string) => document.querySelector(`[data-testid="raf-reward"][data-id="${id}"]`) as HTMLElement;

describe('RecruitAFriendTab loading', () => {
  it.each([
    ['success', { data: STATUS }, '[data-testid="raf-friends"]', '2'],
    ['no friends, no rewards', { data: { quantidadeAmigos: 0, diasJogadosTotal: 0, amigos: [], recompensas: [] } }, '[data-testid="raf-days"]', '0.0'],
    ['null answer', { data: null }, '[data-testid="raf-empty"]', 'No recruitment data found.'],
    ['error answer', { status: 500, data: { erro: 'boom' } }, '[data-testid="raf-error"]', 'Error fetching recruitment status.'],
    ['bridge failure', { fail: 'Erro de rede' }, '[data-testid="raf-error"]', 'Error fetching recruitment status.'],
  ])('%s', async (_n, route, selector, text) => {
    const gate = deferred<typeof route>();
    await renderLoggedIn(() => <RecruitAFriendTab />, { 'GET /api/raf/status': () => gate.promise });
    expect(screen.getByText('Loading...')).toBeInTheDocument();
    gate.resolve(route);
    await waitFor(() => expect(document.querySelector(selector)).toHaveTextContent(text));
    expect(screen.queryByText('Loading...')).toBeNull();
  });

  it('retries after a failure', async () => {
    let n = 0;
    await renderLoggedIn(() => <RecruitAFriendTab />, {
      'GET /api/raf/status': () => (++n === 1 ? { status: 503, data: {} } : { data: STATUS }),
    });
    fireEvent.click(await screen.findByRole('button', { name: 'Try again' }));
    await screen.findByText('sylvanas');
    expect(n).toBe(2);
  });
});

describe('RecruitAFriendTab content', () => {
  it('shows friends against the first reward\'s threshold and each reward\'s own counts', async () => {
    await renderLoggedIn(() => <RecruitAFriendTab />, { 'GET /api/raf/status': { data: STATUS } });
    const rows = await screen.findAllByTestId('raf-friend');
    expect(rows.map((r) => r.querySelector('[data-testid="raf-friend-days"]')!.textContent)).toEqual(['10.3 / 10 days', '3.5 / 10 days']);
    expect(rows.map((r) => r.querySelector('[data-testid="raf-friend-chip"]')!.textContent)).toEqual(['Qualified', 'In progress']);
    expect(rows.map((r) => (r.querySelector('[data-testid="raf-friend-bar"]') as HTMLElement).style.width)).toEqual(['100%', '35%']);
    expect(screen.getByTestId('raf-days')).toHaveTextContent('13.8');

    const need = (id: string) => rewardCard(id).querySelector('[data-testid="raf-need"]')!;
    const qualified = (id: string) => rewardCard(id).querySelector('[data-testid="raf-qualified"]')!;
    expect([need('r1').textContent, need('r3').textContent]).toEqual(['2/1', '2/3']);
    expect(need('r3')).toHaveClass('text-red-300');
    expect(qualified('r1').textContent).toBe('1/1 qualified');
    expect(qualified('r2').textContent).toBe('2/2 qualified');
    expect(qualified('r3')).toHaveClass('text-red-300');

    expect(rewardCard('r1').querySelector('[data-testid="raf-reward-title"]')).toHaveTextContent('+500 gold');
    expect(rewardCard('r3').querySelector('[data-testid="raf-reward-title"]')!.textContent).toBe('+ gold');
    expect(rewardCard('r1')).toHaveTextContent('Claimed');
    expect(rewardCard('r3')).toHaveClass('opacity-70');
    expect(rewardCard('r3').querySelector('[data-testid="raf-claim"]')).toBeNull();
  });

  it('uses threshold 7 when there are no rewards', async () => {
    await renderLoggedIn(() => <RecruitAFriendTab />, { 'GET /api/raf/status': { data: { ...STATUS, recompensas: [] } } });
    const rows = await screen.findAllByTestId('raf-friend');
    expect(rows[0].querySelector('[data-testid="raf-friend-days"]')!.textContent).toBe('10.3 / 7 days');
  });

  it('opens a card\'s item page through the opener', async () => {
    const { fake } = await renderLoggedIn(() => <RecruitAFriendTab />, { 'GET /api/raf/status': { data: STATUS } });
    await screen.findByText('sylvanas');
    fireEvent.click(rewardCard('r2'));
    fireEvent.click(rewardCard('r1'));
    expect(fake.calls.filter((c) => c.command === 'opener.openUrl').map((c) => c.args.url)).toEqual([
      `${itemDatabaseUrl}/item=87771`,
      `${itemDatabaseUrl}/currency=1`,
    ]);
  });
});

describe('RecruitAFriendTab claims', () => {
  it.each([
    ['server message', { data: { mensagem: 'Enviado ao correio!' } }, 'Enviado ao correio!', 'true', 2],
    ['no message', { data: {} }, 'Reward sent successfully!', 'true', 2],
    ['refused', { status: 400, data: { erro: 'Requisitos não cumpridos' } }, 'Error claiming reward.', 'false', 1],
  ])('%s', async (_n, route, text, ok, loads) => {
    const answer = deferred<typeof route>();
    const { fake } = await renderLoggedIn(() => <RecruitAFriendTab />, {
      'GET /api/raf/status': { data: STATUS },
      'POST /api/raf/resgatar': () => answer.promise,
    });
    await screen.findByText('sylvanas');
    const button = rewardCard('r2').querySelector('[data-testid="raf-claim"]') as HTMLButtonElement;
    fireEvent.click(button);
    fireEvent.click(button);
    expect(button).toBeDisabled();
    expect(bodiesTo(fake, 'POST', '/api/raf/resgatar')).toEqual([{ recompensaId: 'r2' }]);
    expect(fake.calls.filter((c) => c.command === 'opener.openUrl')).toEqual([]);
    answer.resolve(route);
    await waitFor(() => expect(screen.getByTestId('raf-message')).toHaveTextContent(text));
    expect(screen.getByTestId('raf-message')).toHaveAttribute('data-sucesso', ok);
    await flush(10);
    expect(callsTo(fake, 'GET /api/raf/status')).toBe(loads);
    if (ok === 'false') expect(screen.getByText('sylvanas')).toBeInTheDocument();
  });
});
