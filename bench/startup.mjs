// Start-up of the launcher against a bare WebKitGTK page (not a test: it
// prints figures).
//
// 1. Script sizes: the main page's own script and the shared module it
//    preloads, packed with Brotli the way the executable embeds them, and
//    every chunk loaded later (a screen's code, fetched when it is opened).
// 2. Load event: rounds that start the bare program (bench_webview_bare) and
//    the launcher fresh, in alternating order, each with fresh data folders
//    and no automation session: the start-up tracer (bench/partida.mjs)
//    reads each program's navigation timing once its page has loaded, so
//    nothing but the program runs between its start and its load event.
//    The time is exec -> load event start (the page's own clock).
// 3. First open of the heaviest screen (the raids guide with its dataset),
//    in a separate start under WebKitWebDriver, once the home screen has been
//    idle for a while as a player's would be: the time from the click on its
//    rail item to the first frame painted with the screen in place.
//
// BENCH_ROUNDS sets the number of rounds (default 7); BENCH_OPEN_RUNS the
// number of first-open starts (default 3). The machine's load average is
// printed beside the figures: on a busy machine both programs slow down, and
// only the ratio of interleaved rounds means much.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { BARE, DIST, LAUNCHER, RASTRO, carga, esperar, exigir, mediana, melhor, partida, portaFechada } from './partida.mjs';

const RODADAS = Number(process.env.BENCH_ROUNDS || 7);
const ABERTURAS = Number(process.env.BENCH_OPEN_RUNS || 3);
const ALVO_CARGA = 1.2;
const ALVO_SCRIPTS_KB = 120;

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

async function cargaLadoALado() {
  exigir({ bare: BARE, launcher: LAUNCHER, tracer: RASTRO });
  const fechada = await portaFechada();
  const env = { CORVANTA_API_URL: fechada, CORVANTA_STORAGE_URL: fechada, CORVANTA_REALM_HOST: '127.0.0.1' };
  console.log(`load event, ${RODADAS} alternated rounds without automation (load average ${carga()}):`);
  const r = { bare: [], launcher: [] };
  for (let i = 0; i < RODADAS; i++) {
    const ordem = i % 2 ? ['launcher', 'bare'] : ['bare', 'launcher'];
    const linha = [];
    for (const qual of ordem) {
      const { tempos, zero } = await partida(qual === 'bare' ? BARE : LAUNCHER, env);
      const m = { loadMs: tempos.carga - zero, navMs: tempos.origem - zero };
      r[qual].push(m);
      linha.push(`${qual} ${m.loadMs.toFixed(0).padStart(5)} ms (navigation start ${m.navMs.toFixed(0)})`);
      await esperar(300);
    }
    console.log(`  round ${String(i + 1).padStart(2)}: ${linha.join(', ')}`);
  }
  const med = (q, c) => mediana(r[q].map((m) => m[c]));
  const rl = med('launcher', 'loadMs') / med('bare', 'loadMs');
  const rb = melhor(r.launcher.map((m) => m.loadMs)) / melhor(r.bare.map((m) => m.loadMs));
  console.log(`  medians: bare ${med('bare', 'loadMs').toFixed(0)} ms, launcher ${med('launcher', 'loadMs').toFixed(0)} ms; navigation start bare ${med('bare', 'navMs').toFixed(0)} ms, launcher ${med('launcher', 'navMs').toFixed(0)} ms`);
  console.log(`  load-event ratio ${rl.toFixed(2)}x, of the bests ${rb.toFixed(2)}x (target <= ${ALVO_CARGA.toFixed(2)}x): ${rl <= ALVO_CARGA ? 'within' : 'OVER'} (load average now ${carga()})`);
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
