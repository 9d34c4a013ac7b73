// Start-up figures of the real launcher (not a test): executable size, time
// from process start to the main page's load event, and resident memory of
// the launcher and its WebKit processes once the page has loaded.
//
// The launcher runs under WebKitWebDriver (automation on), which is how the
// page's own clock can be read; every run gets fresh data folders.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { BINARIO, iniciar, noPagina, parar, pidLauncher } from '../tests/window/support/launcher.mjs';

const RODADAS = Number(process.env.BENCH_RUNS || 5);
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
const btime = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);

function campoStat(pid) {
  const s = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return s.slice(s.lastIndexOf(')') + 2).split(' ');
}
// Process start as milliseconds since the epoch (clock-tick resolution).
const inicioProcessoMs = (pid) => (btime + Number(campoStat(pid)[19]) / ticks) * 1000;

function filhos(pid) {
  const r = [];
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      if (Number(campoStat(d)[1]) === pid) r.push(Number(d));
    } catch {}
  }
  return r;
}

function memoriaKiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const rss = Number(/^VmRSS:\s+(\d+)/m.exec(status)?.[1] || 0);
  let pss = 0;
  try {
    pss = Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] || 0);
  } catch {}
  const nome = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  return { pid, nome, rss, pss };
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const tamanho = statSync(BINARIO).size;
const tmp = mkdtempSync(join(tmpdir(), 'corvanta-bench-'));
execFileSync('strip', ['-o', join(tmp, 'stripped'), BINARIO]);
const tamanhoStrip = statSync(join(tmp, 'stripped')).size;
rmSync(tmp, { recursive: true, force: true });
console.log(`executable: ${BINARIO}`);
console.log(`  size ${(tamanho / 1048576).toFixed(2)} MiB (${tamanho} bytes), stripped ${(tamanhoStrip / 1048576).toFixed(2)} MiB`);

const tempos = [];
const memorias = [];
for (let i = 0; i < RODADAS; i++) {
  const s = await iniciar();
  try {
    const pid = pidLauncher(s);
    const r = await noPagina(
      s,
      `const nav = performance.getEntriesByType('navigation')[0];
       return performance.timeOrigin + nav.loadEventStart;`,
    );
    const ms = r.valor - inicioProcessoMs(pid);
    tempos.push(ms);
    await esperar(2000); // let the page settle
    const processos = [pid, ...filhos(pid)].map(memoriaKiB);
    memorias.push(processos);
    const total = processos.reduce((a, p) => a + p.rss, 0);
    console.log(`run ${i + 1}: start -> load event ${ms.toFixed(0)} ms; RSS total ${(total / 1024).toFixed(1)} MiB`);
  } finally {
    parar(s);
  }
  await esperar(500);
}

console.log(`start -> main page load event: median ${mediana(tempos).toFixed(0)} ms over ${RODADAS} runs (min ${Math.min(...tempos).toFixed(0)}, max ${Math.max(...tempos).toFixed(0)})`);
const ultima = memorias[memorias.length - 1];
console.log('resident memory after start (last run):');
for (const p of ultima)
  console.log(`  ${p.nome.padEnd(18)} pid ${String(p.pid).padEnd(8)} RSS ${(p.rss / 1024).toFixed(1).padStart(7)} MiB   PSS ${(p.pss / 1024).toFixed(1).padStart(7)} MiB`);
const somaRss = memorias.map((ps) => ps.reduce((a, p) => a + p.rss, 0));
const somaPss = memorias.map((ps) => ps.reduce((a, p) => a + p.pss, 0));
console.log(`  total RSS median ${(mediana(somaRss) / 1024).toFixed(1)} MiB, total PSS median ${(mediana(somaPss) / 1024).toFixed(1)} MiB`);
