// Start-up of the launcher against a bare WebKitGTK page (not a test: it
// prints figures).
//
// 1. Script sizes: the main page's own script and the shared module it
//    preloads, packed with Brotli the way the executable embeds them, and
//    every chunk loaded later (a screen's code, fetched when it is opened).
// 2. Load event: rounds that start the bare program (bench_webview_bare) and
//    the launcher fresh, in alternating order, each with fresh data folders
//    and no automation session: each program writes its own navigation
//    timing to a file once its page has loaded (CORVANTA_BENCH_LOAD_FILE),
//    so nothing but the program runs between its start and its load event.
//    The time is process start -> load event start (the page's own clock).
// 3. First open of the heaviest screen (the raids guide with its dataset),
//    in a separate start under WebKitWebDriver, once the home screen has been
//    idle for a while as a player's would be: the time from the click on its
//    rail item to the first frame painted with the screen in place.
//
// BENCH_ROUNDS sets the number of rounds (default 7); BENCH_OPEN_RUNS the
// number of first-open starts (default 3). The machine's load average is
// printed beside the figures: on a busy machine both programs slow down, and
// only the ratio of interleaved rounds means much.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';
import { execFileSync } from 'node:child_process';

const RAIZ = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const BUILD = process.env.BUILD || 'build';
const LAUNCHER = resolve(RAIZ, process.env.CORVANTA_BINARY || `${BUILD}/corvanta-launcher`);
const BARE = resolve(RAIZ, process.env.BENCH_BARE_BINARY || `${BUILD}/bench/bench_webview_bare`);
const DIST = resolve(RAIZ, 'web/dist');
const RODADAS = Number(process.env.BENCH_ROUNDS || 7);
const ABERTURAS = Number(process.env.BENCH_OPEN_RUNS || 3);
const ALVO_CARGA = 1.3;
const ALVO_SCRIPTS_KB = 120;

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));
const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
const btime = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);
const inicioProcessoMs = (pid) => {
  const s = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return (btime + Number(s.slice(s.lastIndexOf(')') + 2).split(' ')[19]) / ticks) * 1000;
};
const mediana = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const carga = () => loadavg().map((v) => v.toFixed(2)).join(' ');

// ---- 1. script sizes -------------------------------------------------------

// The same packing as tools/embed-assets.mjs.
const brotli = (buf) =>
  brotliCompressSync(buf, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_TEXT,
      [constants.BROTLI_PARAM_SIZE_HINT]: buf.length,
    },
  }).length;
const kb = (n) => (n / 1000).toFixed(1);

function tamanhosScripts() {
  const html = readFileSync(join(DIST, 'index.html'), 'utf8');
  const principal = /<script type="module"[^>]*src="\/(assets\/[^"]+\.js)"/.exec(html)?.[1];
  const precarregados = [...html.matchAll(/<link rel="modulepreload"[^>]*href="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
  if (!principal) throw new Error('no module script in web/dist/index.html (npm run build first)');
  const inicio = [principal, ...precarregados];
  const linha = (f) => {
    const b = readFileSync(join(DIST, f));
    return { f, bruto: b.length, br: brotli(b) };
  };
  console.log('scripts the main page loads at start (Brotli as embedded):');
  const iniciais = inicio.map(linha);
  for (const s of iniciais) console.log(`  ${s.f.padEnd(40)} ${kb(s.bruto).padStart(7)} KB raw ${kb(s.br).padStart(6)} KB Brotli`);
  const soma = iniciais.reduce((a, s) => a + s.br, 0);
  console.log(`  main + shared: ${kb(soma)} KB Brotli (target <= ${ALVO_SCRIPTS_KB} KB): ${soma / 1000 <= ALVO_SCRIPTS_KB ? 'within' : 'OVER'}`);
  const updater = /src="\/(assets\/updater-[^"]+\.js)"/.exec(readFileSync(join(DIST, 'updater.html'), 'utf8'))?.[1];
  const tardios = readdirSync(join(DIST, 'assets'))
    .map((n) => `assets/${n}`)
    .filter((f) => f.endsWith('.js') && !inicio.includes(f) && f !== updater)
    .map(linha)
    .sort((a, b) => b.br - a.br);
  console.log(`loaded when a screen is opened: ${tardios.length} chunks, ${kb(tardios.reduce((a, s) => a + s.br, 0))} KB Brotli in all; largest:`);
  for (const s of tardios.slice(0, 6)) console.log(`  ${s.f.padEnd(40)} ${kb(s.bruto).padStart(7)} KB raw ${kb(s.br).padStart(6)} KB Brotli`);
}

// ---- 2. load event, no automation ------------------------------------------

function portaFechada() {
  // A loopback port nobody listens on: the launcher's web-API and storage
  // requests fail at once instead of leaving the machine.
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

async function medirCarga(qual, fechada) {
  const base = mkdtempSync(join(tmpdir(), 'corvanta-bench-start-'));
  const arquivo = join(base, 'carga.txt');
  const env = ambiente(base, {
    CORVANTA_BENCH_LOAD_FILE: arquivo,
    CORVANTA_API_URL: fechada,
    CORVANTA_STORAGE_URL: fechada,
    CORVANTA_REALM_HOST: '127.0.0.1',
    // The load-time file is a test hook, written only under the automation
    // flag. Both programs get theirs (automation allowed, views marked as
    // automated), and neither gets a WebDriver session.
    ...(qual === 'bare' ? { BENCH_AUTOMATION: '1' } : { CORVANTA_AUTOMATION: '1' }),
  });
  const filho = spawn(qual === 'bare' ? BARE : LAUNCHER, [], { env, detached: true, stdio: 'ignore' });
  try {
    const pid = filho.pid;
    const inicio = inicioProcessoMs(pid);
    for (let i = 0; !existsSync(arquivo); i++) {
      if (i > 600) throw new Error(`${qual}: no load event after 30 s`);
      if (filho.exitCode !== null) throw new Error(`${qual}: ended with code ${filho.exitCode} before its page loaded`);
      await esperar(50);
    }
    const [origem, load] = readFileSync(arquivo, 'utf8').trim().split(' ').map(Number);
    return { loadMs: load - inicio, navMs: origem - inicio };
  } finally {
    try {
      process.kill(-filho.pid, 'SIGKILL');
    } catch {}
    await esperar(300);
    rmSync(base, { recursive: true, force: true });
  }
}

async function cargaLadoALado() {
  for (const [k, b] of [['bare', BARE], ['launcher', LAUNCHER]])
    if (!existsSync(b)) throw new Error(`${k} not built: ${b} (make bench builds it)`);
  const fechada = await portaFechada();
  console.log(`load event, ${RODADAS} alternated rounds without automation (load average ${carga()}):`);
  const r = { bare: [], launcher: [] };
  for (let i = 0; i < RODADAS; i++) {
    const ordem = i % 2 ? ['launcher', 'bare'] : ['bare', 'launcher'];
    const linha = [];
    for (const qual of ordem) {
      const m = await medirCarga(qual, fechada);
      r[qual].push(m);
      linha.push(`${qual} ${m.loadMs.toFixed(0).padStart(5)} ms (navigation start ${m.navMs.toFixed(0)})`);
      await esperar(300);
    }
    console.log(`  round ${String(i + 1).padStart(2)}: ${linha.join(', ')}`);
  }
  const med = (q, c) => mediana(r[q].map((m) => m[c]));
  const rl = med('launcher', 'loadMs') / med('bare', 'loadMs');
  console.log(`  medians: bare ${med('bare', 'loadMs').toFixed(0)} ms, launcher ${med('launcher', 'loadMs').toFixed(0)} ms; navigation start bare ${med('bare', 'navMs').toFixed(0)} ms, launcher ${med('launcher', 'navMs').toFixed(0)} ms`);
  console.log(`  load-event ratio ${rl.toFixed(2)}x (target <= ${ALVO_CARGA.toFixed(2)}x): ${rl <= ALVO_CARGA ? 'within' : 'OVER'} (load average now ${carga()})`);
}

// ---- 3. first open of the heaviest screen ----------------------------------

async function primeiraAbertura() {
  const { iniciar, noPagina, parar } = await import('../tests/window/support/launcher.mjs');
  const tempos = [];
  for (let i = 0; i < ABERTURAS; i++) {
    const s = await iniciar();
    try {
      await esperar(3000); // the home screen idle, as when a player looks at it
      const r = await noPagina(
        s,
        `const t0 = performance.now();
         document.querySelector('[data-nav="raides"]').click();
         for (;;) {
           await new Promise((r) => requestAnimationFrame(r));
           if (document.querySelector('[data-testid="raids-page"]')) break;
           if (performance.now() - t0 > 10000) throw new Error('the raids screen did not appear');
         }
         await new Promise((r) => requestAnimationFrame(r));
         return performance.now() - t0;`,
      );
      if (r.erro) throw new Error(r.erro);
      tempos.push(r.valor);
    } finally {
      parar(s);
    }
    await esperar(300);
  }
  console.log(
    `first open of the raids guide (click -> painted, 3 s after start): median ${mediana(tempos).toFixed(0)} ms over ${ABERTURAS} starts (${tempos.map((t) => t.toFixed(0)).join(', ')})`,
  );
}

tamanhosScripts();
await cargaLadoALado();
await primeiraAbertura();
