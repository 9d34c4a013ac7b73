import { fireEvent, render, screen, waitFor, within } from '@solidjs/testing-library';
import { createSignal, onCleanup, onMount, Show } from 'solid-js';
import { beforeAll, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { getLocale, setLocale } from '../i18n';
import { flush, installBridge, type FakeBridge } from '../test/bridge';
import { AppRoot } from './AppRoot';
import { classNames } from './classNames';
import { ContextMenuPopup, type ContextMenuEntry } from './ContextMenuPopup';
import { lazyScreen } from './lazyScreen';
import { screens } from './MainLayout';
import { screenLoadingDelayMs } from './ScreenLoading';
import { resetNewsState } from './news';
import { nextLocale } from './SidebarNav';

let fake: FakeBridge;
const staff = { id: 1, nomeUsuario: 'jaina', email: 'jaina@corvanta.test' };

beforeEach(() => {
  fake = installBridge();
  resetNewsState();
  setLocale('en');
  fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 10 }));
  fake.api({
    'GET /api/auth/me': { status: 401, data: { erro: 'Não autenticado' } },
    'GET /api/stats': { data: { jogadoresOnline: 42 } },
    'GET /api/noticias': (req) => ({ data: [{ id: 1, slug: 's', titulo: `news-${req.path.split('=')[1]}`, criadoEm: new Date().toISOString() }] }),
  });
});

/** Counts mounts and unmounts of a screen by wrapping its component. */
function spyScreen(id: keyof typeof screens) {
  const original = screens[id];
  const counts = { mounted: 0, cleaned: 0 };
  const spy = () => {
    onMount(() => counts.mounted++);
    onCleanup(() => counts.cleaned++);
    return original({});
  };
  screens[id] = Object.assign(spy, { preload: original.preload });
  onTestFinished(() => {
    screens[id] = original;
  });
  return counts;
}

const nav = (id: string) => document.querySelector(`[data-nav="${id}"]`) as HTMLButtonElement;

describe('MainLayout', () => {
  // The screens' modules are compiled on first import, which can take seconds
  // on a busy machine; load them once here so each test sees only its own work.
  beforeAll(() => Promise.all(Object.values(screens).map((s) => s.preload())), 120_000);

  it('starts on the home page, reports "launcher" once and marks "inicio"', async () => {
    render(() => <AppRoot />);
    expect(screen.getByTestId('home-hero')).toBeInTheDocument();
    expect(nav('inicio')).toHaveAttribute('aria-current', 'page');
    expect(nav('inicio')).toHaveClass('bg-gold/15', 'text-gold');
    expect(nav('raides')).not.toHaveAttribute('aria-current');
    await flush();
    fireEvent.click(nav('raides'));
    expect(document.querySelector('[data-testid="page-area"][data-page="raides"]')).toBeInTheDocument();
    expect(nav('inicio')).not.toHaveAttribute('aria-current');
    fireEvent.click(nav('inicio'));
    await flush();
    const presence = fake.calls.filter((c) => c.command === 'atualizar_presenca');
    expect(presence).toEqual([{ command: 'atualizar_presenca', args: { estado: 'launcher', progresso: null } }]);
  });

  it('the item of the page shown re-creates nothing; every other visit starts the screen afresh', async () => {
    const raids = spyScreen('raides');
    render(() => <AppRoot />);
    fireEvent.click(nav('raides'));
    const area = screen.getByTestId('page-area');
    await waitFor(() => expect(raids.mounted).toBe(1), { timeout: 5000 });
    fireEvent.click(nav('raides'));
    await flush();
    expect(raids).toEqual({ mounted: 1, cleaned: 0 });
    fireEvent.click(nav('recompensas'));
    expect(screen.getByTestId('page-area')).toBe(area); // the scroll container stays between two screens
    fireEvent.click(nav('raides'));
    await waitFor(() => expect(raids).toEqual({ mounted: 2, cleaned: 1 }));
    fireEvent.click(nav('inicio'));
    expect(screen.getByTestId('page-area')).not.toBe(area);
  });

  it('a language change re-creates the screen shown, keeps the page id and leaves the frame alone', async () => {
    const support = spyScreen('suporte');
    render(() => <AppRoot />);
    fireEvent.click(nav('suporte'));
    await waitFor(() => expect(support.mounted).toBe(1), { timeout: 5000 });
    const titleBar = screen.getByTestId('title-bar');
    const sidebar = screen.getByTestId('sidebar');
    const gameBar = document.querySelector('[data-placeholder="GameBar"]');
    fireEvent.click(screen.getByTestId('language-button')); // en -> de
    expect(getLocale()).toBe('de');
    await waitFor(() => expect(support).toEqual({ mounted: 2, cleaned: 1 }));
    expect(screen.getByTestId('page-area')).toHaveAttribute('data-page', 'suporte');
    expect(screen.getByTestId('title-bar')).toBe(titleBar);
    expect(screen.getByTestId('sidebar')).toBe(sidebar);
    expect(document.querySelector('[data-placeholder="GameBar"]')).toBe(gameBar);
    expect(nav('suporte')).toHaveTextContent('Support');
    expect(nav('config')).toHaveTextContent('Einstellungen');
  });

  it('the home screen shows the news of the new language after a change', async () => {
    render(() => <AppRoot />);
    expect(await screen.findByText('news-en')).toBeInTheDocument();
    setLocale('es');
    expect(await screen.findByText('news-es')).toBeInTheDocument();
    expect(screen.getByText('Últimas Noticias')).toBeInTheDocument();
    await flush();
    expect(fake.apiCalls().filter((c) => c.startsWith('GET /api/noticias'))).toEqual([
      'GET /api/noticias?locale=en',
      'GET /api/noticias?locale=es',
    ]);
  });

  it('view all opens the news page, which has no rail item', () => {
    render(() => <AppRoot />);
    fireEvent.click(screen.getByRole('button', { name: 'View all' }));
    expect(screen.getByTestId('page-area')).toHaveAttribute('data-page', 'noticias');
    expect(document.querySelector('[aria-current="page"]')).toBeNull();
  });

  it('shows the admin item to staff only, and a shown admin panel gives way to the home page at logout', async () => {
    fake.api({
      'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } },
      'GET /api/dp/saldo': { data: { saldo: 3 } },
      'POST /api/auth/logout': { data: {} },
    });
    render(() => <AppRoot />);
    await waitFor(() => expect(nav('admin')).toBeTruthy());
    fireEvent.click(nav('admin'));
    expect(await screen.findByTestId('admin-panel', {}, { timeout: 5000 })).toBeInTheDocument();
    fireEvent.click(screen.getByTestId('user-button'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sair' }));
    await waitFor(() => expect(nav('admin')).toBeNull());
    expect(screen.queryByTestId('admin-panel')).toBeNull();
    expect(screen.getByTestId('page-area')).toHaveAttribute('data-page', 'inicio');
    expect(screen.getByTestId('home-hero')).toBeInTheDocument();
  });
});

describe('screens loaded on first open', () => {
  /** Puts a screen whose chunk answers only when the test says so in place of a page's screen. */
  function controlledScreen(id: keyof typeof screens) {
    const original = screens[id];
    const pending: Array<{ resolve: () => void; reject: (e: Error) => void }> = [];
    screens[id] = lazyScreen(
      () =>
        new Promise((resolve, reject) => {
          pending.push({ resolve: () => resolve(() => <p data-testid="loaded-screen">{id}</p>), reject });
        }),
    );
    onTestFinished(() => {
      screens[id] = original;
    });
    return pending;
  }

  it('shows a quiet stand-in while the chunk loads, a spinner only when it takes a while, then the screen', async () => {
    const requests = controlledScreen('raides');
    render(() => <AppRoot />);
    fireEvent.click(nav('raides'));
    const standIn = screen.getByTestId('screen-loading');
    expect(standIn.querySelector('svg')).toBeNull(); // nothing flashes for a chunk that arrives at once
    expect(screen.queryByTestId('screen-load-error')).toBeNull();
    await waitFor(() => expect(standIn.querySelector('svg')).not.toBeNull(), { timeout: screenLoadingDelayMs + 1000 });
    expect(standIn).toHaveTextContent('Loading page...');
    expect(requests).toHaveLength(1);
    requests[0].resolve();
    expect(await screen.findByTestId('loaded-screen')).toBeInTheDocument();
    expect(screen.queryByTestId('screen-loading')).toBeNull();
  });

  it('a chunk that fails to load shows an error with a retry that asks again; the rail keeps working', async () => {
    const requests = controlledScreen('raides');
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(() => <AppRoot />);
    fireEvent.click(nav('raides'));
    requests[0].reject(new TypeError('Importing a module script failed.'));
    const error = await screen.findByTestId('screen-load-error');
    expect(error).toHaveTextContent('This page could not be loaded.');
    expect(logged).toHaveBeenCalled();
    fireEvent.click(within(error).getByRole('button', { name: 'Try again' }));
    await waitFor(() => expect(requests).toHaveLength(2));
    expect(screen.queryByTestId('screen-load-error')).toBeNull();
    requests[1].resolve();
    expect(await screen.findByTestId('loaded-screen')).toHaveTextContent('raides');

    // A failure stays with its own page: the next page starts clean.
    fireEvent.click(nav('inicio'));
    const rewards = controlledScreen('recompensas');
    fireEvent.click(nav('raides'));
    expect(await screen.findByTestId('loaded-screen')).toBeInTheDocument(); // loaded once, kept
    fireEvent.click(nav('recompensas'));
    rewards[0].reject(new TypeError('failed'));
    await screen.findByTestId('screen-load-error');
    fireEvent.click(nav('raides'));
    expect(screen.queryByTestId('screen-load-error')).toBeNull();
    expect(await screen.findByTestId('loaded-screen')).toHaveTextContent('raides');
  });
});

describe('SidebarNav language cycle', () => {
  it.each([
    ['pt', 'en'],
    ['en', 'de'],
    ['de', 'ru'],
    ['ru', 'es'],
    ['es', 'pt'],
    ['fr', 'pt'],
    ['', 'pt'],
  ])('%j -> %s', (from, to) => {
    expect(nextLocale(from)).toBe(to);
  });

  it('five clicks from pt come back to pt; the label is the language\'s own name, "English" for unknown codes', () => {
    setLocale('fr');
    render(() => <AppRoot />);
    const btn = screen.getByTestId('language-button');
    expect(btn).toHaveTextContent('English');
    expect(btn).toHaveAttribute('title', 'Language');
    const seen: string[] = [];
    for (let i = 0; i < 6; i++) {
      fireEvent.click(btn);
      seen.push(btn.textContent ?? '');
    }
    expect(seen).toEqual(['Português', 'English', 'Deutsch', 'Русский', 'Español', 'Português']);
    expect(btn).toHaveAttribute('title', 'Idioma');
  });
});

describe('WindowTitleBar', () => {
  it('asks the maximized state at mount, after a toggle and after every resize', async () => {
    fake.maximized = true;
    render(() => <AppRoot />);
    const max = () => screen.getByTestId('title-bar').querySelector('[data-maximized]')!;
    await waitFor(() => expect(max()).toHaveAttribute('aria-label', 'Restore'));
    fireEvent.click(max());
    await waitFor(() => expect(max()).toHaveAttribute('aria-label', 'Maximize'));
    fake.maximized = true; // maximized by the system (a double press on the bar)
    fake.resize();
    await waitFor(() => expect(max()).toHaveAttribute('aria-label', 'Restore'));
    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(fake.windowOps.filter((o) => o !== 'isMaximized')).toEqual(['toggleMaximize', 'minimize', 'close']);
  });

  it('marks the bar and the brand group as drag region, never the buttons', () => {
    render(() => <AppRoot />);
    const bar = screen.getByTestId('title-bar');
    expect(bar).toHaveAttribute('data-corvanta-drag-region');
    const marked = Array.from(bar.querySelectorAll('[data-corvanta-drag-region]'));
    expect(marked).toHaveLength(1);
    expect(marked[0]).toHaveClass('pointer-events-none');
    for (const b of Array.from(bar.querySelectorAll('button'))) expect(b.closest('[data-corvanta-drag-region]')).toBe(bar);
  });

  it('keeps the last state when a query fails', async () => {
    render(() => <AppRoot />);
    const max = () => screen.getByTestId('title-bar').querySelector('[data-maximized]')!;
    await flush();
    fake.bridge.window.isMaximized = () => Promise.reject('refused: isMaximized');
    fake.resize();
    await flush();
    expect(max()).toHaveAttribute('aria-label', 'Maximize');
  });
});

describe('ContextMenuPopup', () => {
  function openMenu(itens: ContextMenuEntry[], x = 10, y = 10) {
    const onFechar = vi.fn();
    const [open, setOpen] = createSignal(true);
    const r = render(() => (
      <Show when={open()}>
        <ContextMenuPopup x={x} y={y} itens={itens} onFechar={() => { onFechar(); setOpen(false); }} />
      </Show>
    ));
    return { ...r, onFechar, setOpen };
  }

  function sizeMenus(w: number, h: number) {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(
      () => ({ width: w, height: h, x: 0, y: 0, top: 0, left: 0, right: w, bottom: h, toJSON() {} }) as DOMRect,
    );
  }

  it.each([
    { w: 176, h: 120, x: 1100, y: 700, left: 968, top: 632 },
    { w: 2000, h: 1000, x: 300, y: 300, left: 8, top: 8 },
    { w: 176, h: 120, x: 2, y: 3, left: 8, top: 8 },
    { w: 176, h: 120, x: 100, y: 200, left: 100, top: 200 },
  ])('a $w x $h menu at ($x, $y) is placed at ($left, $top)', ({ w, h, x, y, left, top }) => {
    vi.stubGlobal('innerWidth', 1152);
    vi.stubGlobal('innerHeight', 760);
    sizeMenus(w, h);
    openMenu([{ rotulo: 'a', onClick() {} }], x, y);
    const menu = screen.getByRole('menu');
    expect(menu.style.left).toBe(`${left}px`);
    expect(menu.style.top).toBe(`${top}px`);
    vi.unstubAllGlobals();
  });

  it('confirm-first items arm on the first click, run on the second, and arming another disarms the first', () => {
    const del = vi.fn();
    const other = vi.fn();
    const { onFechar } = openMenu([
      { rotulo: 'Excluir', rotuloConfirmacao: 'Confirmar?', requerConfirmacao: true, perigo: true, onClick: del },
      'separador',
      { rotulo: 'Apagar', requerConfirmacao: true, onClick: other },
    ]);
    const items = () => screen.getAllByRole('menuitem');
    expect(screen.getAllByRole('separator')).toHaveLength(1);
    expect(items()[0]).toHaveClass('text-destructive');
    fireEvent.click(items()[0]);
    expect(items()[0]).toHaveTextContent('Confirmar?');
    expect(del).not.toHaveBeenCalled();
    fireEvent.click(items()[1]);
    expect(items()[0]).toHaveTextContent('Excluir');
    expect(items()[1]).toHaveTextContent('Apagar'); // no confirmation label: keeps its own
    expect(onFechar).not.toHaveBeenCalled();
    fireEvent.click(items()[1]);
    expect(onFechar).toHaveBeenCalledTimes(1);
    expect(other).toHaveBeenCalledTimes(1);
    expect(del).not.toHaveBeenCalled();
  });

  it('closes before running a plain item', () => {
    const order: string[] = [];
    const onFechar = vi.fn(() => order.push('fechar'));
    render(() => <ContextMenuPopup x={0} y={0} itens={[{ rotulo: 'x', onClick: () => order.push('run') }]} onFechar={onFechar} />);
    fireEvent.click(screen.getByRole('menuitem'));
    expect(order).toEqual(['fechar', 'run']);
  });

  it.each([
    ['a press outside', () => fireEvent.mouseDown(document.body)],
    ['a right click outside', () => fireEvent.contextMenu(document.body)],
    ['Escape', () => fireEvent.keyDown(window, { key: 'Escape' })],
    ['a scroll of an inner element', () => fireEvent.scroll(document.body)],
    ['a resize', () => fireEvent(window, new Event('resize'))],
    ['losing the focus', () => fireEvent(window, new Event('blur'))],
  ])('closes on %s', (_n, act) => {
    const run = vi.fn();
    const { onFechar } = openMenu([{ rotulo: 'x', requerConfirmacao: true, onClick: run }]);
    fireEvent.click(screen.getByRole('menuitem'));
    act();
    expect(onFechar).toHaveBeenCalled();
    expect(run).not.toHaveBeenCalled();
  });

  it('other keys and presses inside keep it open; its own right click opens no browser menu', () => {
    const { onFechar } = openMenu([{ rotulo: 'x', onClick() {} }]);
    fireEvent.keyDown(window, { key: 'a' });
    fireEvent.mouseDown(screen.getByRole('menuitem'));
    const ev = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    screen.getByRole('menu').dispatchEvent(ev);
    expect(ev.defaultPrevented).toBe(true);
    expect(onFechar).not.toHaveBeenCalled();
  });

  it('removes every window listener it added when removed', () => {
    const added: Array<[string, unknown, unknown]> = [];
    const removed: Array<[string, unknown, unknown]> = [];
    const add = window.addEventListener.bind(window);
    const rem = window.removeEventListener.bind(window);
    vi.spyOn(window, 'addEventListener').mockImplementation((t: string, l: any, o?: any) => {
      added.push([t, l, typeof o === 'boolean' ? o : !!o?.capture]);
      add(t, l, o);
    });
    vi.spyOn(window, 'removeEventListener').mockImplementation((t: string, l: any, o?: any) => {
      removed.push([t, l, typeof o === 'boolean' ? o : !!o?.capture]);
      rem(t, l, o);
    });
    const { setOpen, onFechar } = openMenu([{ rotulo: 'x', onClick() {} }]);
    expect(added.map((a) => a[0]).sort()).toEqual(['blur', 'contextmenu', 'keydown', 'mousedown', 'resize', 'scroll']);
    setOpen(false);
    expect(removed).toEqual(expect.arrayContaining(added));
    expect(removed).toHaveLength(added.length);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onFechar).not.toHaveBeenCalled();
  });
});

describe('classNames', () => {
  it.each([
    [['a', 'b'], 'a b'],
    [['a', false, null, undefined, 0, '', 'b'], 'a b'],
    [[['a', ['b']], { c: true, d: false }], 'a b c'],
    [['px-2 py-1', 'px-4'], 'py-1 px-4'],
    [['text-muted-foreground', { 'text-gold': true }], 'text-gold'],
    [['bg-card/60 p-2', 'bg-secondary'], 'p-2 bg-secondary'],
  ])('%j -> %j', (inputs, out) => {
    expect(classNames(...(inputs as any[]))).toBe(out);
  });

  // The frame and the home screen write their class texts out whole, so the
  // start needs no class merging: every text they draw must be one that
  // classNames would leave as it is (no two utilities of one group).
  it('leaves every class text of the first screen as it is', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: false, latencia_ms: 10 }));
    fake.api({ 'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } } });
    render(() => <AppRoot />);
    await screen.findByTestId('news-item');
    await waitFor(() => expect(document.querySelectorAll('[data-online]')).toHaveLength(2));
    await waitFor(() => expect(nav('admin')).toBeInTheDocument());
    const texts = [...document.querySelectorAll('[class]')].map((el) => el.getAttribute('class')!.trim().replace(/\s+/g, ' '));
    expect(texts.length).toBeGreaterThan(50);
    for (const text of new Set(texts)) expect(classNames(text), text).toBe(text);
  });
});
