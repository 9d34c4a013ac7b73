// One traced start of a program, for the start-up benches (bench/startup.mjs,
// bench/startup-breakdown.mjs). The program runs with fresh data folders, a
// session bus address nobody serves and a closed loopback port as web API and
// storage, under the start-up tracer (bench/rastro/rastro_inicio.c, loaded
// with LD_PRELOAD): no automation session and no hook of the program itself.
// The tracer's marks go to a file; the start ends once the page's load event
// and its first drawn text are on record.
//
// The program is started through env(1), whose own "main" mark is the moment
// just before it executes the program: the start's time zero.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const RAIZ = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const BUILD = process.env.BUILD || 'build';
export const LAUNCHER = resolve(RAIZ, process.env.CORVANTA_BINARY || `${BUILD}/corvanta-launcher`);
export const BARE = resolve(RAIZ, process.env.BENCH_BARE_BINARY || `${BUILD}/bench/bench_webview_bare`);
export const RASTRO = resolve(RAIZ, process.env.BENCH_TRACER || `${BUILD}/bench/bench_rastro_inicio.so`);
export const DIST = resolve(RAIZ, 'web/dist');

export const esperar = (ms) => new Promise((r) => setTimeout(r, ms));
export const mediana = (v) => {
  const s = v.filter((x) => x != null).sort((a, b) => a - b);
  if (!s.length) return null;
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
export const melhor = (v) => {
  const s = v.filter((x) => x != null);
  return s.length ? Math.min(...s) : null;
};
export const carga = () => loadavg().map((v) => v.toFixed(2)).join(' ');

export function exigir(binarios) {
  for (const [k, b] of Object.entries(binarios))
    if (!existsSync(b)) throw new Error(`${k} not built: ${b} (make bench builds it)`);
}

/** A loopback address nobody listens on: the web-API and storage requests fail at once. */
export function portaFechada() {
  return new Promise((res, rej) => {
    const s = createServer();
    s.once('error', rej);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => res(`http://127.0.0.1:${port}`));
    });
  });
}

function ambiente(base, extra) {
  for (const p of ['data', 'cache', 'runtime', 'config']) mkdirSync(join(base, p), { recursive: true, mode: 0o700 });
  return {
    ...process.env,
    HOME: base,
    XDG_DATA_HOME: join(base, 'data'),
    XDG_CACHE_HOME: join(base, 'cache'),
    XDG_CONFIG_HOME: join(base, 'config'),
    XDG_RUNTIME_DIR: join(base, 'runtime'),
    // A bus of the run's own that nobody serves: no dbus-launch on the display.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(base, 'runtime', 'bus')}`,
    ...extra,
  };
}

/** The tracer's lines: {t (ms since the epoch), pid, processo, marca, detalhe}. */
function lerMarcas(arquivo) {
  if (!existsSync(arquivo)) return [];
  return readFileSync(arquivo, 'utf8')
    .split('\n')
    .filter(Boolean)
    .map((l) => {
      const [t, pid, processo, marca, ...resto] = l.split(' ');
      return { t: Number(t), pid: Number(pid), processo, marca, detalhe: resto.join(' ') };
    });
}

/**
 * Starts `programa` with `extra` in its environment and waits for its page's
 * load event. Returns {marcas, tempos (the page's timings), zero (the exec
 * time)}; times are ms since the epoch.
 */
export async function partida(programa, extra = {}) {
  const base = mkdtempSync(join(tmpdir(), 'corvanta-bench-start-'));
  const arquivo = join(base, 'rastro.txt');
  const env = ambiente(base, { ...extra, LD_PRELOAD: RASTRO, BENCH_TRACE_FILE: arquivo });
  const filho = spawn('env', [programa], { env, detached: true, stdio: 'ignore' });
  try {
    let marcas = [];
    for (let i = 0; ; i++) {
      marcas = lerMarcas(arquivo);
      if (marcas.some((m) => m.marca === 'timing')) break;
      if (i > 600) throw new Error(`${programa}: no load event after 30 s`);
      if (filho.exitCode !== null) throw new Error(`${programa}: ended with code ${filho.exitCode} before its page loaded`);
      await esperar(50);
    }
    const zero = marcas.find((m) => m.marca === 'main' && m.processo === 'env')?.t;
    const tempos = JSON.parse(marcas.find((m) => m.marca === 'timing').detalhe);
    return { marcas: marcas.filter((m) => m.processo !== 'env'), tempos, zero };
  } finally {
    try {
      process.kill(-filho.pid, 'SIGKILL');
    } catch {}
    await esperar(300);
    rmSync(base, { recursive: true, force: true });
  }
}
