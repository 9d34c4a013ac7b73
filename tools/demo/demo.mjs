#!/usr/bin/env node
// `make demo`: every screen of the launcher working without the real servers.
// Starts on loopback the fake web API (which also plays the object storage),
// a realm whose world and login ports accept connections, a small generated
// game client, a published game patch and a published launcher version, and
// a stand-in game; then starts the launcher pointed at all of it, with its
// data in build/demo (fresh on every run). Ends everything when the launcher
// ends (its tray menu's "Sair") or on Ctrl+C.
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startFakePortal } from '../fake-portal/server.mjs';
import { criarZip } from '../fake-portal/zip.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = resolve(ROOT, process.env.BUILD || 'build');
const BINARY = join(BUILD, 'corvanta-launcher');
const HOME = join(BUILD, 'demo');
const CLIENT_PATH = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';
const PATCH_PATH = '/corvanta/patches/corvanta-patch-1.1.zip';
// The demo's realm: the launcher is started with this host, and the client
// ships a realm list that names it, as a real client names the real realm.
const REALM_HOST = '127.0.0.1';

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
for (const d of ['data', 'cache', 'files', 'bin', 'games']) mkdirSync(join(HOME, d), { recursive: true, mode: 0o700 });

// The game client: a Windows-style layout whose Wow.exe starts with "MZ", so
// the launcher starts it through `wine`, which the demo provides below.
const mz = (text) => Buffer.concat([Buffer.from('MZ'), Buffer.from(`\n${text}\n`)]);
writeFileSync(join(HOME, 'files/client.zip'), criarZip([
  ['Corvanta/', ''],
  ['Corvanta/Wow.exe', mz('Corvanta demo client (stand-in)')],
  ['Corvanta/Data/', ''],
  ['Corvanta/Data/enUS/', ''],
  ['Corvanta/Data/enUS/realmlist.wtf', `set realmlist ${REALM_HOST}\r\n`],
  ['Corvanta/Data/art.MPQ', Buffer.alloc(256 * 1024, 7)],
  ['Corvanta/WTF/', ''],
  ['Corvanta/WTF/Config.wtf', `SET locale "ptBR"\r\nSET realmList "${REALM_HOST}"\r\n`],
]));
writeFileSync(join(HOME, 'files/patch.zip'), criarZip([
  ['Data/', ''],
  ['Data/wow-update-base-1.1.MPQ', Buffer.alloc(64 * 1024, 1)],
  ['Interface/', ''],
  ['Interface/corvanta-1.1.txt', 'Corvanta patch 1.1\n'],
]));
// The stand-in for wine: the "game" runs for a minute, or until closed.
writeExecutable(join(HOME, 'bin/wine'), `#!/bin/sh
echo "[demo] the game would start here: $*"
exec sleep 60
`);

const portal = await startFakePortal();
portal.storageFiles.set(CLIENT_PATH, join(HOME, 'files/client.zip'));
portal.storageFiles.set(PATCH_PATH, join(HOME, 'files/patch.zip'));
portal.gamePatch = { versao: '1.1', url: portal.url + PATCH_PATH, notas: 'Demo patch: new interface texts and a data archive.' };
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
  web API and storage  ${portal.url}
  realm                127.0.0.1 (world ${world.port}, login ${login.port})
  data                 ${HOME}
  accounts             thrall / lok-tar-ogar (player), jaina / kul-tiras-1 (staff)
  install the game into a folder of ${join(HOME, 'games')} (or any folder)
Quit with the tray menu's "Sair" or Ctrl+C.`);

const launcher = spawn(BINARY, [], { env, stdio: 'inherit' });
const stop = async (code) => {
  world.close();
  login.close();
  await portal.close();
  process.exit(code);
};
process.on('SIGINT', () => launcher.kill('SIGTERM'));
process.on('SIGTERM', () => launcher.kill('SIGTERM'));
launcher.on('exit', (code, signal) => stop(signal ? 0 : code ?? 0));
