// A stand-in for the Discord client's IPC socket: answers the handshake,
// records every SET_ACTIVITY and answers it, as the real client does.
import { createServer } from 'node:net';
import { rmSync } from 'node:fs';

/** The launcher's presence state that an activity's "details" stands for. */
export function estadoDaAtividade(atividade) {
  if (atividade == null) return 'limpar';
  if (atividade.details === 'Downloading') return 'baixando';
  if (atividade.details === 'Playing World of Warcraft') return 'jogando';
  if (atividade.details === 'In Menus') return 'launcher';
  return `?${atividade.details}`;
}

function quadro(opcode, valor) {
  const corpo = Buffer.from(JSON.stringify(valor));
  const cab = Buffer.alloc(8);
  cab.writeUInt32LE(opcode, 0);
  cab.writeUInt32LE(corpo.length, 4);
  return Buffer.concat([cab, corpo]);
}

/** Listens on `caminho` (…/discord-ipc-0). `atividades` lists the activities received, in order. */
export async function iniciarDiscord(caminho) {
  rmSync(caminho, { force: true });
  const atividades = [];
  const conexoes = new Set();
  const servidor = createServer((sock) => {
    conexoes.add(sock);
    sock.on('close', () => conexoes.delete(sock));
    sock.on('error', () => {});
    let pendente = Buffer.alloc(0);
    sock.on('data', (d) => {
      pendente = Buffer.concat([pendente, d]);
      while (pendente.length >= 8) {
        const op = pendente.readUInt32LE(0);
        const n = pendente.readUInt32LE(4);
        if (pendente.length < 8 + n) break;
        const msg = JSON.parse(pendente.subarray(8, 8 + n).toString('utf8'));
        pendente = pendente.subarray(8 + n);
        if (op === 0) {
          sock.write(quadro(1, { cmd: 'DISPATCH', evt: 'READY', data: { v: 1 } }));
        } else if (op === 1 && msg.cmd === 'SET_ACTIVITY') {
          atividades.push(msg.args?.activity ?? null);
          sock.write(quadro(1, { cmd: 'SET_ACTIVITY', evt: null, nonce: msg.nonce, data: msg.args?.activity ?? null }));
        }
      }
    });
  });
  await new Promise((r) => servidor.listen(caminho, r));
  return {
    atividades,
    estados: () => atividades.map(estadoDaAtividade),
    fechar: () =>
      new Promise((r) => {
        for (const s of conexoes) s.destroy();
        servidor.close(() => r());
      }),
  };
}
