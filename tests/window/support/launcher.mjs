// Drives the real launcher through WebKitWebDriver.
//
// The driver is started in a session of its own (setsid), so the driver, the
// launcher and its web processes form one process group that `parar` ends
// whole. The launcher allows automation only because CORVANTA_AUTOMATION=1
// is in the environment the driver passes on. Every run gets fresh data and
// cache folders unless the caller hands in the ones of an earlier run.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { createConnection, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Builder } from 'selenium-webdriver';

const aqui = dirname(fileURLToPath(import.meta.url));
export const RAIZ = resolve(aqui, '../../..');
export const BINARIO = resolve(RAIZ, process.env.CORVANTA_BINARY || 'build/corvanta-launcher');
export const SAIDA = process.env.CORVANTA_TEST_OUTPUT || join(RAIZ, 'test-results');
const DRIVER = process.env.CORVANTA_WEBDRIVER || '/usr/bin/WebKitWebDriver';

export const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `condicao` every 100 ms until it gives a truthy value (returned), or
// fails after `ms` naming what was awaited.
export async function ate(condicao, ms = 10000, oque = 'condition') {
  const inicio = Date.now();
  for (;;) {
    const v = await condicao();
    if (v) return v;
    if (Date.now() - inicio > ms) throw new Error(`${oque} not met after ${ms} ms`);
    await esperar(100);
  }
}

function portaLivre() {
  return new Promise((res, rej) => {
    const s = createServer();
    s.once('error', rej);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => res(port));
    });
  });
}

async function comTempo(promessa, ms, oque) {
  let t;
  const limite = new Promise((_, rej) => {
    t = setTimeout(() => rej(new Error(`${oque}: no answer after ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promessa, limite]);
  } finally {
    clearTimeout(t);
  }
}

// Folders made by this test process, removed when it exits.
const pastasCriadas = [];
process.on('exit', () => {
  for (const p of pastasCriadas) {
    try {
      rmSync(p, { recursive: true, force: true });
    } catch {}
  }
});

// A fresh folder set for one launcher "installation".
export function novaPastaDados() {
  const base = mkdtempSync(join(tmpdir(), 'corvanta-window-'));
  pastasCriadas.push(base);
  for (const p of ['data', 'cache', 'runtime', 'state']) mkdirSync(join(base, p), { mode: 0o700 });
  return base;
}

// Object storage for runs that bring none: it publishes a launcher older than
// any build ("0.0.0"), so the start-up update check finds nothing to install
// and its overlay stays hidden. Started once per test process.
let armazenamentoPadrao = null;
function origemArmazenamentoPadrao() {
  armazenamentoPadrao ??= new Promise((res, rej) => {
    const s = createHttpServer((req, resp) => {
      if (req.url?.startsWith('/corvanta/launcher/latest.json')) {
        const corpo = JSON.stringify({ version: '0.0.0', url: `http://127.0.0.1:${s.address().port}/corvanta/launcher/x`, notes: null });
        resp.writeHead(200, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(corpo) }).end(corpo);
      } else {
        resp.writeHead(404, { 'content-length': 0 }).end();
      }
    });
    s.unref();
    s.once('error', rej);
    s.listen(0, '127.0.0.1', () => res(`http://127.0.0.1:${s.address().port}`));
  });
  return armazenamentoPadrao;
}

// Starts driver + launcher and opens a session on the main page.
// opcoes: { base (folder from novaPastaDados), env (extra variables), args }
export async function iniciar(opcoes = {}) {
  if (!existsSync(BINARIO)) throw new Error(`launcher not built: ${BINARIO}`);
  const base = opcoes.base || novaPastaDados();
  const estado = join(base, 'state');
  const porta = await portaLivre();
  const env = {
    ...process.env,
    CORVANTA_AUTOMATION: '1',
    XDG_DATA_HOME: join(base, 'data'),
    XDG_CACHE_HOME: join(base, 'cache'),
    XDG_RUNTIME_DIR: join(base, 'runtime'),
    CORVANTA_TEST_STATE: estado,
    CORVANTA_TEST_REAL_BINARY: BINARIO,
    CORVANTA_STORAGE_URL: await origemArmazenamentoPadrao(),
    // A session bus of the run's own (none listens there unless a test starts
    // one): without it GLib would autolaunch a bus on the X display through
    // dbus-launch, which outlives the launcher.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(base, 'runtime', 'bus')}`,
    CORVANTA_TEST_CONTROL: join(base, 'controle.sock'),
    ...(opcoes.env || {}),
  };
  const driver = spawn(DRIVER, [`--port=${porta}`, '--host=local'], {
    env,
    detached: true, // setsid: its own process group
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  driver.stderr.on('data', (d) => { stderr += d; });
  const sessao = { driver, base, estado, porta, web: null, stderr: () => stderr, controle: env.CORVANTA_TEST_CONTROL };

  try {
    // Wait for the driver to listen.
    const inicio = Date.now();
    for (;;) {
      try {
        const r = await fetch(`http://127.0.0.1:${porta}/status`);
        if (r.ok) break;
      } catch {}
      if (Date.now() - inicio > 10000) throw new Error('WebKitWebDriver did not start: ' + stderr);
      await esperar(100);
    }
    const caps = {
      browserName: 'corvanta-launcher',
      'webkitgtk:browserOptions': { binary: join(aqui, 'registrar-saida.sh'), args: opcoes.args || [] },
    };
    // The driver hangs without an error when the launcher fails to start.
    sessao.web = await comTempo(
      new Builder().usingServer(`http://127.0.0.1:${porta}`).withCapabilities(caps).build(),
      30000,
      'session creation',
    );
    await esperarPagina(sessao);
  } catch (e) {
    parar(sessao);
    throw e;
  }
  return sessao;
}

// Waits for the main page's load event and the bridge.
export async function esperarPagina(sessao, ms = 20000) {
  const inicio = Date.now();
  for (;;) {
    const pronto = await sessao.web
      .executeScript("return document.readyState === 'complete' && typeof window.__CORVANTA__ === 'object'")
      .catch(() => false);
    if (pronto) return;
    if (Date.now() - inicio > ms) throw new Error('the main page did not finish loading');
    await esperar(100);
  }
}

// Runs an async function in the page: `corpo` is the body of an async
// function; its value (or thrown value, as {erro}) comes back.
export async function noPagina(sessao, corpo, ...args) {
  const script = `const done = arguments[arguments.length - 1];
    (async (...args) => { ${corpo} })(...Array.from(arguments).slice(0, -1))
      .then((valor) => done({ valor }), (erro) => done({ erro: typeof erro === 'string' ? erro : String(erro) }));`;
  await sessao.web.manage().setTimeouts({ script: 15000 });
  return sessao.web.executeAsyncScript(script, ...args);
}

// Logs the launcher in as the fake portal's staff account "jaina" (the
// launcher keeps the cookie); the page reads the session at its next load.
// Returns the login answer.
export async function entrarComoStaff(sessao) {
  const r = await noPagina(
    sessao,
    `return window.__CORVANTA__.invoke('api_request', { request: { method: 'POST', path: '/api/auth/login',
       body: { identificador: 'jaina', senha: 'kul-tiras-1' } } });`,
  );
  if (r.valor?.status !== 200) throw new Error(`staff login failed: ${JSON.stringify(r)}`);
  return r;
}

// Sends one command of the launcher's test-hook socket ("sair": the tray
// menu's "sair"; "clique": a left-button release on the tray icon) and waits
// for its answer (or for the launcher to close the socket as it ends).
export function controlar(sessao, comando, ms = 10000) {
  return new Promise((resolve, reject) => {
    const c = createConnection(sessao.controle);
    let resposta = '';
    const t = setTimeout(() => {
      c.destroy();
      reject(new Error(`test hook "${comando}": no answer after ${ms} ms`));
    }, ms);
    const fim = (valor) => {
      clearTimeout(t);
      c.destroy();
      resolve(valor);
    };
    c.on('connect', () => c.write(`${comando}\n`));
    c.on('data', (d) => {
      resposta += d;
      if (resposta.includes('\n')) fim(resposta.trim());
    });
    c.on('close', () => fim(resposta.trim()));
    c.on('error', (e) => {
      clearTimeout(t);
      reject(e);
    });
  });
}

export function pidLauncher(sessao) {
  const f = join(sessao.estado, 'pid');
  return existsSync(f) ? Number(readFileSync(f, 'utf8').trim()) : null;
}

// The launcher's exit code, once it has ended (null while it runs).
export function codigoSaida(sessao) {
  const f = join(sessao.estado, 'exit');
  return existsSync(f) ? Number(readFileSync(f, 'utf8').trim()) : null;
}

export async function esperarSaida(sessao, ms = 15000) {
  const inicio = Date.now();
  for (;;) {
    const c = codigoSaida(sessao);
    if (c !== null) return c;
    if (Date.now() - inicio > ms) return null;
    await esperar(100);
  }
}

// Ends the driver, the launcher and its web processes: the whole group.
export function parar(sessao) {
  if (!sessao || !sessao.driver || sessao.parado) return;
  sessao.parado = true;
  try {
    process.kill(-sessao.driver.pid, 'SIGKILL');
  } catch {}
}

// A page screenshot after two animation frames, as PNG bytes.
// Without accelerated compositing (the launcher's setting on software GL) the
// driver's screenshot waits for the page's next paint, which a still page
// never makes: while it is taken, a fully transparent 1-pixel element keeps
// changing colour (nothing visible) so the page keeps painting.
export async function capturar(sessao) {
  await noPagina(sessao, 'await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));');
  await sessao.web.executeScript(`
    const d = document.createElement('div');
    d.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;z-index:2147483647';
    document.documentElement.appendChild(d);
    let k = 0;
    const t = setInterval(() => { d.style.backgroundColor = (k++ % 2) ? 'rgba(0,0,0,0)' : 'rgba(255,255,255,0)'; }, 16);
    window.__corvantaPintura = () => { clearInterval(t); d.remove(); };`);
  try {
    return Buffer.from(await sessao.web.takeScreenshot(), 'base64');
  } finally {
    await sessao.web.executeScript('window.__corvantaPintura?.(); delete window.__corvantaPintura;').catch(() => {});
  }
}

// Live processes of the session's group other than the driver itself: the
// launcher and its web and network processes.
function restantesNoGrupo(sessao) {
  const pgid = sessao.driver.pid;
  let n = 0;
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d) || Number(d) === pgid) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${d}/stat`, 'utf8');
    } catch {
      continue;
    }
    // pid (comm) state ppid pgrp ...; comm may hold spaces and parentheses.
    const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(campos[2]) === pgid && campos[0] !== 'Z') n++;
  }
  return n;
}

// After the launcher has ended, its network process still writes local
// storage to disk; wait for the group to empty before ending the driver.
export async function esperarGrupoEsvaziar(sessao, ms = 10000) {
  const inicio = Date.now();
  while (restantesNoGrupo(sessao) > 0 && Date.now() - inicio < ms) await esperar(100);
  return restantesNoGrupo(sessao) === 0;
}
