// The start-up bench's load-time hook (CORVANTA_BENCH_LOAD_FILE) is a test
// hook like the others: without CORVANTA_AUTOMATION=1 the launcher writes
// nothing, and with it the file is the owner's alone whatever the umask.
// The launcher is started directly, without WebDriver, as the bench does.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { BINARIO, esperar, novaPastaDados } from './support/launcher.mjs';

/** Starts the launcher under umask 000 with the hook's file set; answers the file's path and the child. */
function iniciarComGancho(extra) {
  const base = novaPastaDados();
  const saida = join(base, 'medida');
  mkdirSync(saida, { mode: 0o700 });
  const arquivo = join(saida, 'carga.txt');
  const env = {
    ...process.env,
    XDG_DATA_HOME: join(base, 'data'),
    XDG_CACHE_HOME: join(base, 'cache'),
    XDG_RUNTIME_DIR: join(base, 'runtime'),
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(base, 'runtime', 'bus')}`,
    // Nothing listens there: the start-up requests fail at once.
    CORVANTA_API_URL: 'http://127.0.0.1:9',
    CORVANTA_STORAGE_URL: 'http://127.0.0.1:9',
    CORVANTA_BENCH_LOAD_FILE: arquivo,
  };
  delete env.CORVANTA_AUTOMATION;
  Object.assign(env, extra);
  const filho = spawn('/bin/sh', ['-c', 'umask 000; exec "$0"', BINARIO], { env, detached: true, stdio: 'ignore' });
  return { arquivo, saida, filho };
}

function encerrar(filho) {
  try {
    process.kill(-filho.pid, 'SIGKILL');
  } catch {}
}

test('under automation the load-time file is written, owner-only whatever the umask', async () => {
  const com = iniciarComGancho({ CORVANTA_AUTOMATION: '1' });
  try {
    for (let i = 0; !existsSync(com.arquivo); i++) {
      assert.ok(i < 600, 'no load-time file after 30 s');
      assert.equal(com.filho.exitCode, null, 'the launcher ended');
      await esperar(50);
    }
    assert.equal(statSync(com.arquivo).mode & 0o777, 0o600);
    assert.deepEqual(readdirSync(com.saida), ['carga.txt']);
  } finally {
    encerrar(com.filho);
  }
});

test('without automation the launcher writes no load-time file', async () => {
  // As long as a load takes above, and more: nothing appears.
  const sem = iniciarComGancho({});
  try {
    await esperar(6000);
    assert.equal(sem.filho.exitCode, null, 'the launcher ended');
    assert.deepEqual(readdirSync(sem.saida), []);
  } finally {
    encerrar(sem.filho);
  }
});
