// Shared harness of the browser tests: the built pages on a localhost static
// server, Debian's Chromium through playwright-core with a fresh profile, every
// request that is not to localhost blocked, and a stand-in for the native
// bridge whose `api_request` goes to the fake portal (keeping the session
// cookie on the Node side, as the native proxy does).
import http from 'node:http';
import { mkdtemp, readFile, rm, stat, mkdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';
import { startFakePortal } from '../../../tools/fake-portal/server.mjs';

export const ROOT = resolve(import.meta.dirname, '../../..');
export const DIST = join(ROOT, 'web/dist');
export const OUTPUT = resolve(process.env.CORVANTA_TEST_OUTPUT || join(ROOT, 'test-results'));
export const CHROMIUM = process.env.CORVANTA_CHROMIUM || '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
];

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/png',
  '.ttf': 'font/ttf',
  '.webmanifest': 'application/manifest+json',
};

/** Serves web/dist on 127.0.0.1; a path that names no file serves index.html, as the shell does. */
/** The fake portal and the built pages, started together for a test file. */
export async function startServers() {
  const portal = await startFakePortal();
  const site = await startStaticServer();
  return {
    portal,
    site,
    async close() {
      await site.close();
      await portal.close();
    },
  };
}

export async function startStaticServer(dir = DIST) {
  await stat(join(dir, 'index.html')); // fails clearly when the pages were not built
  const server = http.createServer(async (req, res) => {
    let name = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    if (name.endsWith('/')) name = name.slice(0, -1);
    const candidates = [name || '/index.html', name + '.html', name + '/index.html', '/index.html'];
    for (const c of candidates) {
      const file = normalize(join(dir, c));
      if (!file.startsWith(dir + sep)) continue;
      try {
        const body = await readFile(file);
        res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
        res.end(body);
        return;
      } catch {
        /* try the next candidate */
      }
    }
    res.writeHead(404).end();
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}

/** The page half of the bridge stand-in; talks to Node through `__corvantaNative`. */
function bridgeInitScript() {
  const native = (kind, name, args) =>
    window.__corvantaNative(kind, name, args ?? null).then((r) => (r.ok ? r.value : Promise.reject(r.error)));
  const resized = new Set();
  const listeners = new Map();
  let maximized = false;
  const fireResized = () => resized.forEach((h) => h());
  const win = {
    minimize: () => native('window', 'minimize'),
    toggleMaximize: () =>
      native('window', 'toggleMaximize').then(() => {
        maximized = !maximized;
        setTimeout(fireResized, 0);
      }),
    close: () => native('window', 'close'),
    startDragging: () => native('window', 'startDragging'),
    isMaximized: () => native('window', 'isMaximized').then(() => maximized),
    onResized: (h) => {
      resized.add(h);
      return Promise.resolve(() => resized.delete(h));
    },
  };
  window.__CORVANTA__ = {
    label: 'main',
    invoke: (command, args) => native('invoke', command, args ?? {}),
    listen: (event, handler) => {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event).add(handler);
      return Promise.resolve(() => listeners.get(event).delete(handler));
    },
    window: win,
    app: { getVersion: () => Promise.resolve('0.3.18') },
    opener: { openUrl: (url) => native('opener', 'openUrl', { url }) },
  };
  // Test hooks: play an event, resize the window "from the system".
  window.__corvantaTest = {
    emit: (event, payload) => listeners.get(event)?.forEach((h) => h({ event, payload })),
    setMaximized: (v) => {
      maximized = v;
      fireResized();
    },
  };
  // The drag region as the native shell handles it.
  document.addEventListener('mousedown', (e) => {
    if (e.button !== 0 || !(e.target instanceof Element) || !e.target.hasAttribute('data-corvanta-drag-region')) return;
    if (e.detail === 2) win.toggleMaximize();
    else win.startDragging();
  });
}

/**
 * Starts Chromium with a fresh profile and the bridge stand-in.
 * `commands` answers native commands by name (api_request goes to the portal);
 * each stand-in gets the command's arguments and {cookie(), api(method, path,
 * body), emit(event, payload)}.
 */
export async function openApp({ portal, site, viewport = { width: 1152, height: 760 }, commands = {}, locale } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'corvanta-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport,
  });
  const calls = []; // {kind, name, args}
  const blocked = [];
  const popups = [];
  const errors = [];
  let cookie = null;
  let page = null;

  await context.route('**/*', (route) => {
    const u = new URL(route.request().url());
    if (u.hostname === '127.0.0.1' || u.hostname === 'localhost') return route.continue();
    blocked.push(u.href);
    return route.abort('blockedbyclient');
  });

  async function apiRequest({ request }) {
    const headers = {};
    if (cookie) headers.cookie = cookie;
    let body;
    if (request.body !== null && request.body !== undefined) {
      headers['content-type'] = 'application/json';
      body = JSON.stringify(request.body);
    }
    const resp = await fetch(portal.url + request.path, { method: request.method, headers, body });
    const setCookie = resp.headers.getSetCookie?.() ?? [];
    if (setCookie.length) cookie = setCookie[0].split(';')[0].trim() || null;
    const text = await resp.text();
    try {
      return { status: resp.status, data: JSON.parse(text) };
    } catch (err) {
      throw `Erro ao parsear resposta: ${err.message} (status: ${resp.status}, corpo: ${text.slice(0, 200)})`;
    }
  }

  const handlers = {
    api_request: apiRequest,
    atualizar_presenca: () => null,
    // A launcher with no game configured yet: the game bar shows "not installed".
    carregar_config_jogo: () => ({ pasta_jogo: null, exe_selecionado: null, realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt', versao_patch: '' }),
    verificar_status_servidores: () => ({ login_online: true, server_online: false, latencia_ms: null }),
    // The update overlay's check at every load: no marker, nothing newer.
    verificar_flag_update: () => false,
    verificar_atualizacao: () => ({
      versao_remota: '0.3.18',
      versao_local: '0.3.18',
      atualizacao_disponivel: false,
      url_download: '',
      notas: '',
    }),
    ...commands,
  };

  // What a command stand-in may use beside its arguments: the web API with the
  // session cookie (as the native side sends it) and the page's events.
  const native = {
    cookie: () => cookie,
    api: (method, path, body = null) => apiRequest({ request: { method, path, body } }),
    emit: (event, payload) => page.evaluate(([e, p]) => window.__corvantaTest.emit(e, p), [event, payload]),
  };

  await context.exposeBinding('__corvantaNative', async (_source, kind, name, args) => {
    calls.push({ kind, name, args });
    try {
      if (kind !== 'invoke') return { ok: true, value: null };
      const h = handlers[name];
      if (!h) return { ok: false, error: `Command ${name} not found` };
      return { ok: true, value: await h(args ?? {}, native) };
    } catch (err) {
      return { ok: false, error: typeof err === 'string' ? err : String(err?.message ?? err) };
    }
  });
  await context.addInitScript(bridgeInitScript);
  if (locale) {
    await context.addInitScript((code) => {
      if (!localStorage.getItem('corvanta-locale')) localStorage.setItem('corvanta-locale', code);
    }, locale);
  }
  context.on('page', (p) => {
    if (page && p !== page) {
      popups.push(p.url());
      p.on('framenavigated', (f) => popups.push(f.url()));
    }
  });

  page = context.pages()[0] ?? (await context.newPage());
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(site.url + '/');

  return {
    page,
    context,
    calls,
    blocked,
    popups,
    errors,
    /** The native commands the page called, by name. */
    commands: (name) => calls.filter((c) => c.kind === 'invoke' && c.name === name),
    async screenshot(name) {
      await mkdir(OUTPUT, { recursive: true });
      await page.screenshot({ path: join(OUTPUT, `${name}.png`) });
    },
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
