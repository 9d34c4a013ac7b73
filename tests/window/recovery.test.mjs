// Web-process recovery: the page comes back when its web process is killed,
// a few times in a row, and then the launcher stops reloading.
//
// WebKitWebDriver ends its session when the page's process dies, so the page
// is watched from outside: each load of the main page asks the storage
// server for the launcher's version manifest once (the update check at
// start), and the storage address points at a local server that counts them.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';

import { iniciar, parar, pidLauncher } from './support/launcher.mjs';

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

// Live WebKitWebProcess children of the launcher.
function processosWeb(pid) {
  const r = [];
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const nome = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      if (Number(campos[1]) === pid && campos[0] !== 'Z' && nome.startsWith('WebKitWebProces')) r.push(Number(d));
    } catch {}
  }
  return r;
}

describe('web-process recovery', () => {
  let s;
  let servidor;
  let cargas = 0;
  before(async () => {
    servidor = createServer((req, res) => {
      if (req.url.includes('latest.json')) cargas++;
      res.writeHead(404).end();
    });
    await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
    s = await iniciar({ env: { CORVANTA_STORAGE_URL: `http://127.0.0.1:${servidor.address().port}` } });
  });
  after(() => {
    parar(s);
    servidor.close();
  });

  async function cargasAte(n, ms = 20000) {
    const inicio = Date.now();
    while (cargas < n) {
      if (Date.now() - inicio > ms) throw new Error(`page loads: ${cargas}, expected ${n}`);
      await esperar(100);
    }
  }

  test('three kills in a row: the page is loaded again each time; a fourth within a minute is left alone', async () => {
    const pid = pidLauncher(s);
    await cargasAte(1);
    for (let i = 0; i < 3; i++) {
      const web = processosWeb(pid);
      assert.equal(web.length, 1, 'one web process');
      process.kill(web[0], 'SIGKILL');
      await cargasAte(i + 2);
      const depois = processosWeb(pid);
      assert.equal(depois.length, 1);
      assert.notEqual(depois[0], web[0], 'a new web process');
    }
    process.kill(processosWeb(pid)[0], 'SIGKILL');
    await esperar(3000);
    assert.equal(cargas, 4, 'no fourth reload');
    assert.deepEqual(processosWeb(pid), []);
    process.kill(pid, 0); // the launcher itself runs on
  });
});
