import { fireEvent, render, screen, waitFor, within } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { AuthProvider } from '../../shell/auth';
import { deferred, flush, installBridge, type FakeBridge } from '../../test/bridge';
import { installAudioStub, installNotificationStub } from '../../test/platformDoubles';
import { GroupFinder } from './GroupFinder';
import type { LfgAnnouncement, LfgApplication } from './lfgApi';

const ME = { id: 101, nomeUsuario: 'thrall', email: 't@x' };
const HOSTILE = '<img src=x onerror="window.__pwned=1"><b>bold</b>';

const app = (id: string, extra: Partial<LfgApplication> = {}): LfgApplication => ({
  id,
  nomePersonagem: `Char-${id}`,
  funcao: 'heal',
  ilvl: 0,
  status: 'pendente',
  ...extra,
});
const listing = (id: string, usuarioId: number, extra: Partial<LfgAnnouncement> = {}): LfgAnnouncement => ({
  id,
  usuarioId,
  nomeUsuario: `user${usuarioId}`,
  nomePersonagem: `Owner${usuarioId}`,
  raidId: 'terrace',
  raidTitulo: 'Terraço da Primavera Eterna',
  dificuldade: '10HC',
  funcao: 'tank',
  vagas: 3,
  mensagem: '',
  criadoEm: new Date().toISOString(),
  candidaturasPendentes: 0,
  ...extra,
});

let fake: FakeBridge;
let anuncios: LfgAnnouncement[];
let audio: ReturnType<typeof installAudioStub>;

function setup(opts: { user?: typeof ME | null; admin?: boolean; personagens?: unknown[] } = {}) {
  const user = opts.user === undefined ? ME : opts.user;
  fake.api({
    'GET /api/auth/me': user ? { data: { usuario: user, isAdmin: opts.admin ?? false } } : { status: 401, data: { erro: 'x' } },
    'GET /api/lfg': () => ({ data: { anuncios: structuredClone(anuncios) } }),
    'GET /api/personagens/me': {
      data: { personagens: opts.personagens ?? [{ id: 1, nome: 'Thrall', nivel: 90 }, { id: 2, nome: "Go'el", nivel: 85 }] },
    },
  });
}

async function renderFinder() {
  const r = render(() => <AuthProvider><GroupFinder /></AuthProvider>);
  await waitFor(() => expect(fake.apiCalls().some((c) => c.startsWith('GET /api/lfg'))).toBe(true));
  await flush(10);
  return r;
}
const cardOf = (id: string) => document.querySelector(`[data-testid="lfg-card"][data-id="${id}"]`) as HTMLElement;
const lfgGets = () => fake.apiCalls().filter((c) => c.startsWith('GET /api/lfg'));

beforeEach(() => {
  fake = installBridge();
  audio = installAudioStub();
  anuncios = [];
  setLocale('en');
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('GroupFinder listing', () => {
  it('loads with both flags only, and shows owner and other listings with their own controls', async () => {
    anuncios = [
      listing('mine', 101, { candidaturasPendentes: 2, candidaturas: [app('a1'), app('a2', { ilvl: 540, mensagem: 'ready' }), app('a3', { status: 'aceito' })] }),
      listing('other', 7, { funcao: 'any', mensagem: HOSTILE, nomePersonagem: '<i>Chen</i>', minhaCandidatura: { id: 'x', status: 'recusado' } }),
    ];
    setup();
    await renderFinder();
    expect(lfgGets()).toEqual(['GET /api/lfg?comCandidaturas=1&comMinhasCandidaturas=1']);

    const mine = within(cardOf('mine'));
    expect(mine.getByTestId('lfg-pending')).toHaveTextContent('2 new');
    expect(mine.queryByTestId('lfg-apply')).toBeNull();
    expect(mine.getByTestId('lfg-delete')).toBeInTheDocument();
    fireEvent.click(mine.getByTestId('lfg-toggle-applications'));
    const apps = mine.getAllByTestId('lfg-application');
    expect(apps).toHaveLength(3);
    // item level 0 shows no chip; decided applications have no buttons
    expect(within(apps[0]).queryByTestId('lfg-ilvl')).toBeNull();
    expect(within(apps[1]).getByTestId('lfg-ilvl')).toHaveTextContent('iLvL 540');
    expect(within(apps[2]).queryByTestId('lfg-accept')).toBeNull();
    expect(within(apps[2]).getByTestId('status-chip')).toHaveTextContent('Accepted');

    const other = within(cardOf('other'));
    expect(other.queryByTestId('lfg-toggle-applications')).toBeNull();
    expect(other.queryByTestId('lfg-delete')).toBeNull();
    expect(other.getByTestId('lfg-apply')).toHaveTextContent('Edit application');
    expect(other.getByTestId('status-chip')).toHaveTextContent('Declined');
    expect(other.queryByTestId('lfg-pending')).toBeNull();
    // other players' texts are text, never markup
    expect(other.getByTestId('lfg-message').textContent).toBe(HOSTILE);
    expect(other.getByTestId('lfg-character').textContent).toBe('<i>Chen</i>');
    expect(cardOf('other').querySelector('img, b, i')).toBeNull();
  });

  it('shows the delete button on every listing to staff, and deletes with the id encoded', async () => {
    anuncios = [listing('a/b?c', 7), listing('z', 8)];
    setup({ admin: true });
    fake.api({ 'DELETE /api/lfg/a%2Fb%3Fc': { data: { ok: true } } });
    await renderFinder();
    expect(screen.getAllByTestId('lfg-delete')).toHaveLength(2);
    fireEvent.click(within(cardOf('a/b?c')).getByTestId('lfg-delete'));
    await waitFor(() => expect(lfgGets()).toHaveLength(2));
    expect(fake.apiCalls()).toContain('DELETE /api/lfg/a%2Fb%3Fc');
  });

  it('shows the empty state, and a failed refresh keeps the list with the error text', async () => {
    setup();
    await renderFinder();
    expect(screen.getByTestId('lfg-empty')).toHaveTextContent('No listings found');
    anuncios = [listing('l1', 7)];
    fireEvent.click(screen.getByTestId('filter-search'));
    await waitFor(() => expect(cardOf('l1')).toBeTruthy());
    fake.api({ 'GET /api/lfg': { fail: 'falha de rede' } });
    fireEvent.click(screen.getByTestId('filter-search'));
    await waitFor(() => expect(screen.getByTestId('lfg-error')).toHaveTextContent('Error searching listings.'));
    expect(cardOf('l1')).toBeTruthy();
    fake.api({ 'GET /api/lfg': { status: 500, data: { erro: 'Banco fora do ar' } } });
    fireEvent.click(screen.getByTestId('filter-search'));
    await waitFor(() => expect(screen.getByTestId('lfg-error')).toHaveTextContent('Banco fora do ar'));
  });

  it('a first refresh that fails shows its error and no empty state', async () => {
    setup();
    fake.api({ 'GET /api/lfg': { fail: 'Erro na requisição: Timeout was reached' } });
    await renderFinder();
    await waitFor(() => expect(screen.getByTestId('lfg-error')).toHaveTextContent('Error searching listings.'));
    expect(screen.queryByTestId('lfg-empty')).toBeNull();
    expect(screen.queryByTestId('lfg-loading')).toBeNull();
  });

  it('filters apply at the next refresh; clear empties them without fetching', async () => {
    anuncios = [listing('l1', 7)];
    setup();
    await renderFinder();
    fireEvent.change(screen.getByTestId('filter-raid'), { target: { value: 'heart-of-fear' } });
    fireEvent.change(screen.getByTestId('filter-difficulty'), { target: { value: '25HC' } });
    fireEvent.change(screen.getByTestId('filter-role'), { target: { value: 'heal' } });
    expect(lfgGets()).toHaveLength(1);
    fireEvent.click(screen.getByTestId('filter-search'));
    await waitFor(() => expect(lfgGets()).toHaveLength(2));
    expect(lfgGets()[1]).toBe('GET /api/lfg?raidId=heart-of-fear&dificuldade=25HC&funcao=heal&comCandidaturas=1&comMinhasCandidaturas=1');
    anuncios = [];
    fireEvent.click(screen.getByTestId('filter-clear'));
    await flush();
    expect(lfgGets()).toHaveLength(2);
    expect(cardOf('l1')).toBeTruthy();
    expect((screen.getByTestId('filter-raid') as HTMLSelectElement).value).toBe('');
  });
});

describe('GroupFinder refresh order and polling', () => {
  it('ignores an answer that arrives after a newer one', async () => {
    const first = deferred<{ data: unknown }>();
    const second = deferred<{ data: unknown }>();
    const answers = [first, second];
    setup();
    fake.api({ 'GET /api/lfg': () => answers.shift()!.promise });
    render(() => <AuthProvider><GroupFinder /></AuthProvider>);
    await waitFor(() => expect(lfgGets()).toHaveLength(1));
    fireEvent.click(screen.getByTestId('filter-search'));
    await waitFor(() => expect(lfgGets()).toHaveLength(2));
    second.resolve({ data: { anuncios: [listing('new', 7)] } });
    await waitFor(() => expect(cardOf('new')).toBeTruthy());
    first.resolve({ data: { anuncios: [listing('old', 7)] } });
    await flush(10);
    expect(cardOf('old')).toBeNull();
    expect(cardOf('new')).toBeTruthy();
  });

  it('a silent poll clears the error when it starts; "No listings found" waits for an answer', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    setup();
    fake.api({ 'GET /api/lfg': { fail: 'Erro na requisição: Timeout was reached' } });
    await renderFinder();
    await waitFor(() => expect(screen.getByTestId('lfg-error')).toHaveTextContent('Error searching listings.'));
    const hung = deferred<{ data: unknown }>();
    fake.api({ 'GET /api/lfg': () => hung.promise });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(lfgGets()).toHaveLength(2);
    expect(screen.queryByTestId('lfg-error')).toBeNull();
    expect(screen.queryByTestId('lfg-loading')).toBeNull();
    expect(screen.queryByTestId('lfg-empty')).toBeNull();
    hung.resolve({ data: { anuncios: [] } });
    await waitFor(() => expect(screen.getByTestId('lfg-empty')).toHaveTextContent('No listings found'));
    expect(screen.queryByTestId('lfg-error')).toBeNull();
  });

  it('polls silently every 30 s and stops when the view is gone', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    setup();
    const view = await renderFinder();
    await vi.advanceTimersByTimeAsync(29_000);
    expect(lfgGets()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(lfgGets()).toHaveLength(2);
    expect(screen.queryByTestId('lfg-loading')).toBeNull();
    view.unmount();
    await vi.advanceTimersByTimeAsync(90_000);
    expect(lfgGets()).toHaveLength(2);
  });
});

describe('GroupFinder alerts', () => {
  it('beeps once per pending application on my listings at the first load, and not again', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    anuncios = [listing('mine', 101, { candidaturas: [app('a1'), app('a2'), app('a3', { status: 'recusado' })] }), listing('o', 7, { candidaturas: [app('b1')] })];
    setup();
    await renderFinder();
    expect(audio.contexts).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(audio.contexts).toHaveLength(2);
    anuncios[0].candidaturas!.push(app('a4'));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(audio.contexts).toHaveLength(3);
  });

  it('with notifications on and the sound off, a new application notifies without a sound', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const notes = installNotificationStub('default', 'granted');
    anuncios = [listing('mine', 101, { candidaturas: [] })];
    setup();
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-sound'));
    expect(screen.getByTestId('lfg-sound')).toHaveAttribute('title', 'Sound off');
    fireEvent.click(screen.getByTestId('lfg-bell'));
    await waitFor(() => expect(screen.getByTestId('lfg-bell')).toHaveAttribute('aria-pressed', 'true'));
    anuncios[0].candidaturas = [app('a1', { nomePersonagem: '<b>Vol</b>' })];
    await vi.advanceTimersByTimeAsync(30_000);
    expect(notes.shown).toEqual([{ title: 'New application', body: '<b>Vol</b> se candidatou para Terraço da Primavera Eterna (10HC)', silent: false }]);
    expect(audio.contexts).toHaveLength(0);
  });

  it('announces a decision on my application once, with a beep', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const notes = installNotificationStub('granted');
    anuncios = [listing('o', 7, { minhaCandidatura: { id: 'c1', status: 'pendente' } })];
    setup();
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-bell'));
    await waitFor(() => expect(screen.getByTestId('lfg-bell')).toHaveAttribute('aria-pressed', 'true'));
    // the first refresh with notifications on only remembers
    await vi.advanceTimersByTimeAsync(30_000);
    expect(notes.shown).toEqual([]);
    anuncios[0].minhaCandidatura = { id: 'c1', status: 'aceito' };
    await vi.advanceTimersByTimeAsync(30_000);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(notes.shown.map((n) => [n.title, n.body])).toEqual([['Application accepted!', 'Você foi aceito no grupo de Terraço da Primavera Eterna (10HC)']]);
    expect(audio.contexts).toHaveLength(1);
  });

  it('a refused permission keeps notifications off and says so', async () => {
    installNotificationStub('denied');
    setup();
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-bell'));
    await waitFor(() => expect(screen.getByTestId('lfg-error')).toHaveTextContent('Notification permission denied. Check your system settings.'));
    expect(screen.getByTestId('lfg-bell')).toHaveAttribute('aria-pressed', 'false');
  });
});

describe('GroupFinder dialogs', () => {
  it('asks for a login before creating or applying', async () => {
    anuncios = [listing('o', 7)];
    setup({ user: null });
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-create'));
    expect(screen.getByTestId('lfg-error')).toHaveTextContent('Log in to the website to create a listing.');
    expect(screen.queryByTestId('lfg-create-dialog')).toBeNull();
    fireEvent.click(screen.getByTestId('lfg-apply'));
    expect(screen.getByTestId('lfg-error')).toHaveTextContent('Log in to the website to apply.');
    expect(screen.queryByTestId('lfg-apply-dialog')).toBeNull();
  });

  it('publishing checks character and raid first, holds the limits, and sends the listing', async () => {
    const posts: unknown[] = [];
    setup({ personagens: [] });
    fake.api({ 'POST /api/lfg': (req) => (posts.push(req.body), { data: { anuncio: {} } }) });
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-create'));
    const dialog = within(await screen.findByTestId('lfg-create-dialog'));
    await waitFor(() => expect(dialog.getByTestId('no-characters')).toHaveTextContent('No characters found on your account.'));
    fireEvent.click(dialog.getByTestId('lfg-publish'));
    expect(dialog.getByTestId('dialog-error')).toHaveTextContent('Select a character.');

    // with characters, but no raid
    fireEvent.click(dialog.getByTestId('dialog-close'));
    setup();
    fake.api({ 'POST /api/lfg': (req) => (posts.push(req.body), { data: { anuncio: {} } }) });
    fireEvent.click(screen.getByTestId('lfg-create'));
    const d2 = within(await screen.findByTestId('lfg-create-dialog'));
    await waitFor(() => expect((d2.getByTestId('character-select') as HTMLSelectElement).value).toBe('Thrall'));
    expect(d2.getByTestId('character-select')).toHaveTextContent('Thrall (Level 90)');
    fireEvent.click(d2.getByTestId('lfg-publish'));
    expect(d2.getByTestId('dialog-error')).toHaveTextContent('Select a raid.');
    expect(posts).toEqual([]);

    fireEvent.change(d2.getByTestId('character-select'), { target: { value: "Go'el" } });
    fireEvent.change(d2.getByTestId('raid-select'), { target: { value: 'thunder-king' } });
    fireEvent.change(d2.getByTestId('difficulty-select'), { target: { value: '25HC' } });
    fireEvent.change(d2.getByTestId('role-select'), { target: { value: 'heal' } });
    const places = d2.getByTestId('places-field') as HTMLInputElement;
    expect(places).toHaveAttribute('min', '1');
    expect(places).toHaveAttribute('max', '40');
    fireEvent.input(places, { target: { value: '99' } });
    fireEvent.change(places, { target: { value: '99' } });
    expect(places.value).toBe('40');
    const msg = d2.getByTestId('message-field') as HTMLTextAreaElement;
    expect(msg).toHaveAttribute('maxlength', '280');
    fireEvent.input(msg, { target: { value: '  ' + 'x'.repeat(300) } });
    expect(msg.value).toHaveLength(280);
    expect(d2.getByTestId('message-counter')).toHaveTextContent('280/280');
    fireEvent.input(msg, { target: { value: '  Need <b>heals</b>  ' } });
    fireEvent.click(d2.getByTestId('lfg-publish'));
    await waitFor(() => expect(screen.queryByTestId('lfg-create-dialog')).toBeNull());
    expect(posts).toEqual([
      { nomePersonagem: "Go'el", raidId: 'thunder-king', raidTitulo: 'Trono do Trovão', dificuldade: '25HC', funcao: 'heal', mensagem: 'Need <b>heals</b>', vagas: 40 },
    ]);
    expect(lfgGets()).toHaveLength(2);
  });

  it('shows a failure in the dialog: the API message, or its own text for a failed command', async () => {
    setup();
    fake.api({ 'POST /api/lfg': { status: 400, data: { erro: 'Vagas demais.' } } });
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-create'));
    const d = within(await screen.findByTestId('lfg-create-dialog'));
    await waitFor(() => expect((d.getByTestId('character-select') as HTMLSelectElement).value).toBe('Thrall'));
    fireEvent.change(d.getByTestId('raid-select'), { target: { value: 'mogushan' } });
    fireEvent.click(d.getByTestId('lfg-publish'));
    await waitFor(() => expect(d.getByTestId('dialog-error')).toHaveTextContent('Vagas demais.'));
    fake.api({ 'POST /api/lfg': { fail: 'conexão recusada' } });
    fireEvent.click(d.getByTestId('lfg-publish'));
    await waitFor(() => expect(d.getByTestId('dialog-error')).toHaveTextContent('Error creating listing.'));
  });

  it('applying to a listing for "any" starts with dps, item level 0, and sends the application', async () => {
    const posts: unknown[] = [];
    anuncios = [listing(7001 as unknown as string, 7, { funcao: 'any', raidTitulo: "Cofres Mogu'shan" })];
    setup();
    fake.api({ 'POST /api/lfg/candidaturas': (req) => (posts.push(req.body), { data: { candidatura: {} } }) });
    await renderFinder();
    fireEvent.click(screen.getByTestId('lfg-apply'));
    const d = within(await screen.findByTestId('lfg-apply-dialog'));
    expect(screen.getByTestId('lfg-apply-dialog')).toHaveTextContent("Apply: Cofres Mogu'shan");
    expect((d.getByTestId('role-select') as HTMLSelectElement).value).toBe('dps');
    const ilvl = d.getByTestId('ilvl-field') as HTMLInputElement;
    expect(ilvl.value).toBe('0');
    expect(ilvl).toHaveAttribute('max', '1000');
    expect(ilvl).toHaveAttribute('placeholder', 'Ex: 540');
    await waitFor(() => expect((d.getByTestId('character-select') as HTMLSelectElement).value).toBe('Thrall'));
    fireEvent.input(ilvl, { target: { value: '1500' } });
    fireEvent.change(ilvl, { target: { value: '1500' } });
    fireEvent.click(d.getByTestId('lfg-send-application'));
    await waitFor(() => expect(screen.queryByTestId('lfg-apply-dialog')).toBeNull());
    expect(posts).toEqual([{ anuncioId: 7001, nomePersonagem: 'Thrall', funcao: 'dps', ilvl: 1000, mensagem: '' }]);
  });

  it('accepts an application and refreshes; the context menu offers copy, applications and a confirmed delete', async () => {
    const writes: string[] = [];
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText: async (s: string) => void writes.push(s) } });
    anuncios = [listing('mine', 101, { candidaturas: [app('c 1')] })];
    setup();
    fake.api({
      'PATCH /api/lfg/candidaturas/c%201': (req) => ({ data: { candidatura: req.body } }),
      'DELETE /api/lfg/mine': { data: { ok: true } },
    });
    await renderFinder();
    fireEvent.contextMenu(cardOf('mine'), { clientX: 20, clientY: 30 });
    const items = screen.getAllByRole('menuitem');
    expect(items.map((i) => i.textContent)).toEqual(['Copy invite', 'Applications', 'Delete listing']);
    fireEvent.click(items[1]);
    fireEvent.click(within(cardOf('mine')).getByTestId('lfg-accept'));
    await waitFor(() => expect(fake.apiCalls()).toContain('PATCH /api/lfg/candidaturas/c%201'));
    const patch = fake.calls.find((c) => (c.args.request as { path: string } | undefined)?.path === '/api/lfg/candidaturas/c%201');
    expect((patch!.args.request as { body: unknown }).body).toEqual({ status: 'aceito' });
    await waitFor(() => expect(lfgGets()).toHaveLength(2));
    await waitFor(() => expect(screen.queryByTestId('lfg-loading')).toBeNull());

    fireEvent.click(within(cardOf('mine')).getByTestId('lfg-invite'));
    await waitFor(() => expect(within(cardOf('mine')).getByTestId('lfg-invite')).toHaveTextContent('Copied!'));
    expect(writes).toEqual(['Convite para Terraço da Primavera Eterna (10HC) — Owner101']);

    fireEvent.contextMenu(cardOf('mine'), { clientX: 20, clientY: 30 });
    const del = screen.getAllByRole('menuitem')[2];
    fireEvent.click(del);
    expect(del).toHaveTextContent('Confirm deletion?');
    expect(fake.apiCalls()).not.toContain('DELETE /api/lfg/mine');
    fireEvent.click(del);
    await waitFor(() => expect(fake.apiCalls()).toContain('DELETE /api/lfg/mine'));
  });
});
