#!/usr/bin/env node
// `make demo`: every screen of the launcher working without the real servers.
// Starts on loopback the fake web API (which also plays the object storage),
// a realm whose world and login ports accept connections, a generated game
// client served at a player's download speed, a registered game patch 1.1 and
// a published launcher version, and a stand-in game; then starts the launcher
// pointed at all of it, with its data in build/demo (fresh on every run).
// Games installed into build/demo-games, the folder the banner suggests, are
// kept from one run to the next.
// Ends everything when the launcher ends (its tray menu's "Sair") or on
// Ctrl+C, with the launcher's status (a crash is reported, never a quiet 0).
//
//   node tools/demo/demo.mjs [--check]
//
// --check starts everything, waits until the launcher's page has asked the
// web API for its first data (the window is up), then quits the launcher and
// ends: the start-up test of the demo.
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startFakePortal } from '../fake-portal/server.mjs';
import { criarZip } from '../fake-portal/zip.mjs';
import { cachedClient, REALM_HOST } from './client.mjs';
import { DEMO_SEED, withImagesOnPortal } from './content.mjs';
import { describeExit } from './exit.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = resolve(ROOT, process.env.BUILD || 'build');
const BINARY = join(BUILD, 'corvanta-launcher');
const HOME = join(BUILD, 'demo');
const CACHE = join(BUILD, 'demo-cache');
/** Where the banner suggests installing the game: outside HOME, so a rerun keeps it. */
const GAMES = join(BUILD, 'demo-games');
const CLIENT_PATH = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';
/** The client is served at this speed, so progress, pause and resume can be seen. */
const DOWNLOAD_RATE = 6 * 1024 * 1024;
const CHECK = process.argv.includes('--check');
const CHECK_TIMEOUT_MS = 120_000;

/** A TCP port on 127.0.0.1 that accepts connections and says nothing (a realm server). */
function realmPort() {
  return new Promise((res, rej) => {
    const sockets = new Set();
    const s = createServer((c) => {
      sockets.add(c);
      c.on('error', () => {});
      c.on('close', () => sockets.delete(c));
    });
    s.once('error', rej);
    s.listen(0, '127.0.0.1', () => res({ port: s.address().port, close: () => { for (const c of sockets) c.destroy(); s.close(); } }));
  });
}

function writeExecutable(path, text) {
  writeFileSync(path, text);
  chmodSync(path, 0o755);
}

rmSync(HOME, { recursive: true, force: true });
for (const d of ['data', 'cache', 'bin']) mkdirSync(join(HOME, d), { recursive: true, mode: 0o700 });
mkdirSync(GAMES, { recursive: true, mode: 0o700 });

const clientZip = cachedClient(CACHE);
// The stand-in for wine: the "game" runs for a minute, or until closed.
writeExecutable(join(HOME, 'bin/wine'), `#!/bin/sh
echo "[demo] the game would start here: $*"
exec sleep 60
`);

const portal = await startFakePortal({ seed: DEMO_SEED });
withImagesOnPortal(portal);
portal.storageFiles.set(CLIENT_PATH, clientZip);
portal.storageRate = DOWNLOAD_RATE;
// Patch 1.1 is live: registered as staff would have uploaded it, so the patch
// manager lists it and the manifest players read is the newest registered.
portal.registerPatch({
  versao: '1.1',
  nome_arquivo: 'corvanta-patch-1.1.zip',
  notas: 'New interface texts and a data archive.',
  criado_em: new Date(Date.now() - 2 * 24 * 3600 * 1000).toISOString(),
  bytes: criarZip([
    ['Data/', ''],
    ['Data/wow-update-base-1.1.MPQ', Buffer.alloc(64 * 1024, 1)],
    ['Interface/', ''],
    ['Interface/corvanta-1.1.txt', 'Corvanta patch 1.1\n'],
  ]),
});
// The published launcher is this very version: the launcher is current.
portal.launcher.manifest = { version: '0.3.18', url: portal.url + '/corvanta/launcher/corvanta-launcher', notes: 'Demo build' };
portal.launcher.files.set('corvanta-launcher', BINARY);
const world = await realmPort();
const login = await realmPort();

const env = {
  ...process.env,
  PATH: `${join(HOME, 'bin')}:${process.env.PATH}`,
  XDG_DATA_HOME: join(HOME, 'data'),
  XDG_CACHE_HOME: join(HOME, 'cache'),
  CORVANTA_API_URL: portal.url,
  CORVANTA_STORAGE_URL: portal.url,
  CORVANTA_REALM_HOST: REALM_HOST,
  CORVANTA_WORLD_PORT: String(world.port),
  CORVANTA_LOGIN_PORT: String(login.port),
};

console.log(`Corvanta demo
  web API and storage  ${portal.url} (the client downloads at ${DOWNLOAD_RATE / 1024 / 1024} MiB/s)
  realm                127.0.0.1 (world ${world.port}, login ${login.port})
  data                 ${HOME} (fresh on every run)
  accounts             thrall / lok-tar-ogar (player), jaina / kul-tiras-1 (staff)
  games                install into a folder of ${GAMES} (kept between runs) or any folder
Quit with the tray menu's "Sair" or Ctrl+C.`);

const launcher = spawn(BINARY, [], { env, stdio: 'inherit' });
let stopped = false;
const stopLauncher = () => {
  stopped = true;
  launcher.kill('SIGTERM');
};
process.on('SIGINT', stopLauncher);
process.on('SIGTERM', stopLauncher);

let windowUp = false;
if (CHECK) {
  const started = Date.now();
  const timer = setInterval(() => {
    if (portal.countOf('GET', '/api/noticias') > 0 || portal.countOf('GET', '/api/stats') > 0) {
      windowUp = true;
      clearInterval(timer);
      console.log(`[demo] the window is up after ${((Date.now() - started) / 1000).toFixed(1)} s`);
      stopLauncher();
    } else if (Date.now() - started > CHECK_TIMEOUT_MS) {
      clearInterval(timer);
      console.error('[demo] the window did not come up');
      stopLauncher();
    }
  }, 100);
  launcher.on('exit', () => clearInterval(timer));
}

launcher.on('exit', async (code, signal) => {
  world.close();
  login.close();
  await portal.close();
  const end = describeExit({ code, signal, stopped, dataDir: HOME, crashLog: join(HOME, 'data/com.corvanta.launcher/crash.log') });
  if (end.message) console.error(`[demo] ${end.message}`);
  process.exit(CHECK && !windowUp ? end.status || 1 : end.status);
});
