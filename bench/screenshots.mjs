// Screenshots of the launcher's screens as the X server shows them (the
// composited result, not WebKit's own snapshot), to compare a change to the
// rendering settings before and after. Not a test and not run by
// `make bench`:
//   node bench/screenshots.mjs <folder>      (DISPLAY set; CORVANTA_BINARY picks the build)
// then, for two folders, `compare -metric AE -fuzz 2% a/x.png b/x.png diff.png`.
// BENCH_SCREEN_ENV (JSON) adds variables to the launcher's environment.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { By } from 'selenium-webdriver';

import { iniciar, noPagina, parar } from '../tests/window/support/launcher.mjs';

const pasta = resolve(process.argv[2] || 'test-results/screens');
mkdirSync(pasta, { recursive: true });
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

// The launcher's top-level window: the one of the main window's size.
function geometria() {
  const arvore = execFileSync('xwininfo', ['-root', '-children'], { encoding: 'utf8' });
  const m = /"Corvanta Launcher[^"]*".*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/.exec(arvore);
  if (!m) throw new Error('launcher window not found');
  return `${m[1]}x${m[2]}+${m[3]}+${m[4]}`;
}

function capturar(nome) {
  execFileSync('import', ['-window', 'root', '-crop', geometria(), '+repage', join(pasta, `${nome}.png`)]);
  console.log(join(pasta, `${nome}.png`));
}

const s = await iniciar({ env: JSON.parse(process.env.BENCH_SCREEN_ENV || '{}') });
try {
  // The update overlay (its check fails without the storage server).
  const xpContinuar = "//button[normalize-space()='Continue' or normalize-space()='Continuar']";
  let continuar = [];
  for (let i = 0; i < 100 && !continuar.length; i++) {
    await esperar(200);
    continuar = await s.web.findElements(By.xpath(xpContinuar));
  }
  await esperar(1000);
  capturar('01-start');
  if (continuar.length) await continuar[0].click();
  await esperar(1500);
  capturar('02-home');
  const entrar = await s.web.findElements(By.xpath("//button[contains(., 'Log in') or contains(., 'Entrar')]"));
  if (entrar.length) await entrar[0].click();
  await esperar(1500);
  capturar('03-login');
  await noPagina(s, "document.querySelector('[data-testid=login-backdrop]')?.click();");
  for (const id of ['raides', 'comunidade', 'download', 'config']) {
    await noPagina(s, `document.querySelector('[data-nav=${id}]')?.click();`);
    await esperar(1500);
    capturar(`04-${id}`);
  }
} finally {
  parar(s);
}
