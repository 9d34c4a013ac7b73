// A minimal ZIP writer for the tests' fixtures: stored (uncompressed)
// entries with CRC-32, a central directory and its end record.
import { crc32 } from 'node:zlib';

/**
 * Writes a ZIP piece by piece through `emitir(Buffer)`, so a large archive
 * can go straight to a file. entries: an iterable of [name, Buffer | string];
 * a name ending in "/" is a folder.
 */
export function escreverZip(entradas, emitir) {
  const centrais = [];
  let deslocamento = 0;
  let quantas = 0;
  for (const [nome, conteudo] of entradas) {
    const dados = Buffer.isBuffer(conteudo) ? conteudo : Buffer.from(conteudo ?? '');
    const bnome = Buffer.from(nome, 'utf8');
    const crc = crc32(dados) >>> 0;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4); // version needed
    local.writeUInt16LE(0x0800, 6); // UTF-8 names
    local.writeUInt16LE(0, 8); // stored
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(dados.length, 18);
    local.writeUInt32LE(dados.length, 22);
    local.writeUInt16LE(bnome.length, 26);
    emitir(local);
    emitir(bnome);
    emitir(dados);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x0800, 8);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(dados.length, 20);
    central.writeUInt32LE(dados.length, 24);
    central.writeUInt16LE(bnome.length, 28);
    central.writeUInt32LE(nome.endsWith('/') ? 0x10 : 0, 38); // MS-DOS directory flag
    central.writeUInt32LE(deslocamento, 42);
    centrais.push(central, bnome);
    deslocamento += 30 + bnome.length + dados.length;
    quantas++;
  }
  const diretorio = Buffer.concat(centrais);
  const fim = Buffer.alloc(22);
  fim.writeUInt32LE(0x06054b50, 0);
  fim.writeUInt16LE(quantas, 8);
  fim.writeUInt16LE(quantas, 10);
  fim.writeUInt32LE(diretorio.length, 12);
  fim.writeUInt32LE(deslocamento, 16);
  emitir(diretorio);
  emitir(fim);
}

/** The whole archive in memory: entries as `escreverZip` takes them. */
export function criarZip(entradas) {
  const partes = [];
  escreverZip(entradas, (b) => partes.push(b));
  return Buffer.concat(partes);
}
