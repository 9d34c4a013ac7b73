// The demo's game client: a Windows-style layout (Wow.exe starting with "MZ",
// so the launcher starts it through `wine`) with enough data that download
// and extraction progress can be watched. It is generated once into the
// build folder's cache and reused by every later `make demo`.
import { randomBytes } from 'node:crypto';
import { closeSync, existsSync, mkdirSync, openSync, renameSync, rmSync, writeSync } from 'node:fs';
import { dirname } from 'node:path';
import { crc32 } from 'node:zlib';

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
    const central = [];
    let offset = 0;
    const put = (buf) => {
      writeSync(fd, buf);
      offset += buf.length;
    };
    for (const [name, content] of entries) {
      const data =
        content === null ? Buffer.alloc(0) : typeof content === 'number' ? randomBytes(content) : Buffer.from(content, 'utf8');
      const bname = Buffer.from(name, 'utf8');
      const crc = crc32(data) >>> 0;
      const local = Buffer.alloc(30);
      local.writeUInt32LE(0x04034b50, 0);
      local.writeUInt16LE(20, 4);
      local.writeUInt16LE(0x0800, 6); // UTF-8 names
      local.writeUInt32LE(crc, 14);
      local.writeUInt32LE(data.length, 18);
      local.writeUInt32LE(data.length, 22);
      local.writeUInt16LE(bname.length, 26);
      const head = Buffer.alloc(46);
      head.writeUInt32LE(0x02014b50, 0);
      head.writeUInt16LE(20, 4);
      head.writeUInt16LE(20, 6);
      head.writeUInt16LE(0x0800, 8);
      head.writeUInt32LE(crc, 16);
      head.writeUInt32LE(data.length, 20);
      head.writeUInt32LE(data.length, 24);
      head.writeUInt16LE(bname.length, 28);
      head.writeUInt32LE(name.endsWith('/') ? 0x10 : 0, 38);
      head.writeUInt32LE(offset, 42);
      central.push(head, bname);
      put(local);
      put(bname);
      put(data);
    }
    const dir = Buffer.concat(central);
    const end = Buffer.alloc(22);
    end.writeUInt32LE(0x06054b50, 0);
    end.writeUInt16LE(entries.length, 8);
    end.writeUInt16LE(entries.length, 10);
    end.writeUInt32LE(dir.length, 12);
    end.writeUInt32LE(offset, 16);
    put(dir);
    put(end);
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
