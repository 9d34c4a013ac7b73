// A soak run of the real launcher: for a bounded time (CORVANTA_SOAK_SECONDS,
// 90 s by default) it repeats what a player does in a session: installs the
// client (download and extraction with their event streams), applies a
// patch, switches pages, scrolls them with the mouse wheel, changes the
// interface language and opens the real folder chooser (closed with Escape). At the end the launcher must
// still run, answer, and have left no crash.log. A longer run: set
// CORVANTA_SOAK_SECONDS (e.g. 900) and run this file alone.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';

import { criarZip } from '../../tools/fake-portal/zip.mjs';
import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { iniciarArmazenamento } from './support/armazenamento.mjs';
import { janelaComTitulo, teclas } from './support/entrada.mjs';
import { ate, codigoSaida, iniciar, noPagina, novaPastaDados, parar, pidLauncher } from './support/launcher.mjs';

const TITULO_PASTA = 'Selecione a pasta do jogo (instalação existente ou destino do download)';
const SEGUNDOS = Number(process.env.CORVANTA_SOAK_SECONDS || 90);
const CAMINHO_CLIENTE = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';
const CAMINHO_PATCH = '/patches/corvanta-patch-1.1.zip';
const PAGINAS = ['inicio', 'raides', 'recompensas', 'comunidade', 'download', 'suporte', 'config'];
const IDIOMAS = ['pt', 'en', 'es', 'de', 'ru'];

describe('soak: a player session in the real window', { timeout: (SEGUNDOS + 180) * 1000 }, () => {
  let s, portal, armazenamento, base;
  before(async () => {
    base = novaPastaDados();
    const cliente = criarZip([
      ['Corvanta/', ''],
      ['Corvanta/Wow.exe', Buffer.concat([Buffer.from('MZ'), Buffer.from(' stand-in\n')])],
      ['Corvanta/Data/common.MPQ', randomBytes(2 * 1024 * 1024)],
      ['Corvanta/Data/enUS/realmlist.wtf', 'set realmlist logon.corvanta.gg'],
    ]);
    const patch = criarZip([['Data/wow-update-base-18414.MPQ', randomBytes(512 * 1024)]]);
    const manifesto = Buffer.from(JSON.stringify({ version: '0.0.0', url: 'http://127.0.0.1:9/x', notes: null }));
    armazenamento = await iniciarArmazenamento(
      { [CAMINHO_CLIENTE]: cliente, [CAMINHO_PATCH]: patch, '/corvanta/launcher/latest.json': manifesto },
      { pedaco: 64 * 1024, pausaMs: 15 },
    );
    portal = await startFakePortal();
    s = await iniciar({
      base,
      env: { CORVANTA_API_URL: portal.url, CORVANTA_STORAGE_URL: armazenamento.url },
    });
  });
  after(async () => {
    parar(s);
    await armazenamento?.fechar();
    await portal?.close();
  });

  const invocar = (cmd, args) =>
    noPagina(s, 'return await window.__CORVANTA__.invoke(arguments[0], arguments[1]);', cmd, args);

  async function instalar(pasta) {
    mkdirSync(pasta, { recursive: true });
    const zip = join(pasta, 'cliente.zip');
    // Listeners as the game bar has them, so every event reaches a handler.
    await noPagina(
      s,
      `window.__eventos = 0;
       const b = window.__CORVANTA__;
       window.__fim = [await b.listen('progresso-download', () => window.__eventos++),
                       await b.listen('progresso-extracao', () => window.__eventos++),
                       await b.listen('progresso-patch-jogo', () => window.__eventos++)];`,
    );
    for (const [cmd, args] of [
      ['baixar_cliente', { caminhoDestino: zip }],
      ['extrair_cliente', { caminhoZip: zip, pastaDestino: pasta }],
      ['baixar_e_aplicar_patch', { urlDownload: armazenamento.url + CAMINHO_PATCH, versaoPatch: '1.1', pastaJogo: pasta }],
    ]) {
      const r = await invocar(cmd, args);
      assert.equal(r.erro, undefined, `${cmd}: ${r.erro}`);
    }
    const n = (await noPagina(s, 'for (const f of window.__fim) f(); return window.__eventos;')).valor;
    assert.ok(n > 0, 'progress events reached the page');
  }

  const contagem = { roda: 0, teclado: 0 };
  async function rolar() {
    const area = await s.web.findElement(By.css('[data-testid=page-area], main, body'));
    try {
      await s.web.actions().scroll(0, 0, 0, 700, area).perform();
      await s.web.actions().scroll(0, 0, 0, -400, area).perform();
      contagem.roda++;
    } catch {
      // A driver without wheel input: the keyboard scrolls instead.
      await s.web.actions().sendKeys(Key.PAGE_DOWN, Key.PAGE_DOWN, Key.PAGE_UP).perform();
      contagem.teclado++;
    }
  }

  test(`${SEGUNDOS} s of installs, patches, page switches, scrolling, language changes and dialogs`, async (t) => {
    const fim = Date.now() + SEGUNDOS * 1000;
    let voltas = 0;
    while (Date.now() < fim) {
      const pasta = join(base, 'jogos', `v${voltas}`);
      // The install runs while the player moves through the pages.
      const instalacao = instalar(pasta);
      for (const pagina of PAGINAS) {
        await s.web.findElement(By.css(`[data-nav="${pagina}"]`)).click();
        await rolar();
      }
      await instalacao;
      await s.web.findElement(By.css('[data-nav="config"]')).click();
      await ate(() => s.web.executeScript("return !!document.querySelector('[data-testid=language-select]')"), 10000, 'settings');
      await s.web.executeScript(
        "const sel = document.querySelector('[data-testid=language-select]'); sel.value = arguments[0]; sel.dispatchEvent(new Event('change', { bubbles: true }));",
        IDIOMAS[voltas % IDIOMAS.length],
      );
      await rolar();
      // The real GTK chooser, closed with the Escape key: the answer is null.
      await s.web.executeScript(
        "window.__escolha = undefined; window.__CORVANTA__.invoke('selecionar_pasta_jogo').then((v) => { window.__escolha = { v }; }, (e) => { window.__escolha = { e }; });",
      );
      const janela = await ate(() => janelaComTitulo(TITULO_PASTA), 10000, 'folder chooser');
      teclas(janela, 'Escape');
      assert.deepEqual(await ate(() => s.web.executeScript('return window.__escolha;'), 10000, 'chooser answer'), { v: null });
      assert.ok(existsSync(join(pasta, 'Corvanta', 'Wow.exe')) || existsSync(join(pasta, 'Wow.exe')), 'client extracted');
      voltas++;
    }
    t.diagnostic(`${voltas} rounds; scrolled ${contagem.roda} times with the wheel, ${contagem.teclado} with the keyboard`);
    assert.ok(voltas > 0);
    assert.equal(codigoSaida(s), null, 'the launcher still runs');
    assert.ok(pidLauncher(s));
    assert.equal((await noPagina(s, "return await window.__CORVANTA__.app.getVersion();")).valor, '0.3.18');
    const log = join(base, 'data', 'com.corvanta.launcher', 'crash.log');
    assert.ok(!existsSync(log), existsSync(log) ? readFileSync(log, 'utf8') : '');
  });
});
