import { fireEvent, render, screen, waitFor, within } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { resetNewsState } from '../../shell/news';
import { deferred, flush, installBridge, type FakeBridge } from '../../test/bridge';
import { discordInviteUrl } from '../support/api';
import { CommunityPage, youtubeChannelUrl } from './CommunityPage';
import { resetRankingsState } from './rankings';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
  resetNewsState();
  resetRankingsState();
  setLocale('en');
});

const RANKINGS = {
  playtime: [
    { nome: 'Taranzhu', raca: 24, classe: 10, nivel: 90, valor: 90_061 },
    { nome: 'Estranho', raca: 99, classe: 42, nivel: 12, valor: 59 },
  ],
  kills: [{ nome: 'Garona', raca: 2, classe: 4, nivel: 90, valor: 1234 }],
  guildas: [{ nome: 'Shado-Pan', membros: 168, nivel: 25, conquistas: 1622 }],
};

const rows = () => screen.queryAllByTestId('ranking-row');

describe('CommunityPage', () => {
  it.each([
    ['rankings', { data: RANKINGS }, 2, null],
    ['empty lists', { data: {} }, 0, 'No data available.'],
    ['failed request', { status: 500, data: { erro: 'x' } }, 0, 'Unable to load rankings.'],
  ])('%s', async (_name, route, count, text) => {
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 42 }));
    fake.api({ 'GET /api/stats': { data: { jogadoresOnline: 1337 } }, 'GET /api/rankings': route });
    render(() => <CommunityPage />);
    await flush(20);
    expect(rows()).toHaveLength(count);
    if (text) expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.getByTestId('figura-jogadores')).toHaveTextContent('1337');
    expect(screen.getByTestId('figura-latencia')).toHaveTextContent('42ms');
    expect(screen.getByText('set realmlist logon.corvanta.gg')).toBeInTheDocument();
  });

  it('shows the rankings error only after a request failed, never before the first one started', async () => {
    const stats = deferred();
    const ranks = deferred();
    fake.on('verificar_status_servidores', () => new Promise(() => {}));
    fake.api({ 'GET /api/stats': () => stats.promise as never, 'GET /api/rankings': () => ranks.promise as never });
    render(() => <CommunityPage />);
    await flush();
    // Statistics first; the rankings request waits for them.
    expect(fake.apiCalls()).toEqual(['GET /api/stats']);
    expect(screen.getByTestId('rankings-loading')).toBeInTheDocument();
    expect(screen.queryByTestId('rankings-error')).toBeNull();
    stats.resolve({ status: 500, data: {} });
    await flush(10);
    expect(fake.apiCalls()).toEqual(['GET /api/stats', 'GET /api/rankings']);
    expect(screen.getByTestId('rankings-loading')).toBeInTheDocument();
    ranks.resolve({ status: 503, data: {} });
    await screen.findByTestId('rankings-error');
    expect(screen.queryByTestId('rankings-loading')).toBeNull();
    // Statistics that failed show a dash; the latency spins while no status came.
    expect(screen.getByTestId('figura-jogadores').querySelector('.animate-spin')).toBeNull();
    expect(screen.getByTestId('figura-jogadores')).toHaveTextContent(/^—$/);
    expect(screen.getByTestId('figura-latencia').querySelector('.animate-spin')).not.toBeNull();
  });

  it('spins only while a call runs: a figure that did not come shows a dash', async () => {
    const stats = deferred();
    const status = deferred();
    fake.on('verificar_status_servidores', () => status.promise);
    fake.api({ 'GET /api/stats': () => stats.promise as never, 'GET /api/rankings': { data: RANKINGS } });
    render(() => <CommunityPage />);
    await flush();
    const spins = (id: string) => screen.getByTestId(id).querySelector('.animate-spin') !== null;
    expect([spins('figura-jogadores'), spins('figura-latencia')]).toEqual([true, true]);
    stats.resolve({ status: 200, data: { jogadoresOnline: 7 } });
    status.resolve({ login_online: true, server_online: true, latencia_ms: 31 });
    await flush(20);
    expect(screen.getByTestId('figura-jogadores')).toHaveTextContent(/^7$/);
    expect(screen.getByTestId('figura-latencia')).toHaveTextContent(/^31ms$/);
  });

  it.each([
    ['a rejected status call and a failed statistics call', () => Promise.reject('falhou'), { fail: 'Erro de rede' }],
    ['an offline realm and statistics without the figure', () => ({ login_online: false, server_online: false, latencia_ms: null }), { data: {} }],
    ['a login server up, the world server down', () => ({ login_online: true, server_online: false, latencia_ms: null }), { status: 503, data: {} }],
  ])('shows dashes, not spinners, for %s', async (_name, status, stats) => {
    fake.on('verificar_status_servidores', status);
    fake.api({ 'GET /api/stats': stats, 'GET /api/rankings': { data: RANKINGS } });
    render(() => <CommunityPage />);
    await flush(20);
    for (const id of ['figura-jogadores', 'figura-latencia']) {
      expect(screen.getByTestId(id).querySelector('.animate-spin')).toBeNull();
      expect(screen.getByTestId(id)).toHaveTextContent(/^—$/);
    }
  });

  it.each([
    ['the configured host', () => '127.0.0.1', 'set realmlist 127.0.0.1'],
    ['the built-in host when the command fails', () => Promise.reject('Command obter_host_realm not found'), 'set realmlist logon.corvanta.gg'],
  ])('shows the realm-list line of %s', async (_name, host, line) => {
    fake.on('obter_host_realm', host);
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 4 }));
    fake.api({ 'GET /api/stats': { data: {} }, 'GET /api/rankings': { data: RANKINGS } });
    render(() => <CommunityPage />);
    await flush(20);
    expect(screen.getByTestId('realmlist-line').textContent).toBe(line);
  });

  it('draws the three tabs with their value texts, names by id and positions', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 5 }));
    fake.api({ 'GET /api/stats': { data: {} }, 'GET /api/rankings': { data: RANKINGS } });
    render(() => <CommunityPage />);
    await flush(20);
    expect(screen.getByRole('tab', { name: 'Playtime' })).toHaveAttribute('aria-selected', 'true');
    const [first, second] = rows();
    expect(first).toHaveTextContent('1Taranzhu');
    expect(first).toHaveTextContent('Pandaren · Monk · Nv 90');
    expect(within(first).getByTestId('ranking-value')).toHaveTextContent('1d 1h');
    expect(within(second).getByTestId('ranking-class')).toHaveTextContent('Unknown');
    expect(within(second).getByTestId('ranking-class')).toHaveStyle({ color: '#888' });
    expect(within(second).getByTestId('ranking-value')).toHaveTextContent('0m');

    fireEvent.click(screen.getByRole('tab', { name: 'Honor Kills' }));
    expect(rows()).toHaveLength(1);
    expect(within(rows()[0]).getByTestId('ranking-value')).toHaveTextContent('1234 HK');

    fireEvent.click(screen.getByRole('tab', { name: 'Active Guilds' }));
    expect(rows()[0]).toHaveTextContent('Membros: 168 · Nível 25');
    expect(within(rows()[0]).getByTestId('ranking-value')).toHaveTextContent('1622');
  });

  it('shows stored rankings on a later visit without asking again', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: false, server_online: false, latencia_ms: null }));
    fake.api({ 'GET /api/stats': { data: { jogadoresOnline: 3 } }, 'GET /api/rankings': { data: RANKINGS } });
    const first = render(() => <CommunityPage />);
    await flush(20);
    first.unmount();
    render(() => <CommunityPage />);
    await flush(20);
    expect(rows()).toHaveLength(2);
    expect(fake.apiCalls()).toEqual(['GET /api/stats', 'GET /api/rankings']);
    expect(fake.calls.filter((c) => c.command === 'verificar_status_servidores')).toHaveLength(2);
  });

  it('opens the Discord and YouTube links in the system browser', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: false, server_online: false, latencia_ms: null }));
    fake.api({ 'GET /api/stats': { data: {} }, 'GET /api/rankings': { data: RANKINGS } });
    render(() => <CommunityPage />);
    await flush(10);
    const discord = screen.getByTestId('link-discord');
    expect(discord).toHaveAttribute('target', '_blank');
    expect(discord).toHaveAttribute('rel', 'noopener noreferrer');
    fireEvent.click(discord);
    fireEvent.click(screen.getByTestId('link-youtube'));
    expect(fake.calls.filter((c) => c.command === 'opener.openUrl').map((c) => c.args.url)).toEqual([discordInviteUrl, youtubeChannelUrl]);
  });

  it('renders hostile names as text', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: false, server_online: false, latencia_ms: null }));
    const hostile = '<img src=x onerror="window.__pwned=1">';
    fake.api({
      'GET /api/stats': { data: {} },
      'GET /api/rankings': { data: { playtime: [{ nome: hostile, raca: 1, classe: 1, nivel: 1, valor: 1 }] } },
    });
    render(() => <CommunityPage />);
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(rows()[0]).toHaveTextContent(hostile);
    expect(rows()[0].querySelector('img')).toBeNull();
  });
});
