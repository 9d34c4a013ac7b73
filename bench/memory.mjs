// Memory and start-up of the launcher against a bare WebKitGTK page (not a
// test: it prints figures). Each round starts the bare program
// (bench_webview_bare) and the launcher fresh, in alternating order, under
// WebKitWebDriver, with fresh data folders; for each start it reads
//   - the time from process start to the main page's load event (the page's
//     own clock: performance.timeOrigin + loadEventStart), and to the
//     navigation's start (performance.timeOrigin: the native side's part),
//   - 5 s after the load event, the PSS and the private memory (clean +
//     dirty) of the whole process tree (UI, network and web processes), from
//     /proc/<pid>/smaps_rollup.
// It prints the medians and the launcher/bare ratios. BENCH_ROUNDS sets the
// number of rounds (default 5); BENCH_SHOT_DIR, when set, keeps a screenshot
// of each program's last start there.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Builder } from 'selenium-webdriver';

import { BARE, LAUNCHER, RAIZ, esperar, exigir, mediana } from './partida.mjs';

const WRAPPER = join(RAIZ, 'tests/window/support/registrar-saida.sh');
const DRIVER = process.env.CORVANTA_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const RODADAS = Number(process.env.BENCH_ROUNDS || 5);
const APOS_LOAD_MS = 5000;
const SHOTS = process.env.BENCH_SHOT_DIR || '';

const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
const btime = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);

function campoStat(pid) {
  const s = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return s.slice(s.lastIndexOf(')') + 2).split(' ');
}
const inicioProcessoMs = (pid) => (btime + Number(campoStat(pid)[19]) / ticks) * 1000;

// The process and all its descendants (the web and network processes, and
// anything a sandbox puts between).
function arvore(raiz) {
  const pais = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      pais.set(Number(d), Number(campoStat(d)[1]));
    } catch {}
  }
  const r = [raiz];
  for (let i = 0; i < r.length; i++) for (const [pid, pai] of pais) if (pai === r[i]) r.push(pid);
  return r;
}

function memoria(pid) {
  try {
    const t = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const campo = (n) => Number(new RegExp(`^${n}:\\s+(\\d+)`, 'm').exec(t)?.[1] || 0);
    return {
      pid,
      nome: readFileSync(`/proc/${pid}/comm`, 'utf8').trim(),
      pss: campo('Pss'),
      privada: campo('Private_Clean') + campo('Private_Dirty'),
    };
  } catch {
    return null; // ended meanwhile, or a kernel thread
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

async function comTempo(p, ms, oque) {
  let t;
  try {
    return await Promise.race([p, new Promise((_, rej) => (t = setTimeout(() => rej(new Error(`${oque}: timed out`)), ms)))]);
  } finally {
    clearTimeout(t);
  }
}

const PROGRAMAS = {
  bare: { binario: BARE, nome: 'webview-bare', env: { BENCH_AUTOMATION: '1' } },
  launcher: { binario: LAUNCHER, nome: 'corvanta-launcher', env: { CORVANTA_AUTOMATION: '1' } },
};

async function medir(qual) {
  const prog = PROGRAMAS[qual];
  const base = mkdtempSync(join(tmpdir(), 'corvanta-bench-mem-'));
  for (const p of ['data', 'cache', 'runtime', 'state', 'config']) mkdirSync(join(base, p), { mode: 0o700 });
  const porta = await portaLivre();
  const env = {
    ...process.env,
    ...prog.env,
    HOME: base,
    XDG_DATA_HOME: join(base, 'data'),
    XDG_CACHE_HOME: join(base, 'cache'),
    XDG_CONFIG_HOME: join(base, 'config'),
    XDG_RUNTIME_DIR: join(base, 'runtime'),
    CORVANTA_TEST_STATE: join(base, 'state'),
    CORVANTA_TEST_REAL_BINARY: prog.binario,
  };
  const driver = spawn(DRIVER, [`--port=${porta}`, '--host=local'], { env, detached: true, stdio: 'ignore' });
  let web;
  try {
    for (let i = 0; ; i++) {
      try {
        if ((await fetch(`http://127.0.0.1:${porta}/status`)).ok) break;
      } catch {}
      if (i > 100) throw new Error('WebKitWebDriver did not start');
      await esperar(100);
    }
    const caps = { browserName: prog.nome, 'webkitgtk:browserOptions': { binary: WRAPPER, args: [] } };
    web = await comTempo(new Builder().usingServer(`http://127.0.0.1:${porta}`).withCapabilities(caps).build(), 30000, 'session');
    for (let i = 0; ; i++) {
      if (await web.executeScript("return document.readyState === 'complete'").catch(() => false)) break;
      if (i > 300) throw new Error(`${qual}: the page did not load`);
      await esperar(50);
    }
    const pid = Number(readFileSync(join(base, 'state', 'pid'), 'utf8').trim());
    const [origem, load] = await web.executeScript(
      "const n = performance.getEntriesByType('navigation')[0]; return [performance.timeOrigin, performance.timeOrigin + n.loadEventStart];",
    );
    const loadMs = load - inicioProcessoMs(pid);
    const navMs = origem - inicioProcessoMs(pid);
    await esperar(Math.max(0, load + APOS_LOAD_MS - Date.now()));
    const processos = arvore(pid).map(memoria).filter(Boolean);
    if (SHOTS) {
      mkdirSync(SHOTS, { recursive: true });
      writeFileSync(join(SHOTS, `${qual}.png`), Buffer.from(await web.takeScreenshot(), 'base64'));
    }
    return {
      loadMs,
      navMs,
      pss: processos.reduce((a, p) => a + p.pss, 0),
      privada: processos.reduce((a, p) => a + p.privada, 0),
      processos,
    };
  } finally {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {}
    await esperar(300);
    rmSync(base, { recursive: true, force: true });
  }
}

const mib = (kib) => (kib / 1024).toFixed(1);

exigir(Object.fromEntries(Object.entries(PROGRAMAS).map(([k, p]) => [k, p.binario])));

const r = { bare: [], launcher: [] };
for (let i = 0; i < RODADAS; i++) {
  const ordem = i % 2 ? ['launcher', 'bare'] : ['bare', 'launcher'];
  for (const qual of ordem) {
    const m = await medir(qual);
    r[qual].push(m);
    console.log(
      `round ${i + 1} ${qual.padEnd(8)}: load event ${m.loadMs.toFixed(0).padStart(5)} ms ` +
        `(navigation start ${m.navMs.toFixed(0).padStart(5)} ms), ` +
        `PSS ${mib(m.pss).padStart(6)} MiB, private ${mib(m.privada).padStart(6)} MiB (` +
        m.processos.map((p) => `${p.nome} ${mib(p.pss)}`).join(', ') +
        ')',
    );
  }
}

const med = (qual, campo) => mediana(r[qual].map((m) => m[campo]));
console.log(`medians over ${RODADAS} alternated rounds (PSS and private memory 5 s after the load event):`);
console.log('              bare    launcher   ratio');
for (const [rotulo, campo, fmt] of [
  ['PSS MiB     ', 'pss', mib],
  ['private MiB ', 'privada', mib],
  ['load ms     ', 'loadMs', (v) => v.toFixed(0)],
  ['nav start ms', 'navMs', (v) => v.toFixed(0)],
]) {
  const b = med('bare', campo);
  const l = med('launcher', campo);
  console.log(`${rotulo} ${fmt(b).padStart(7)} ${fmt(l).padStart(10)}   ${(l / b).toFixed(2)}x`);
}
const rp = med('launcher', 'pss') / med('bare', 'pss');
const rl = med('launcher', 'loadMs') / med('bare', 'loadMs');
console.log(`memory ratio ${rp.toFixed(2)}x (target <= 1.10x): ${rp <= 1.1 ? 'within' : 'OVER'}`);
console.log(`load-event ratio ${rl.toFixed(2)}x (target <= 1.30x): ${rl <= 1.3 ? 'within' : 'OVER'}`);
