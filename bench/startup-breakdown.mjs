// Where the launcher's start goes (not a test: it prints a table).
//
// Rounds of four starts in rotating order, each traced from its exec to its
// page's load event by the start-up tracer (bench/partida.mjs), with no
// automation session:
//   - the bare program with a one-line page,
//   - the bare program with its small page (the yardstick of bench/startup.sh),
//   - the bare program serving the launcher's own built front end (web/dist)
//     with the launcher's WebKit settings (cache model, no compositing on
//     software GL), so the cost of our content and of our native shell come
//     apart,
//   - the launcher.
// For each stage it prints the median time since exec (and the load event's
// best), then the launcher's extra time split into native shell (launcher
// against the bare program with the same page) and content (the bare program
// with our page against the bare program with the one-line page).
//
// BENCH_ROUNDS sets the number of rounds (default 9); BENCH_OTHER_LAUNCHER=<path>
// adds another build of the launcher (an earlier one, say) to every round. On a busy machine every
// figure grows; only the rounds' interleaving keeps the comparison fair.
import { BARE, DIST, LAUNCHER, RASTRO, carga, exigir, mediana, melhor, partida, portaFechada, esperar } from './partida.mjs';

const RODADAS = Number(process.env.BENCH_ROUNDS || 9);

const VARIANTES = [
  { id: 'linha', titulo: 'bare, 1 line', programa: BARE, env: { BENCH_BARE_PAGE: 'line' } },
  { id: 'bare', titulo: 'bare, small', programa: BARE, env: {} },
  { id: 'dist', titulo: 'bare, our page', programa: BARE, env: { BENCH_BARE_DIST: DIST, BENCH_BARE_SETTINGS: 'launcher' } },
  { id: 'launcher', titulo: 'launcher', programa: LAUNCHER, env: {} },
];
if (process.env.BENCH_OTHER_LAUNCHER)
  VARIANTES.push({ id: 'outro', titulo: 'other launcher', programa: process.env.BENCH_OTHER_LAUNCHER, env: {} });

const eWeb = (m) => m.processo.startsWith('WebKitWebProc');
const eRede = (m) => m.processo.startsWith('WebKitNetwork');
const duracao = (marcas, inicio, fim) => {
  let total = 0;
  let aberta = null;
  for (const m of marcas) {
    if (m.marca === inicio) aberta = m.t;
    else if (m.marca === fim && aberta !== null) {
      total += m.t - aberta;
      aberta = null;
    }
  }
  return total;
};

// The stages of one start, in ms since its exec (durations where named so).
function etapas({ marcas, tempos, zero }) {
  const ui = marcas.filter((m) => !eWeb(m) && !eRede(m));
  const primeira = (lista, marca, detalhe) => lista.find((m) => m.marca === marca && (!detalhe || m.detalhe.startsWith(detalhe)))?.t;
  const rel = (t) => (t == null ? null : t - zero);
  const conteudoInicial = ui.filter((m) => m.marca === 'resp' && /\.(js|css|woff2|ttf)$/.test(m.detalhe) && m.t <= tempos.dcl);
  return {
    main: rel(primeira(ui, 'main')),
    gtk: rel(primeira(ui, 'gtk-init-end')),
    contexto: rel(primeira(ui, 'context-end')),
    janela: rel(primeira(ui, 'window')),
    loop: rel(primeira(ui, 'loop')),
    mostrada: rel(primeira(ui, 'show')),
    pedida: rel(primeira(ui, 'load-uri')),
    spawn: rel(primeira(ui, 'spawn', 'WebKitWebProcess')),
    mainWeb: rel(marcas.find((m) => eWeb(m) && m.marca === 'main')?.t),
    mainRede: rel(marcas.find((m) => eRede(m) && m.marca === 'main')?.t),
    html: rel(primeira(ui, 'req')),
    origem: rel(tempos.origem),
    conteudo: rel(conteudoInicial.length ? conteudoInicial[conteudoInicial.length - 1].t : null),
    dcl: rel(tempos.dcl),
    pintura: rel(tempos.pintura),
    carga: rel(tempos.carga),
    bandeja: duracao(ui, 'tray', 'tray-end'),
    dbus: duracao(ui, 'dbus', 'dbus-end'),
    pedidos: ui.filter((m) => m.marca === 'req' && m.t <= tempos.carga).length,
  };
}

const LINHAS = [
  ['main', 'main() entered'],
  ['gtk', 'GTK initialised'],
  ['contexto', 'web context made'],
  ['janela', 'first window made'],
  ['loop', 'main loop entered'],
  ['pedida', 'page asked for (load_uri)'],
  ['mostrada', 'window shown'],
  ['spawn', 'web process spawned'],
  ['mainRede', 'network process main()'],
  ['mainWeb', 'web process main()'],
  ['html', 'HTML asked for'],
  ['origem', 'navigation start (page clock)'],
  ['conteudo', 'first scripts, CSS, fonts served'],
  ['dcl', 'DOMContentLoaded (scripts ran)'],
  ['pintura', 'first text drawn'],
  ['carga', 'load event'],
  ['bandeja', 'tray set-up (time spent)'],
  ['dbus', 'blocking D-Bus calls (time spent)'],
  ['pedidos', 'app-scheme requests before load'],
];

const fmt = (v) => (v == null ? '-' : v.toFixed(0));

exigir({ bare: BARE, tracer: RASTRO, 'front end': `${DIST}/index.html`, ...Object.fromEntries(VARIANTES.map((v) => [v.titulo, v.programa])) });
const fechada = await portaFechada();
const env = { CORVANTA_API_URL: fechada, CORVANTA_STORAGE_URL: fechada, CORVANTA_REALM_HOST: '127.0.0.1' };
console.log(`start-up breakdown, ${RODADAS} rounds of ${VARIANTES.length} interleaved starts (load average ${carga()})`);
const r = Object.fromEntries(VARIANTES.map((v) => [v.id, []]));
for (let i = 0; i < RODADAS; i++) {
  const ordem = VARIANTES.map((_, k) => VARIANTES[(k + i) % VARIANTES.length]);
  const linha = [];
  for (const v of ordem) {
    const e = etapas(await partida(v.programa, { ...env, ...v.env }));
    r[v.id].push(e);
    linha.push(`${v.id} ${fmt(e.carga)}`);
    await esperar(300);
  }
  console.log(`  round ${String(i + 1).padStart(2)}: load event ${linha.join(', ')} ms`);
}

const med = (id, k) => mediana(r[id].map((e) => e[k]));
const col = (s) => s.padStart(15);
console.log(`\nmedians, ms since exec (load average now ${carga()}):`);
console.log(`  ${'stage'.padEnd(36)}${VARIANTES.map((v) => col(v.titulo)).join('')}`);
for (const [k, titulo] of LINHAS) console.log(`  ${titulo.padEnd(36)}${VARIANTES.map((v) => col(fmt(med(v.id, k)))).join('')}`);
console.log(`  ${'load event, best'.padEnd(36)}${VARIANTES.map((v) => col(fmt(melhor(r[v.id].map((e) => e.carga))))).join('')}`);

const c = (id) => med(id, 'carga');
console.log('\nload-event ratios of the medians (best in brackets):');
const b = (id) => melhor(r[id].map((e) => e.carga));
for (const l of VARIANTES.filter((v) => v.programa !== BARE))
  for (const base of VARIANTES.filter((v) => v.id === 'linha' || v.id === 'bare'))
    console.log(`  ${l.titulo} / ${base.titulo}: ${(c(l.id) / c(base.id)).toFixed(2)}x (${(b(l.id) / b(base.id)).toFixed(2)}x)`);
console.log(
  `  launcher - bare with the one-line page: ${fmt(c('launcher') - c('linha'))} ms = ` +
    `content ${fmt(c('dist') - c('linha'))} ms (our page in the bare program) + native shell ${fmt(c('launcher') - c('dist'))} ms (the launcher against the bare program with our page)`,
);
