import { fireEvent, render, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { AuthProvider } from '../../shell/auth';
import { deferred, installBridge } from '../../test/bridge';
import { RewardsPage } from './RewardsPage';
import { callsTo, renderLoggedIn, THRALL } from './testing';

// Rendering is slow on a loaded machine; these tests wait on no real time.
vi.setConfig({ testTimeout: 30_000 });

beforeEach(() => setLocale('en'));

const RAF = { data: { quantidadeAmigos: 0, diasJogadosTotal: 0, amigos: [], recompensas: [] } };
const VOTING = { data: { saldoDp: 10, dpPorVoto: 15, intervaloHoras: 12, sites: [] } };
const tabButton = (id: string) => document.querySelector(`[data-tab="${id}"]`) as HTMLElement;

describe('RewardsPage', () => {
  it('shows only the login box to nobody; a login from its dialog shows the tabs on recruit-a-friend', async () => {
    const { fake } = await renderLoggedIn(() => <RewardsPage />, { 'GET /api/raf/status': RAF }, false);
    expect(screen.getByText('You need to be logged in to use this area.')).toBeInTheDocument();
    expect(screen.queryByRole('tablist')).toBeNull();
    expect(fake.apiCalls()).toEqual(['GET /api/auth/me']);

    fireEvent.click(screen.getByTestId('rewards-login').querySelector('button')!);
    fireEvent.input(document.getElementById('identificador')!, { target: { value: 'thrall' } });
    fireEvent.input(document.getElementById('senha')!, { target: { value: 'lok-tar-ogar' } });
    fireEvent.submit(document.getElementById('senha')!.closest('form')!);
    await waitFor(() => expect(tabButton('raf')).toHaveAttribute('aria-selected', 'true'));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(screen.getByTestId('raf-tab')).toBeInTheDocument();
    expect([tabButton('raf'), tabButton('diaria'), tabButton('votacao')].map((b) => b.textContent)).toEqual([
      'Recruit a Friend',
      'Daily Reward',
      'Voting',
    ]);
  });

  it('shows the checking box while the login is being checked', async () => {
    const me = deferred<{ data: unknown }>();
    // Rendered straight away: the page itself gates on the check.
    const fake = installBridge();
    fake.api({ 'GET /api/auth/me': () => me.promise, 'GET /api/raf/status': RAF });
    render(() => (
      <AuthProvider>
        <RewardsPage />
      </AuthProvider>
    ));
    expect(screen.getByText('Loading...')).toBeInTheDocument();
    me.resolve({ data: { usuario: THRALL, isAdmin: false } });
    await waitFor(() => expect(tabButton('raf')).toBeInTheDocument());
  });

  it('makes each tab anew when chosen, so its data loads again', async () => {
    const { fake } = await renderLoggedIn(() => <RewardsPage />, {
      'GET /api/raf/status': RAF,
      'GET /api/votacao/status': VOTING,
      'GET /api/caixa-diaria': { status: 500, data: {} },
    });
    fireEvent.click(tabButton('votacao'));
    await screen.findByTestId('vote-balance');
    fireEvent.click(tabButton('raf'));
    fireEvent.click(tabButton('diaria'));
    await screen.findByText('Error opening the chest.');
    fireEvent.click(tabButton('votacao'));
    await screen.findByTestId('vote-balance');
    expect(tabButton('votacao')).toHaveAttribute('aria-selected', 'true');
    expect(tabButton('raf')).toHaveAttribute('aria-selected', 'false');
    expect(callsTo(fake, 'GET /api/votacao/status')).toBe(2);
    expect(callsTo(fake, 'GET /api/raf/status')).toBe(2);
  });

  it('goes back to the login box on logout', async () => {
    const { auth } = await renderLoggedIn(() => <RewardsPage />, { 'GET /api/raf/status': RAF });
    expect(tabButton('raf')).toBeInTheDocument();
    await auth.sair();
    expect(await screen.findByTestId('rewards-login')).toBeInTheDocument();
    expect(screen.queryByTestId('raf-tab')).toBeNull();
  });
});
