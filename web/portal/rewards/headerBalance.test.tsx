// The header's balance follows what the rewards tabs do: after a claim, a
// vote or a paid opening, and whenever a tab's figure differs from it, the
// account widget asks the web API again. The header writes the plain number,
// the tabs the Brazilian digit grouping.
import { fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { UserWidget } from '../../shell/UserWidget';
import type { DailyChestStatus, RafStatus, VotingStatus } from './api';
import { DailyChestTab } from './DailyChestTab';
import { RecruitAFriendTab } from './RecruitAFriendTab';
import { callsTo, renderLoggedIn } from './testing';
import { VotingTab } from './VotingTab';

vi.setConfig({ testTimeout: 30_000 });
beforeEach(() => setLocale('en'));

/** A small account on the web API side: the balance moves with votes and paid openings. */
function account() {
  const a = { saldo: 1250, creditOnNextStatus: 0 };
  const voting = (): VotingStatus => ({
    saldoDp: a.saldo,
    dpPorVoto: 15,
    intervaloHoras: 12,
    sites: [
      { site: 'auto', nome: 'Auto Site', verificado: true, podeVotar: true, segundosRestantes: 0, urlVoto: 'https://vote.example/auto' },
      { site: 'manual', nome: 'Manual Site', verificado: false, podeVotar: true, segundosRestantes: 0, urlVoto: 'https://vote.example/manual' },
    ],
  });
  const chest = (): DailyChestStatus => ({
    ativo: true,
    featureDesativada: false,
    podeResgatar: false,
    podeRetry: true,
    custoRetryDp: 150,
    saldoDp: a.saldo,
    segundosAteProximoDia: 60,
    recompensasAtivas: [],
    historico: [],
  });
  const raf: RafStatus = {
    quantidadeAmigos: 1,
    diasJogadosTotal: 8,
    amigos: [{ nomeUsuario: 'sylvanas', diasJogados: 8 }],
    recompensas: [{ id: 'r1', tipo: 'item', itemId: 1, nome: 'Serpent', quantidadeAmigos: 1, diasJogadosPorAmigo: 7, resgatada: false, disponivel: true }],
  };
  const routes = {
    'GET /api/dp/saldo': () => ({ data: { saldo: a.saldo } }),
    'GET /api/votacao/status': () => {
      a.saldo += a.creditOnNextStatus; // a verified site confirmed a vote meanwhile
      a.creditOnNextStatus = 0;
      return { data: voting() };
    },
    'POST /api/votacao/resgatar': () => ((a.saldo += 15), { data: { mensagem: 'Voto confirmado!' } }),
    'GET /api/caixa-diaria': () => ({ data: chest() }),
    'POST /api/caixa-diaria': () => ((a.saldo -= 150), { data: { resgateId: 9, raridade: 'rara', recompensa: { nome: 'X', nomeEn: 'X' }, saldoDp: a.saldo } }),
    'GET /api/raf/status': { data: raf },
    'POST /api/raf/resgatar': { data: { mensagem: 'ok' } },
  };
  return { a, routes };
}

const header = () => screen.getByTestId('saldo-dp');

describe('header balance after rewards actions', () => {
  it('a manual vote claim: the header shows the new balance as a plain number, the tab with its grouping', async () => {
    const { routes } = account();
    await renderLoggedIn(() => (
      <>
        <UserWidget />
        <VotingTab />
      </>
    ), routes);
    await waitFor(() => expect(header()).toHaveTextContent(/^1250$/));
    expect(screen.getByTestId('vote-balance')).toHaveTextContent(/^1\.250$/);
    fireEvent.click(document.querySelector('[data-site="manual"] [data-testid="vote-link"]')!);
    fireEvent.click(await screen.findByTestId('vote-claim'));
    await waitFor(() => expect(header()).toHaveTextContent(/^1265$/));
    await waitFor(() => expect(screen.getByTestId('vote-balance')).toHaveTextContent(/^1\.265$/));
  });

  it('a vote the server confirmed by itself: checking votes brings the header along', async () => {
    const { a, routes } = account();
    const { fake } = await renderLoggedIn(() => (
      <>
        <UserWidget />
        <VotingTab />
      </>
    ), routes);
    await waitFor(() => expect(header()).toHaveTextContent(/^1250$/));
    a.creditOnNextStatus = 15;
    fireEvent.click(await screen.findByTestId('vote-refresh'));
    await waitFor(() => expect(header()).toHaveTextContent(/^1265$/));
    expect(callsTo(fake, 'GET /api/dp/saldo')).toBe(2);
  });

  it('a paid chest opening: the header drops by the price', async () => {
    const { routes } = account();
    await renderLoggedIn(() => (
      <>
        <UserWidget />
        <DailyChestTab />
      </>
    ), routes);
    await waitFor(() => expect(header()).toHaveTextContent(/^1250$/));
    expect(screen.getByTestId('chest-balance')).toHaveTextContent(/^1\.250$/);
    fireEvent.click(await screen.findByTestId('chest-paid-open'));
    await waitFor(() => expect(header()).toHaveTextContent(/^1100$/));
  });

  it('a recruit-a-friend claim asks for the balance again; a tab load that agrees asks nothing', async () => {
    const { routes } = account();
    const { fake } = await renderLoggedIn(() => (
      <>
        <UserWidget />
        <RecruitAFriendTab />
      </>
    ), routes);
    await waitFor(() => expect(header()).toHaveTextContent(/^1250$/));
    expect(callsTo(fake, 'GET /api/dp/saldo')).toBe(1);
    fireEvent.click(await screen.findByRole('button', { name: /Claim/ }));
    await waitFor(() => expect(callsTo(fake, 'GET /api/dp/saldo')).toBe(2));
  });
});
