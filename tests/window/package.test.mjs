// The Debian package: built from the optimised executable, unpacked into a
// scratch root, its files checked, and the launcher started from the desktop
// entry's Exec line under Xvfb.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, describe, test } from 'node:test';

import { RAIZ, iniciar, noPagina, parar } from './support/launcher.mjs';

const BUILD = resolve(RAIZ, process.env.BUILD || 'build');
const raiz = mkdtempSync(join(tmpdir(), 'corvanta-pacote-'));
after(() => rmSync(raiz, { recursive: true, force: true }));

function construirPacote() {
  execFileSync('cmake', ['--build', BUILD, '--target', 'package'], { stdio: 'pipe' });
  const pasta = join(BUILD, 'package');
  const debs = readdirSync(pasta).filter((f) => f.endsWith('.deb'));
  assert.equal(debs.length, 1, `one package in ${pasta}: ${debs}`);
  return join(pasta, debs[0]);
}

describe('Debian package', () => {
  let deb;
  let sessao;
  after(() => parar(sessao));

  test('holds the stripped executable, the desktop entry, the hicolor icons and the font licences', () => {
    deb = construirPacote();
    const campo = (f) => execFileSync('dpkg-deb', ['-f', deb, f], { encoding: 'utf8' }).trim();
    assert.equal(campo('Package'), 'corvanta-launcher');
    assert.match(campo('Depends'), /libwebkit2gtk-4\.1-0/);
    execFileSync('dpkg-deb', ['-x', deb, raiz]);

    const exe = join(raiz, 'usr/bin/corvanta-launcher');
    assert.ok(statSync(exe).mode & 0o111, 'executable bit');
    const secoes = execFileSync('readelf', ['-S', exe], { encoding: 'utf8' });
    assert.doesNotMatch(secoes, /\.debug_info/, 'debug info stays out of the package');

    for (const t of [32, 128, 256]) {
      const png = join(raiz, `usr/share/icons/hicolor/${t}x${t}/apps/com.corvanta.launcher.png`);
      const info = execFileSync('identify', ['-format', '%w %h', png], { encoding: 'utf8' });
      assert.equal(info, `${t} ${t}`);
    }
    for (const f of ['Inter-OFL.txt', 'Cinzel-OFL.txt']) {
      assert.match(readFileSync(join(raiz, 'usr/share/doc/corvanta-launcher/fonts', f), 'utf8'), /SIL OPEN FONT LICENSE/i);
    }
  });

  test('starts from the desktop entry and shows the main page', async () => {
    assert.ok(deb, 'package built by the test above');
    const entrada = readFileSync(join(raiz, 'usr/share/applications/com.corvanta.launcher.desktop'), 'utf8');
    assert.match(entrada, /^Icon=com\.corvanta\.launcher$/m);
    const exec = entrada.match(/^Exec=(.+)$/m)[1].trim().split(/\s+/);
    const programa = join(raiz, 'usr/bin', exec[0]);
    assert.ok(existsSync(programa), `Exec names ${exec[0]} in /usr/bin`);
    sessao = await iniciar({ env: { CORVANTA_TEST_REAL_BINARY: programa }, args: exec.slice(1) });
    const titulo = await noPagina(sessao, 'return document.title;');
    assert.match(titulo.valor, /^Corvanta Launcher/);
    const versao = await noPagina(sessao, 'return await window.__CORVANTA__.app.getVersion();');
    assert.equal(versao.valor, '0.3.18');
  });
});
