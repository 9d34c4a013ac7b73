import { fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { deferred, flush } from '../../test/bridge';
import type { VotingStatus } from './api';
import { bodiesTo, callsTo, renderLoggedIn } from './testing';
import { VotingTab } from './VotingTab';

// Rendering is slow on a loaded machine; these tests wait on no real time.
vi.setConfig({ testTimeout: 30_000 });

beforeEach(() => setLocale('en'));

const STATUS: VotingStatus = {
  saldoDp: 1250,
  dpPorVoto: 15,
  intervaloHoras: 12,
  sites: [
    { site: 'auto', nome: 'Auto Site', verificado: true, podeVotar: true, segundosRestantes: 0, urlVoto: 'https://vote.example/auto' },
    { site: 'manual', nome: 'Manual Site', verificado: false, podeVotar: true, segundosRestantes: 0, urlVoto: 'https://vote.example/manual' },
    { site: 'wait', nome: 'Waiting Site', verificado: false, podeVotar: false, segundosRestantes: 3599, urlVoto: 'https://vote.example/wait' },
    { site: 'evil', nome: 'Evil Site', verificado: false, podeVotar: true, segundosRestantes: 0, urlVoto: 'javascript:alert(1)' },
  ],
};

const card = (site: string) => document.querySelector(`[data-testid="vote-site"][data-site="${site}"]`) as HTMLElement;
const inCard = (site: string, testid: string) => card(site).querySelector(`[data-testid="${testid}"]`) as HTMLElement | null;
const opened = (fake: { calls: { command: string; args: Record<string, unknown> }[] }) =>
  fake.calls.filter((c) => c.command === 'opener.openUrl').map((c) => c.args.url);

describe('VotingTab loading', () => {
  it.each([
    ['success', { data: STATUS }, '[data-testid="vote-balance"]', '1.250'],
    ['no sites', { data: { ...STATUS, sites: [] } }, '[data-testid="vote-notice"]', 'Vote on each site every 12 hours and earn 15 DP per vote.'],
    ['refusal with a reason', { status: 403, data: { erro: 'Conta suspensa para votação.' } }, '[data-testid="vote-error"]', 'Conta suspensa para votação.'],
    ['refusal without a reason', { status: 500, data: {} }, '[data-testid="vote-error"]', 'Erro desconhecido na requisição.'],
    ['bridge failure', { fail: 'Erro de rede' }, '[data-testid="vote-error"]', 'Error fetching voting status.'],
  ])('%s', async (_n, route, selector, text) => {
    const gate = deferred<typeof route>();
    await renderLoggedIn(() => <VotingTab />, { 'GET /api/votacao/status': () => gate.promise });
    expect(screen.getByText('Loading...')).toBeInTheDocument();
    gate.resolve(route);
    await waitFor(() => expect(document.querySelector(selector)).toHaveTextContent(text));
  });

  it('shows the wait of each site from the last load and fades sites that cannot be voted', async () => {
    await renderLoggedIn(() => <VotingTab />, { 'GET /api/votacao/status': { data: STATUS } });
    await screen.findByText('Waiting Site');
    expect(inCard('wait', 'vote-chip')).toHaveTextContent('Available in 60min');
    expect(inCard('manual', 'vote-chip')).toHaveTextContent('Available');
    expect(card('wait')).toHaveClass('opacity-80');
    expect(card('auto')).not.toHaveClass('opacity-80');
  });

  it('keeps the content while checking votes, with the button disabled', async () => {
    let gate = deferred<{ data: VotingStatus }>();
    const { fake } = await renderLoggedIn(() => <VotingTab />, { 'GET /api/votacao/status': () => gate.promise });
    gate.resolve({ data: STATUS });
    const refresh = await screen.findByTestId('vote-refresh');
    gate = deferred();
    fireEvent.click(refresh);
    fireEvent.click(refresh);
    expect(refresh).toBeDisabled();
    expect(screen.getByText('Auto Site')).toBeInTheDocument();
    gate.resolve({ data: { ...STATUS, saldoDp: 1300 } });
    await waitFor(() => expect(screen.getByTestId('vote-balance')).toHaveTextContent('1.300'));
    expect(refresh).not.toBeDisabled();
    expect(callsTo(fake, 'GET /api/votacao/status')).toBe(2);
  });
});

describe('VotingTab votes and claims', () => {
  it('opens the vote page through the opener; only a manual site then offers its claim', async () => {
    const { fake } = await renderLoggedIn(() => <VotingTab />, { 'GET /api/votacao/status': { data: STATUS } });
    await screen.findByText('Auto Site');
    expect(screen.queryAllByTestId('vote-claim')).toHaveLength(0);
    fireEvent.click(inCard('auto', 'vote-link')!);
    fireEvent.click(inCard('manual', 'vote-link')!);
    fireEvent.click(inCard('wait', 'vote-link')!);
    fireEvent.click(inCard('evil', 'vote-link')!);
    expect(opened(fake)).toEqual(['https://vote.example/auto', 'https://vote.example/manual', 'https://vote.example/wait']);
    expect(inCard('auto', 'vote-claim')).toBeNull();
    expect(inCard('manual', 'vote-claim')).toHaveTextContent('Claim +15 DP');
    expect(inCard('wait', 'vote-claim')).toBeDisabled();
  });

  it.each([
    ['server message', { data: { mensagem: 'Voto registrado! +15 DP' } }, 'Voto registrado! +15 DP', 'true', 2],
    ['no message', { data: null }, 'Reward sent successfully!', 'true', 2],
    ['refused by the server', { status: 429, data: { erro: 'Aguarde o intervalo.' } }, 'Aguarde o intervalo.', 'false', 1],
    ['bridge failure', { fail: 'Erro de rede' }, 'Error claiming reward.', 'false', 1],
  ])('claim: %s', async (_n, route, text, ok, loads) => {
    const answer = deferred<typeof route>();
    const { fake } = await renderLoggedIn(() => <VotingTab />, {
      'GET /api/votacao/status': { data: STATUS },
      'POST /api/votacao/resgatar': () => answer.promise,
    });
    await screen.findByText('Manual Site');
    fireEvent.click(inCard('manual', 'vote-link')!);
    const claim = inCard('manual', 'vote-claim')!;
    fireEvent.click(claim);
    fireEvent.click(claim);
    expect(claim).toBeDisabled();
    expect(bodiesTo(fake, 'POST', '/api/votacao/resgatar')).toEqual([{ site: 'manual' }]);
    answer.resolve(route);
    await waitFor(() => expect(screen.getByTestId('vote-message')).toHaveTextContent(text));
    expect(screen.getByTestId('vote-message')).toHaveAttribute('data-sucesso', ok);
    await flush(10);
    expect(callsTo(fake, 'GET /api/votacao/status')).toBe(loads);
  });
});
