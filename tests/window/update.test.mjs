// The launcher's self-update in the real executable: an installed 0.3.18
// finds 0.3.19 on the fake storage, hands over to its updater copy, which
// downloads, checks, starts once with --versao and swaps in the new executable
// and starts it; a corrupt download, a launcher of another version and an
// updater killed at each step leave a runnable launcher.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { By } from 'selenium-webdriver';

import { centroNaTela, clicarNaTela, janelaComTitulo, rolarNaTela, teclas } from './support/entrada.mjs';
import { SAIDA, capturar, esperar, esperarSaida, iniciar, noPagina, novaPastaDados, parar } from './support/launcher.mjs';
import {
  ambienteDe,
  ate,
  conectarAlvo,
  copiaComVersao,
  copiaSemDepuracao,
  hash,
  instalar,
  modo,
  pastaTemp,
  processosDe,
} from './support/atualizacao.mjs';

const NOVA = '0.3.19';

let portal;
let antigoExe; // the installed 0.3.18 build
let novoExe; // the published 0.3.19 build
let hashAntigo;
let hashNovo;

before(async () => {
  portal = await startFakePortal();
  const pub = novaPastaDados();
  antigoExe = copiaSemDepuracao(join(pub, 'corvanta-launcher-0.3.18'));
  novoExe = copiaComVersao(antigoExe, join(pub, `corvanta-launcher-${NOVA}`), NOVA);
  writeFileSync(join(pub, 'corrompido'), '<html><body>503 Service Unavailable</body></html>\n'.repeat(2000));
  portal.launcher.files.set(`corvanta-launcher-${NOVA}`, novoExe);
  portal.launcher.files.set('corrompido', join(pub, 'corrompido'));
  // A whole, working launcher, but not the version published.
  portal.launcher.files.set('outra-versao', antigoExe);
  hashAntigo = hash(antigoExe);
  hashNovo = hash(novoExe);
});
after(() => portal?.close());

/** Publishes `arquivo` as version `versao`. */
function publicar(versao, arquivo = `corvanta-launcher-${NOVA}`) {
  portal.launcher.manifest = { version: versao, url: `${portal.url}/corvanta/launcher/${arquivo}`, notes: 'Notas' };
}

/**
 * An installation of 0.3.18 under a fresh base, started through WebDriver
 * with nothing newer published, once its first check has run.
 */
async function iniciarInstalado(instalacao) {
  const base = instalacao?.base ?? novaPastaDados();
  const exe = instalacao?.exe ?? instalar(join(base, 'instalado'), antigoExe);
  publicar('0.3.18');
  const env = { CORVANTA_API_URL: portal.url, CORVANTA_STORAGE_URL: portal.url, CORVANTA_TEST_REAL_BINARY: exe };
  const manifestos = () => portal.requests.filter((r) => r.path.startsWith('/corvanta/launcher/latest.json')).length;
  const vistos = manifestos();
  const s = await iniciar({ base, env });
  // The first load's overlay has checked (and removed a marker an earlier
  // round left, since nothing newer is published yet).
  const marcador = join(pastaTemp(base), 'corvanta-update-attempted');
  await ate(() => manifestos() > vistos && !existsSync(marcador), 15000, 'first check');
  await esperar(200);
  const antes = await noPagina(s, 'return await window.__CORVANTA__.app.getVersion();');
  assert.equal(antes.valor, '0.3.18');
  return { s, base, exe, env, temp: pastaTemp(base), copia: join(pastaTemp(base), 'corvanta-updater') };
}

/**
 * `iniciarInstalado`, then `arquivo` is published as `versao` (0.3.19) and
 * the main page reloaded, so its update overlay starts the hand-over.
 */
async function iniciarAtualizacao(arquivo, instalacao, versao = NOVA) {
  const i = await iniciarInstalado(instalacao);
  publicar(versao, arquivo);
  const t0 = Date.now();
  await i.s.web.executeScript('location.reload(); return true;').catch(() => {});
  const [pid] = await ate(() => {
    const p = processosDe(i.copia);
    return p.length ? p : null;
  }, 15000, 'updater process');
  return { ...i, pid, t0 };
}

/** A session on the running updater (through its inherited inspector address). */
async function sessaoUpdater(u) {
  const endereco = ambienteDe(u.pid, 'WEBKIT_INSPECTOR_SERVER');
  assert.ok(endereco, 'the updater inherited the inspector address');
  return conectarAlvo(endereco);
}

/** Starts the launcher at `exe` once more and reads the version it reports. */
async function versaoReportada(base, exe, env) {
  const s = await iniciar({ base, env: { ...env, CORVANTA_TEST_REAL_BINARY: exe } });
  try {
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       return { app: await b.app.getVersion(), info: await b.invoke('verificar_atualizacao') };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    return r.valor;
  } finally {
    parar(s);
  }
}

describe('launcher self-update', () => {
  test('a whole update: overlay, updater progress, swap, new launcher started, marker gone', async () => {
    portal.launcher.rate = 256 * 1024; // a few seconds, so the progress can be watched
    const u = await iniciarAtualizacao();
    let alvo;
    try {
      assert.equal(hash(u.exe), hashAntigo);
      // The marker of this attempt was written by the hand-over.
      assert.ok(existsSync(join(u.temp, 'corvanta-update-attempted')));
      alvo = await sessaoUpdater(u);
      const pagina = await alvo.web.executeScript('return { href: location.href, label: window.__CORVANTA__.label };');
      assert.deepEqual(pagina, { href: 'corvanta://app/updater.html', label: 'updater' });
      // Progress: the bar moves while the download runs.
      const vistos = new Set();
      await ate(async () => {
        const p = await alvo.web
          .executeScript("const e = document.querySelector('[data-testid=updater-percent]'); return e && e.textContent;")
          .catch(() => null);
        if (p) vistos.add(p);
        return vistos.size >= 3;
      }, 20000, 'three progress readings');
      // The executable is replaced by the published build, whole, 0755.
      await ate(() => existsSync(u.exe) && hash(u.exe) === hashNovo, 30000, 'executable replaced').catch(async (e) => {
        const texto = await alvo.web.executeScript('return document.body.innerText;').catch((x) => String(x));
        throw new Error(`${e.message}; updater page: ${texto}`);
      });
      assert.equal(modo(u.exe), 0o755);
      const fase = await alvo.web.executeScript('return document.querySelector("main").dataset.fase;').catch(() => 'fechada');
      assert.ok(['concluido', 'fechada'].includes(fase), fase);
      // The new launcher runs from the original path; its overlay removes the marker.
      await ate(() => processosDe(u.exe).length > 0, 15000, 'new launcher started');
      await ate(() => !existsSync(join(u.temp, 'corvanta-update-attempted')), 20000, 'marker removed');
      const segundos = (Date.now() - u.t0) / 1000;
      console.log(`# whole update (throttled to 256 KiB/s): ${segundos.toFixed(1)} s`);
      assert.ok(!existsSync(join(u.temp, 'corvanta-launcher-update')), 'download removed');
      // The updater ends (its window closes 1.5 s after the answer).
      await ate(() => processosDe(u.copia).length === 0, 15000, 'updater ended');
      assert.ok(!existsSync(u.copia), 'updater copy removed');
    } finally {
      alvo?.encerrar();
      parar(u.s); // the group: first driver, new launcher
    }
    const v = await versaoReportada(u.base, u.exe, u.env);
    assert.equal(v.app, NOVA);
    assert.equal(v.info.versao_local, NOVA);
    assert.equal(v.info.atualizacao_disponivel, false);
  });

  test('the time of a whole update at full speed', async () => {
    portal.launcher.rate = 0;
    const u = await iniciarAtualizacao();
    try {
      await ate(() => existsSync(u.exe) && hash(u.exe) === hashNovo, 30000, 'executable replaced');
      const trocado = (Date.now() - u.t0) / 1000;
      await ate(() => !existsSync(join(u.temp, 'corvanta-update-attempted')), 30000, 'marker removed');
      const total = (Date.now() - u.t0) / 1000;
      console.log(`# whole update at full speed: swapped after ${trocado.toFixed(1)} s, new launcher current after ${total.toFixed(1)} s`);
    } finally {
      parar(u.s);
    }
  });

  test('--versao prints the version and ends, with no display and no environment', () => {
    const versao = (exe, env) => execFileSync(exe, ['--versao'], { env, encoding: 'utf8', timeout: 10000 });
    assert.equal(versao(antigoExe, {}), '0.3.18\n');
    // The test build's version counts only under automation, as when it runs.
    assert.equal(versao(novoExe, {}), '0.3.18\n');
    assert.equal(versao(novoExe, { CORVANTA_AUTOMATION: '1' }), `${NOVA}\n`);
  });

  test('a version published as "0.3.19.0" is installed by the build that prints 0.3.19, once', async () => {
    portal.launcher.rate = 0;
    const u = await iniciarAtualizacao(undefined, undefined, `${NOVA}.0`);
    try {
      await ate(() => existsSync(u.exe) && hash(u.exe) === hashNovo, 30000, 'executable replaced').catch(async (e) => {
        const alvo = await sessaoUpdater(u).catch(() => null);
        const texto = await alvo?.web.executeScript('return document.body.innerText;').catch((x) => String(x));
        alvo?.encerrar();
        throw new Error(`${e.message}; updater page: ${texto}`);
      });
      // The new launcher finds nothing newer than "0.3.19.0": it removes the
      // marker and hands over no more.
      await ate(() => !existsSync(join(u.temp, 'corvanta-update-attempted')), 30000, 'marker removed');
      await ate(() => processosDe(u.copia).length === 0, 15000, 'updater ended');
      await esperar(1000);
      assert.deepEqual(processosDe(u.copia), [], 'no second hand-over');
    } finally {
      parar(u.s);
    }
    const v = await versaoReportada(u.base, u.exe, u.env);
    assert.equal(v.app, NOVA);
    assert.equal(v.info.atualizacao_disponivel, false);
  });

  test('a newer version that is not clean is not offered: the overlay names it, Continuar and the settings check with real clicks', async () => {
    const i = await iniciarInstalado();
    const { s } = i;
    const publicada = ` ${NOVA}`; // a blank before the number
    const erro = `Versão publicada inválida: "${publicada}" (uma versão tem só números separados por pontos, como "0.3.19").`;
    const downloads = () =>
      portal.requests.filter((r) => r.path.startsWith('/corvanta/launcher/') && !r.path.startsWith('/corvanta/launcher/latest.json')).length;
    const baixados = downloads();
    try {
      publicar(publicada);
      await s.web.executeScript('location.reload(); return true;').catch(() => {});
      const overlay = await ate(async () => {
        const e = await s.web.findElements(By.css('[data-testid=auto-update-overlay][data-estado=erro]'));
        return e[0];
      }, 15000, 'the overlay in its error state');
      assert.ok((await overlay.getText()).includes(erro), await overlay.getText());
      // Nothing handed over: the launcher runs on, nothing was written or downloaded.
      assert.ok(processosDe(i.exe).length > 0, 'the launcher still runs');
      assert.deepEqual(processosDe(i.copia), []);
      for (const f of ['corvanta-update-attempted', 'corvanta-updater', 'corvanta-launcher-update'])
        assert.ok(!existsSync(join(i.temp, f)), `${f} written`);
      assert.equal(downloads(), baixados);

      // The player goes on into the launcher with a real click on Continuar.
      const clicar = async (el) => s.web.actions().move({ origin: el }).click().perform();
      await clicar(await overlay.findElement(By.css('button')));
      await ate(async () => (await s.web.findElements(By.css('[data-testid=auto-update-overlay]'))).length === 0, 5000, 'overlay gone');

      // The settings screen's check shows the same error.
      await clicar(await s.web.findElement(By.css('[data-nav=config]')));
      const secao = await ate(async () => (await s.web.findElements(By.css('[data-testid=launcher-update-section]')))[0], 15000, 'settings');
      await noPagina(s, `document.querySelector('[data-testid=launcher-update-section]').scrollIntoView({ block: 'nearest' });`);
      await clicar(await secao.findElement(By.css(':scope > button')));
      await ate(async () => (await secao.getText()).includes(erro), 15000, 'the error in the settings block');
      assert.equal(downloads(), baixados);
      assert.ok(!existsSync(join(i.temp, 'corvanta-update-attempted')));
      writeFileSync(join(SAIDA, 'window-update-versao-invalida.png'), await capturar(s));
    } finally {
      parar(s);
    }
  });

  /** `inicio` followed by ".0" until the text is at least `tamanho` characters long. */
  function versaoLonga(inicio, tamanho) {
    let v = inicio;
    while (v.length < tamanho) v += '.0';
    return v;
  }

  /** The page at `largura` x `altura`, once the window has taken the size. */
  async function tamanho(s, largura, altura) {
    await s.web.manage().window().setRect({ width: largura, height: altura });
    await ate(
      () => noPagina(s, 'return innerWidth === arguments[0] && innerHeight === arguments[1];', largura, altura).then((r) => r.valor),
      5000,
      `a ${largura}x${altura} page`,
    );
  }

  /** Where an element lies in the page and how far its layer scrolls. */
  const medir = (s, seletor) =>
    noPagina(
      s,
      `const e = document.querySelector(arguments[0]);
       const c = document.querySelector('[data-testid=auto-update-overlay]');
       const b = e.getBoundingClientRect();
       return { topo: b.top, base: b.bottom, esquerda: b.left, direita: b.right, rolagem: c ? c.scrollTop : 0,
                altura: innerHeight, largura: innerWidth, larga: c ? c.scrollWidth > c.clientWidth : false };`,
      seletor,
    ).then((r) => r.valor);

  test('a 3,000-character version that is not clean at 800x480: the overlay names its start, Continuar is in the window; in a smaller window the wheel and the keys scroll the layer', async () => {
    const { s } = await iniciarInstalado();
    try {
      await tamanho(s, 800, 480);
      const publicada = versaoLonga(' 0.4', 3000);
      publicar(publicada);
      await s.web.executeScript('location.reload(); return true;').catch(() => {});
      const overlay = await ate(
        async () => (await s.web.findElements(By.css('[data-testid=auto-update-overlay][data-estado=erro]')))[0],
        15000,
        'the overlay in its error state',
      );
      // Named by its first 64 characters, quoted, then an ellipsis.
      const texto = await overlay.getText();
      assert.ok(texto.includes(`Versão publicada inválida: "${publicada.slice(0, 64)}…"`), texto);
      assert.ok(texto.length < 400, `${texto.length} characters shown`);
      const botao = '[data-testid=auto-update-overlay] button';
      const m = await medir(s, botao);
      assert.ok(m.topo >= 0 && m.base <= m.altura && m.direita <= m.largura, JSON.stringify(m));
      assert.equal(m.larga, false, 'nothing runs off the side');
      writeFileSync(join(SAIDA, 'window-update-versao-longa-800.png'), await capturar(s));

      // A window lower than the layer's content: Continuar starts below its
      // bottom edge; the wheel brings it up, Home and End move the layer.
      await tamanho(s, 800, 150);
      const abaixo = await medir(s, botao);
      assert.ok(abaixo.base > abaixo.altura, `Continuar below the window: ${JSON.stringify(abaixo)}`);
      rolarNaTela(await centroNaTela(s, '[data-testid=auto-update-overlay]'), 5);
      await ate(async () => (await medir(s, botao)).base <= 150, 5000, 'Continuar scrolled into the window');
      const janela = janelaComTitulo('Corvanta Launcher — WoW Mists of Pandaria 5.4.8');
      assert.ok(janela, 'the main window');
      teclas(janela, 'Home');
      await ate(async () => (await medir(s, botao)).rolagem === 0, 5000, 'Home scrolls to the top');
      teclas(janela, 'End');
      await ate(async () => {
        const f = await medir(s, botao);
        return f.rolagem > 0 && f.base <= f.altura;
      }, 5000, 'End scrolls to the bottom');

      // A real click on Continuar lets the player into the launcher.
      clicarNaTela(await centroNaTela(s, botao));
      await ate(async () => (await s.web.findElements(By.css('[data-testid=auto-update-overlay]'))).length === 0, 5000, 'overlay gone');
    } finally {
      parar(s);
    }
  });

  test('a long clean version offered in the settings screen wraps inside its section', async () => {
    const { s } = await iniciarInstalado();
    try {
      await tamanho(s, 800, 480);
      const publicada = versaoLonga('0.40', 806);
      publicar(publicada);
      await s.web.executeScript('window.scrollTo(0, 0); return true;');
      const clicar = async (seletor) => clicarNaTela(await centroNaTela(s, seletor));
      await clicar('[data-nav=config]');
      await ate(async () => (await s.web.findElements(By.css('[data-testid=launcher-update-section]'))).length > 0, 15000, 'settings');
      await noPagina(s, `document.querySelector('[data-testid=launcher-update-section] > button').scrollIntoView({ block: 'center' });`);
      await clicar('[data-testid=launcher-update-section] > button');
      // The element that shows the offered version.
      const versaoOferecida = `Array.from(document.querySelectorAll('[data-testid=launcher-update-section] span'))
                                 .find((e) => e.textContent.trim() === arguments[0])`;
      await ate(async () => (await noPagina(s, `return !!${versaoOferecida};`, publicada)).valor, 15000, 'the offer');
      const r = await noPagina(
        s,
        `const secao = document.querySelector('[data-testid=launcher-update-section]').getBoundingClientRect();
         const v = ${versaoOferecida};
         const b = v.getBoundingClientRect();
         v.scrollIntoView({ block: 'center' });
         return { secao: [secao.left, secao.right], versao: [b.left, b.right], larga: v.scrollWidth > v.clientWidth + 1 };`,
        publicada,
      );
      const { secao, versao, larga } = r.valor;
      assert.ok(versao[0] >= secao[0] && versao[1] <= secao[1], `version ${versao} inside section ${secao}`);
      assert.equal(larga, false);
      writeFileSync(join(SAIDA, 'window-update-versao-longa-config.png'), await capturar(s));
    } finally {
      parar(s);
    }
  });

  test('the updater page scrolls a long error in its fixed window: Fechar is reached with the wheel and the keys, a real click ends the mode', async () => {
    const base = novaPastaDados();
    const args = join(base, 'args.json');
    // An original path the updater refuses (relative), named whole in its error.
    const exe = 'instalado/'.repeat(300);
    writeFileSync(args, JSON.stringify({ exe_original: exe, url: `${portal.url}/corvanta/launcher/x`, versao_alvo: NOVA }));
    const s = await iniciar({ base, args: ['--updater', args], env: { CORVANTA_STORAGE_URL: portal.url } });
    try {
      const erro = await ate(
        () => s.web.executeScript("const e = document.querySelector('[data-testid=updater-erro]'); return e && e.textContent;"),
        15000,
        'updater error',
      );
      assert.equal(erro, `Executável original inválido: ${exe}`);
      const fechar = 'main button';
      const posicao = () =>
        noPagina(
          s,
          `const b = document.querySelector(arguments[0]).getBoundingClientRect();
           return { base: b.bottom, altura: innerHeight, rolagem: document.querySelector('main').scrollTop };`,
          fechar,
        ).then((r) => r.valor);
      const antes = await posicao();
      assert.ok(antes.base > antes.altura, `Fechar below the window: ${JSON.stringify(antes)}`);
      const janela = janelaComTitulo('Atualizando Corvanta Launcher');
      assert.ok(janela, 'the updater window');
      teclas(janela, 'End');
      await ate(async () => (await posicao()).base <= antes.altura, 5000, 'End brings Fechar into the window');
      teclas(janela, 'Home');
      await ate(async () => (await posicao()).rolagem === 0, 5000, 'Home scrolls back to the top');
      rolarNaTela(await centroNaTela(s, 'main'), 60);
      await ate(async () => (await posicao()).base <= antes.altura, 5000, 'the wheel brings Fechar into the window');
      writeFileSync(join(SAIDA, 'window-updater-erro-longo.png'), await capturar(s));
      clicarNaTela(await centroNaTela(s, fechar));
      assert.equal(await esperarSaida(s), 0);
    } finally {
      parar(s);
    }
  });

  for (const [arquivo, oque] of [
    ['corrompido', 'a download that is no program'],
    ['outra-versao', 'a launcher that does not answer with the published version'],
  ])
    test(`${oque} leaves the old launcher in place and runnable`, () => recusada(arquivo));

  async function recusada(arquivo) {
    portal.launcher.rate = 0;
    const u = await iniciarAtualizacao(arquivo);
    let alvo;
    try {
      alvo = await sessaoUpdater(u);
      const texto = await ate(
        () =>
          alvo.web
            .executeScript("const e = document.querySelector('[data-testid=updater-erro]'); return e && e.textContent;")
            .catch(() => null),
        20000,
        'updater error',
      );
      assert.equal(texto, 'Arquivo de atualização inválido.');
      // The refusal takes the download and the updater's copy with it.
      assert.ok(!existsSync(join(u.temp, 'corvanta-launcher-update')), 'download removed');
      assert.ok(!existsSync(u.copia), 'updater copy removed');
      assert.equal(hash(u.exe), hashAntigo);
      assert.equal(modo(u.exe), 0o755);
      // The window stays with its error; no launcher was started.
      await esperar(500);
      assert.deepEqual(processosDe(u.exe), []);
      assert.ok(existsSync(join(u.temp, 'corvanta-update-attempted')), 'the marker stops the next automatic attempt');
    } finally {
      alvo?.encerrar();
      parar(u.s);
    }
    const v = await versaoReportada(u.base, u.exe, u.env);
    assert.equal(v.app, '0.3.18');
  }

  test('an updater killed during the download, right after it and at the swap leaves a runnable launcher', async () => {
    const base = novaPastaDados();
    const exe = instalar(join(base, 'instalado'), antigoExe);
    const download = join(pastaTemp(base), 'corvanta-launcher-update');
    const tamanho = statSync(novoExe).size;
    const tamanhoDe = (f) => (existsSync(f) ? statSync(f).size : -1);
    let inode = 0;
    const momentos = [
      ['during the download', 128 * 1024, () => tamanhoDe(download) > 0 && tamanhoDe(download) < tamanho],
      ['right after the download', 0, () => tamanhoDe(download) === tamanho],
      // The fresh file beside the launcher, or (when the copy was quicker
      // than this poll) the rename already done.
      ['at the swap', 0, () => novoAoLado(exe) || statSync(exe).ino !== inode],
    ];
    for (const [quando, rate, pronto] of momentos) {
      portal.launcher.rate = rate;
      rmSync(download, { force: true }); // so that only this round's download counts
      inode = statSync(exe).ino;
      // Each round starts the launcher that the previous round left at the path.
      const u = await iniciarAtualizacao(undefined, { base, exe });
      try {
        await ate(pronto, 30000, quando);
        process.kill(u.pid, 'SIGKILL');
        await ate(() => processosDe(u.copia).length === 0, 5000, 'updater gone');
        const h = hash(exe);
        assert.ok(h === hashAntigo || h === hashNovo, `${quando}: a whole launcher at the path`);
        if (quando !== 'at the swap') assert.equal(h, hashAntigo, quando);
        assert.equal(modo(exe), 0o755, quando);
        console.log(`# killed ${quando}: ${h === hashAntigo ? 'old' : 'new'} launcher in place`);
      } finally {
        parar(u.s);
      }
      // Back to the old build for the next round when the swap got through.
      if (hash(exe) !== hashAntigo) instalar(join(base, 'instalado'), antigoExe);
    }
    const v = await versaoReportada(base, exe, { CORVANTA_API_URL: portal.url, CORVANTA_STORAGE_URL: portal.url });
    assert.equal(v.app, '0.3.18');
  });
});

/** Whether the swap's fresh file sits beside `exe`. */
function novoAoLado(exe) {
  return readdirSync(dirname(exe)).some((n) => n.startsWith(basename(exe) + '.novo-'));
}
