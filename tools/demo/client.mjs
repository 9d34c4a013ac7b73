// The demo's game client: a Windows-style layout (Wow.exe starting with "MZ",
// so the launcher starts it through `wine`) with enough data that download
// and extraction progress can be watched. It is generated once into the
// build folder's cache and reused by every later `make demo`.
import { randomBytes } from 'node:crypto';
import { closeSync, existsSync, mkdirSync, openSync, renameSync, rmSync, writeSync } from 'node:fs';
import { dirname } from 'node:path';
import { escreverZip } from '../fake-portal/zip.mjs';

const MiB = 1024 * 1024;

/** Bump when the layout below changes, so a cached client of the old one is not reused. */
export const CLIENT_LAYOUT = 2;

/** The demo's realm: the launcher is started with this host, and the client
 * ships a realm list that names it, as a real client names the real realm. */
export const REALM_HOST = '127.0.0.1';

/** The entries of the client: [name, size in bytes or text]; folders end in "/". */
export function clientEntries({ dataMiB = 96 } = {}) {
  const entries = [
    ['Corvanta/', null],
    ['Corvanta/Wow.exe', `MZ\nCorvanta demo client (stand-in)\n`],
    ['Corvanta/WTF/', null],
    ['Corvanta/WTF/Config.wtf', `SET locale "ptBR"\r\nSET realmList "${REALM_HOST}"\r\n`],
    ['Corvanta/Data/', null],
    ['Corvanta/Data/enUS/', null],
    ['Corvanta/Data/enUS/realmlist.wtf', `set realmlist ${REALM_HOST}\r\n`],
  ];
  // A few large archives and many small files, as a real client has: half
  // of the data in 8 MiB archives, the rest in 256 KiB cache files.
  const big = Math.floor(dataMiB / 2 / 8);
  for (let i = 1; i <= big; i++) entries.push([`Corvanta/Data/art${i}.MPQ`, 8 * MiB]);
  entries.push(['Corvanta/Cache/', null]);
  const small = Math.max(0, Math.floor(((dataMiB - big * 8) * MiB) / (256 * 1024)));
  for (let i = 1; i <= small; i++) entries.push([`Corvanta/Cache/wdb${String(i).padStart(4, '0')}.bin`, 256 * 1024]);
  return entries;
}

/**
 * Writes the client ZIP (stored entries, so it can be served as it stands)
 * to `path`, through a temporary file renamed at the end: an interrupted
 * generation never leaves a truncated client behind.
 */
export function writeClientZip(path, entries = clientEntries()) {
  mkdirSync(dirname(path), { recursive: true });
  const tmp = `${path}.tmp-${process.pid}`;
  let fd = openSync(tmp, 'w');
  try {
    // Each entry's bytes are made only when it is written: the archive never sits in memory.
    function* withBytes() {
      for (const [name, content] of entries) {
        yield [name, content === null ? Buffer.alloc(0) : typeof content === 'number' ? randomBytes(content) : Buffer.from(content, 'utf8')];
      }
    }
    escreverZip(withBytes(), (buf) => writeSync(fd, buf));
    closeSync(fd);
    fd = null;
    renameSync(tmp, path);
  } catch (e) {
    if (fd !== null) closeSync(fd);
    rmSync(tmp, { force: true });
    throw e;
  }
}

/** The cached client under `cacheDir`, generated first when missing. Answers its path. */
export function cachedClient(cacheDir) {
  const path = `${cacheDir}/client-v${CLIENT_LAYOUT}.zip`;
  if (!existsSync(path)) writeClientZip(path);
  return path;
}
