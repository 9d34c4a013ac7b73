// Helpers of the self-update's real-window tests: an installed copy of the
// launcher, a copy that reports another version, the processes of one
// installation, and a WebDriver session on a launcher that the test did not
// start itself (the updater, started by the launcher).
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, readlinkSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { Builder } from 'selenium-webdriver';
import { BINARIO } from './launcher.mjs';

const DRIVER = process.env.CORVANTA_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * The slot that the build keeps for this test (src/app_config/app_config.cpp):
 * the marker text followed by the version, read only under CORVANTA_AUTOMATION=1.
 */
const MARCA_VERSAO = Buffer.from('CORVANTA-VERSAO-TESTE:');

/**
 * The built launcher without its debugging sections (a twentieth of the
 * size: downloads and copies in these tests stay short).
 */
export function copiaSemDepuracao(destino) {
  execFileSync('objcopy', ['--strip-debug', BINARIO, destino]);
  chmodSync(destino, 0o755);
  return destino;
}

/** A copy of `origem` that reports `versao`; the version bytes are written into the slot. */
export function copiaComVersao(origem, destino, versao) {
  const bytes = readFileSync(origem);
  const i = bytes.indexOf(MARCA_VERSAO);
  if (i < 0 || bytes.indexOf(MARCA_VERSAO, i + 1) >= 0) throw new Error('the version slot must be in the build exactly once');
  const v = Buffer.from(versao + '\0');
  if (v.length > 48 - MARCA_VERSAO.length) throw new Error('version too long for the slot');
  v.copy(bytes, i + MARCA_VERSAO.length);
  writeFileSync(destino, bytes, { mode: 0o755 });
  chmodSync(destino, 0o755);
  return destino;
}

/** Installs the launcher `origem` into `pasta` and gives its path. */
export function instalar(pasta, origem) {
  mkdirSync(pasta, { recursive: true });
  const exe = join(pasta, 'corvanta-launcher');
  // Through a new file and a rename: a launcher still running from `exe`
  // keeps its own file.
  copyFileSync(origem, exe + '.tmp');
  chmodSync(exe + '.tmp', 0o755);
  renameSync(exe + '.tmp', exe);
  return exe;
}

export const hash = (arquivo) => createHash('sha256').update(readFileSync(arquivo)).digest('hex');

export function modo(arquivo) {
  return statSync(arquivo).mode & 0o7777;
}

/** The private temporary folder of an installation started with `base` (see novaPastaDados). */
export const pastaTemp = (base) => join(base, 'cache', 'com.corvanta.launcher', 'tmp');

/** Pids of live processes whose executable is `exe` (a deleted file counts too). */
export function processosDe(exe) {
  const pids = [];
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    let alvo;
    try {
      alvo = readlinkSync(`/proc/${d}/exe`);
    } catch {
      continue;
    }
    if (alvo !== exe && alvo !== `${exe} (deleted)`) continue;
    try {
      const estado = readFileSync(`/proc/${d}/stat`, 'utf8');
      if (estado.slice(estado.lastIndexOf(')') + 2)[0] === 'Z') continue;
    } catch {
      continue;
    }
    pids.push(Number(d));
  }
  return pids;
}

/** One variable of a live process's environment. */
export function ambienteDe(pid, nome) {
  const env = readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0');
  const linha = env.find((l) => l.startsWith(nome + '='));
  return linha ? linha.slice(nome.length + 1) : null;
}

export async function ate(condicao, ms = 15000, oque = 'condition') {
  const inicio = Date.now();
  for (;;) {
    const v = await condicao();
    if (v) return v;
    if (Date.now() - inicio > ms) throw new Error(`${oque} not met after ${ms} ms`);
    await esperar(50);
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

/**
 * A session on a launcher that already runs with automation allowed and an
 * inspector server at `endereco` ("127.0.0.1:PORT"): a driver of its own in
 * "target" mode. Ends with `encerrar()`.
 */
export async function conectarAlvo(endereco, ms = 20000) {
  const porta = await portaLivre();
  const driver = spawn(DRIVER, [`--port=${porta}`, '--host=local', `--target=${endereco}`], {
    detached: true,
    stdio: 'ignore',
  });
  const encerrar = () => {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {}
  };
  try {
    await ate(async () => {
      try {
        return (await fetch(`http://127.0.0.1:${porta}/status`)).ok;
      } catch {
        return false;
      }
    }, 10000, 'target driver');
    // The launcher's inspector server may not listen yet: try until it does.
    const inicio = Date.now();
    for (;;) {
      try {
        const web = await Promise.race([
          new Builder().usingServer(`http://127.0.0.1:${porta}`).withCapabilities({ browserName: 'corvanta-launcher' }).build(),
          esperar(5000).then(() => {
            throw new Error('session creation timed out');
          }),
        ]);
        return { web, encerrar };
      } catch (e) {
        if (Date.now() - inicio > ms) throw e;
        await esperar(200);
      }
    }
  } catch (e) {
    encerrar();
    throw e;
  }
}

