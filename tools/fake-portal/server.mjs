#!/usr/bin/env node
// A small stand-in for the community web API on 127.0.0.1, for tests and the
// demo. Run directly it listens on a random port and prints its origin
// ("http://127.0.0.1:PORT") as the first line of stdout.
//
// Routes are kept in one table. Each area of the portal adds its own from a
// module in routes/ (loaded in name order) whose default export receives the
// portal and calls `portal.route(method, pattern, handler)`.
import http from 'node:http';
import { readdir } from 'node:fs/promises';
import { randomBytes } from 'node:crypto';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { HOSTILE_SLUG, STATS, USERS, newsFor } from './data.mjs';

export const SESSION_COOKIE = 'corvanta_sessao';

/** Error answer in the web API's form: {erro} with a 4xx/5xx status. */
export class HttpError extends Error {
  constructor(status, erro) {
    super(erro);
    this.status = status;
  }
}

function parseCookies(header = '') {
  const out = {};
  for (const part of header.split(';')) {
    const i = part.indexOf('=');
    if (i > 0) out[part.slice(0, i).trim()] = part.slice(i + 1).trim();
  }
  return out;
}

async function readBody(req, limit = 1 << 20) {
  const chunks = [];
  let size = 0;
  for await (const c of req) {
    size += c.length;
    if (size > limit) throw new HttpError(413, 'Corpo grande demais');
    chunks.push(c);
  }
  return Buffer.concat(chunks);
}

/**
 * Starts the portal. `seed` replaces the content it starts with (the tests'
 * fixtures by default; the demo passes its own, tools/demo/content.mjs):
 * `newsFor(locale)` the seeded news of a language, `listings()` the group
 * finder's listings, `faqs` and `tickets()` the support area's, and
 * `chestRewards` the daily chest's catalogue. Absent fields keep the default.
 */
export async function startFakePortal({ port = 0, host = '127.0.0.1', seed = {} } = {}) {
  const routes = [];
  const sessions = new Map(); // token -> user record
  /** Every request seen: {method, path, cookie}. */
  const requests = [];
  /** Optional per-path delays in ms, for tests of slow answers. */
  const delays = new Map();
  /** Ids of news items deleted by staff; the news routes leave them out. */
  const hiddenNews = new Set();

  /** Called by `close`, after the server has stopped (route modules release what they started). */
  const closers = [];
  /** While set, every request waits unanswered (a hung web API) until `release`. */
  let held = null;

  const portal = {
    onClose(fn) {
      closers.push(fn);
    },
    requests,
    sessions,
    delays,
    hiddenNews,
    users: USERS,
    seed,
    /** The seeded news of one language, newest first. */
    newsFor: seed.newsFor ?? newsFor,
    /** Adds a route; `pattern` is a path with ":name" segments or a RegExp. */
    route(method, pattern, handler) {
      const re =
        pattern instanceof RegExp
          ? pattern
          : new RegExp('^' + pattern.replace(/:[a-zA-Z]+/g, (m) => `(?<${m.slice(1)}>[^/]+)`) + '$');
      routes.push({ method, re, handler });
    },
    userOf(req) {
      const token = parseCookies(req.headers.cookie)[SESSION_COOKIE];
      return token ? sessions.get(token) ?? null : null;
    },
    requireUser(req) {
      const u = portal.userOf(req);
      if (!u) throw new HttpError(401, 'Não autenticado');
      return u;
    },
    countOf(method, pathPrefix) {
      return requests.filter((r) => r.method === method && r.path.startsWith(pathPrefix)).length;
    },
    /** From now on every request is accepted and left unanswered, until `release`. */
    hold() {
      if (held) return;
      let open;
      held = { promise: new Promise((r) => (open = r)), open, waiting: 0 };
    },
    /** Answers every held request at once; later requests are answered as usual. */
    release() {
      const h = held;
      held = null;
      h?.open();
    },
    /** The number of requests held right now. */
    get heldCount() {
      return held?.waiting ?? 0;
    },
  };

  // --- authentication -------------------------------------------------------
  portal.route('GET', '/api/auth/me', ({ req }) => {
    const u = portal.requireUser(req);
    return { usuario: u.usuario, isAdmin: u.isAdmin };
  });
  portal.route('POST', '/api/auth/login', ({ body, res }) => {
    const ident = typeof body?.identificador === 'string' ? body.identificador : '';
    const senha = typeof body?.senha === 'string' ? body.senha : '';
    if (!ident || !senha) throw new HttpError(400, 'Informe usuário e senha.');
    const u = USERS.find(
      (x) => x.usuario.nomeUsuario.toLowerCase() === ident.toLowerCase() || x.usuario.email.toLowerCase() === ident.toLowerCase(),
    );
    if (!u || u.senha !== senha) throw new HttpError(401, 'Usuário ou senha inválidos.');
    const token = randomBytes(18).toString('hex');
    sessions.set(token, u);
    res.setHeader('set-cookie', `${SESSION_COOKIE}=${token}; Path=/; HttpOnly; SameSite=Lax`);
    return { usuario: u.usuario };
  });
  portal.route('POST', '/api/auth/logout', ({ req, res }) => {
    const token = parseCookies(req.headers.cookie)[SESSION_COOKIE];
    if (token) sessions.delete(token);
    res.setHeader('set-cookie', `${SESSION_COOKIE}=; Path=/; Max-Age=0`);
    return { ok: true };
  });

  // --- currency, news, statistics ---------------------------------------------
  portal.route('GET', '/api/dp/saldo', ({ req }) => ({ saldo: portal.requireUser(req).saldo }));
  portal.route('GET', '/api/stats', () => STATS);
  /** The public news of one language; the admin news module replaces it with its own store. */
  portal.publicNews = (locale) => portal.newsFor(locale).filter((n) => !hiddenNews.has(String(n.id)));
  portal.route('GET', '/api/noticias', ({ query }) => portal.publicNews(query.get('locale') ?? 'en'));
  portal.route('GET', '/api/noticias/:slug', ({ params, query }) => {
    const item = portal.publicNews(query.get('locale') ?? 'en').find((n) => n.slug === params.slug);
    if (!item) throw new HttpError(404, 'Notícia não encontrada');
    return item;
  });

  const routesDir = fileURLToPath(new URL('./routes/', import.meta.url));
  const modules = (await readdir(routesDir).catch(() => [])).filter((f) => f.endsWith('.mjs')).sort();
  for (const file of modules) {
    const mod = await import(pathToFileURL(routesDir + file).href);
    await mod.default(portal);
  }

  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url ?? '/', 'http://localhost');
    requests.push({ method: req.method, path: url.pathname + url.search, cookie: req.headers.cookie ?? null });
    const send = (status, value) => {
      const text = JSON.stringify(value);
      res.writeHead(status, { 'content-type': 'application/json; charset=utf-8', 'content-length': Buffer.byteLength(text) });
      res.end(text);
    };
    try {
      if (held) {
        const h = held;
        h.waiting++;
        await h.promise;
        h.waiting--;
      }
      const wait = delays.get(url.pathname);
      if (wait) await new Promise((r) => setTimeout(r, wait));
      let pathMatched = false;
      for (const r of routes) {
        const m = r.re.exec(url.pathname);
        if (!m) continue;
        pathMatched = true;
        if (r.method !== req.method) continue;
        const raw = await readBody(req);
        let body = null;
        if (raw.length) {
          try {
            body = JSON.parse(raw.toString('utf8'));
          } catch {
            throw new HttpError(400, 'JSON inválido');
          }
        }
        const params = Object.fromEntries(Object.entries(m.groups ?? {}).map(([k, v]) => [k, decodeURIComponent(v)]));
        const out = await r.handler({ req, res, url, query: url.searchParams, params, body, raw, portal });
        if (!res.headersSent && !res.writableEnded) send(200, out ?? null);
        return;
      }
      throw pathMatched ? new HttpError(405, 'Método não permitido') : new HttpError(404, 'Rota não encontrada');
    } catch (err) {
      if (res.headersSent) return void res.destroy();
      if (err instanceof HttpError) send(err.status, { erro: err.message });
      else send(500, { erro: 'Erro interno' });
    }
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const { port: bound } = server.address();
  portal.url = `http://${host}:${bound}`;
  portal.port = bound;
  portal.close = async () => {
    await new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    });
    for (const fn of closers) await fn();
  };
  return portal;
}

export { HOSTILE_SLUG };

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const portArg = process.argv.indexOf('--port');
  const port = portArg > 0 ? Number(process.argv[portArg + 1]) : 0;
  const portal = await startFakePortal({ port });
  process.stdout.write(portal.url + '\n');
  const stop = () => portal.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
