// Real input for the launcher's windows, through the X server's XTEST
// extension (support/xtest.py): what a mouse and a keyboard send, not events
// made up inside the page.
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { noPagina } from './launcher.mjs';

const aqui = dirname(fileURLToPath(import.meta.url));
const xtest = (modo, args) => execFileSync('/usr/bin/python3', [join(aqui, 'xtest.py'), modo, ...args.map(String)]);

/** The X window id of the top-level window with exactly this title, or null. */
export function janelaComTitulo(titulo) {
  for (const linha of execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' }).split('\n')) {
    const m = /^\s*(0x[0-9a-f]+) "(.*)": \(/.exec(linha);
    if (m && m[2] === titulo) return m[1];
  }
  return null;
}

/** Gives the X window `janela` the input focus and presses each key (keysym names). */
export function teclas(janela, ...nomes) {
  xtest('teclas', [janela, ...nomes]);
}

/**
 * The screen point at the centre of the page's first element matching
 * `seletor`. Without a window manager the page's screen position is the
 * window's.
 */
export async function centroNaTela(sessao, seletor) {
  const r = await noPagina(
    sessao,
    `const b = document.querySelector(arguments[0]).getBoundingClientRect();
     return [screenX + b.left + b.width / 2, screenY + b.top + b.height / 2].map(Math.round);`,
    seletor,
  );
  if (r.erro) throw new Error(r.erro);
  return r.valor;
}

/** A click of the primary button at a screen point. */
export function clicarNaTela([x, y]) {
  xtest('ponteiro', [x, y]);
}

/** `passos` steps of the wheel at a screen point: down when positive, up when negative. */
export function rolarNaTela([x, y], passos) {
  xtest('ponteiro', [x, y, passos > 0 ? 5 : 4, Math.abs(passos)]);
}
