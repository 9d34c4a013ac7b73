// The real launcher window under Xvfb, driven through WebKitWebDriver.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';

import {
  ate,
  capturar,
  codigoSaida,
  controlar,
  esperar,
  esperarGrupoEsvaziar,
  esperarSaida,
  iniciar,
  noPagina,
  novaPastaDados,
  parar,
  pidLauncher,
  SAIDA,
} from './support/launcher.mjs';
import { cores, desvioPadrao } from './support/imagem.mjs';
import { iniciarBarramento, iniciarObservador } from './support/bandeja.mjs';

function vivo(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

describe('main window, normal mode', () => {
  let s;
  let logOpener;
  // A tray host (a stand-in StatusNotifierWatcher on a private bus), so a
  // close request hides the window as on a desktop with a tray.
  let bus;
  let observador;
  before(async () => {
    const base = novaPastaDados();
    logOpener = join(base, 'opener.log');
    bus = await iniciarBarramento();
    observador = await iniciarObservador(bus.endereco);
    s = await iniciar({ base, env: { CORVANTA_TEST_OPENER_LOG: logOpener, DBUS_SESSION_BUS_ADDRESS: bus.endereco } });
    await observador.item();
  });
  after(() => {
    parar(s);
    observador?.parar();
    bus?.parar();
  });

  test('the main page is served from the embedded assets under the app origin', async () => {
    const r = await noPagina(
      s,
      `const recursos = performance.getEntriesByType('resource').map((e) => e.name);
       const script = document.querySelector('script[type=module]');
       const tipo = async (p) => (await fetch(p)).headers.get('content-type');
       const corpo = async (p) => (await fetch(p)).text();
       return {
         href: location.href,
         origin: location.origin,
         title: document.title,
         lang: document.documentElement.lang,
         dark: document.documentElement.classList.contains('dark'),
         root: document.getElementById('root').childElementCount,
         scriptProprio: !!script && script.src.startsWith('corvanta://app/assets/'),
         tipoScript: script ? await tipo(script.src) : null,
         tipoPagina: await tipo('/'),
         desconhecida: (await corpo('/raides')) === (await corpo('/index.html')),
         semExtensao: (await corpo('/index')) === (await corpo('/index.html')),
         barraFinal: (await corpo('/updater.html/')) === (await corpo('/updater.html')),
       };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    const v = r.valor;
    assert.equal(v.href, 'corvanta://app/index.html');
    assert.equal(v.title, 'Corvanta Launcher — WoW Mists of Pandaria 5.4.8');
    assert.equal(v.lang, 'en');
    assert.ok(v.dark);
    assert.ok(v.root > 0, 'the front end rendered into #root');
    assert.ok(v.scriptProprio, 'the page script comes from the app origin');
    assert.equal(v.tipoScript, 'text/javascript');
    assert.equal(v.tipoPagina, 'text/html');
    assert.ok(v.desconhecida, 'an unknown path serves the main page');
    assert.ok(v.semExtensao, '"/index" serves index.html');
    assert.ok(v.barraFinal, '"/updater.html/" serves updater.html');
  });

  test('bridge round trip: commands, version, label, refusals', async () => {
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       const pegar = (p) => p.then((v) => ({ v }), (e) => ({ e, tipo: typeof e }));
       return {
         desconhecido: await pegar(b.invoke('x', {})),
         semArgs: await pegar(b.invoke('listar')),
         versao: await b.app.getVersion(),
         label: b.label,
         maximizada: await b.window.isMaximized(),
         escopo: await pegar(b.opener.openUrl('file:///etc/passwd')),
       };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    const v = r.valor;
    assert.deepEqual(v.desconhecido, { e: 'Command x not found', tipo: 'string' });
    assert.deepEqual(v.semArgs, { e: 'Command listar not found', tipo: 'string' });
    assert.equal(v.versao, '0.3.18');
    assert.equal(v.label, 'main');
    assert.equal(v.maximizada, false);
    assert.equal(v.escopo.tipo, 'string');
    assert.match(v.escopo.e, /opener:open-url/);
    assert.ok(!existsSync(logOpener), 'a file address is never opened');
  });

  test('the page screenshot is not blank', async () => {
    const png = await capturar(s);
    mkdirSync(SAIDA, { recursive: true });
    const arquivo = join(SAIDA, 'window-main.png');
    writeFileSync(arquivo, png);
    assert.ok(desvioPadrao(arquivo) > 0.02, 'the screenshot has visible content');
    assert.ok(cores(arquivo) > 50, 'the screenshot has more than a few colours');
  });

  test('a target=_blank link goes to the opener; the page stays; no new window', async () => {
    await noPagina(
      s,
      `for (const [id, href, alvo] of [['l1', 'https://example.com/pagina?x=1', '_blank'],
                                      ['l2', 'mailto:suporte@example.com', '_blank'],
                                      ['l3', 'ftp://example.com/arquivo', '_blank'],
                                      ['l4', 'https://example.com/ctrl', ''],
                                      ['l5', 'https://example.com/simples', '']]) {
         const a = document.createElement('a');
         a.id = id; a.href = href; a.target = alvo; a.textContent = id;
         a.style.cssText = 'position:fixed;left:' + (200 + 70 * Number(id[1])) + 'px;top:300px;z-index:99999;padding:8px;background:#fff';
         document.body.appendChild(a);
       }`,
    );
    for (const id of ['l1', 'l2', 'l3', 'l5']) await s.web.findElement(By.id(id)).click();
    const l4 = await s.web.findElement(By.id('l4'));
    await s.web.actions().keyDown(Key.CONTROL).click(l4).keyUp(Key.CONTROL).perform();
    const linhas = await ate(
      () => existsSync(logOpener) && readFileSync(logOpener, 'utf8').trim().split('\n').length >= 3 &&
        readFileSync(logOpener, 'utf8').trim().split('\n'),
      5000,
      'opener log',
    );
    // ftp is not taken over; a plain click on a link without target is left
    // to the web view, which may not leave the app origin.
    assert.deepEqual(linhas, ['https://example.com/pagina?x=1', 'mailto:suporte@example.com', 'https://example.com/ctrl']);
    const r = await noPagina(
      s,
      `const aberta = window.open('https://example.com/outra');
       location.href = 'https://example.com/fora';
       await new Promise((r) => setTimeout(r, 800));
       return { aberta: aberta === null, href: location.href };`,
    );
    assert.equal(r.valor.aberta, true, 'window.open is refused');
    assert.equal(r.valor.href, 'corvanta://app/index.html', 'the main frame never leaves the app origin');
    await noPagina(s, `for (const id of ['l1', 'l2', 'l3', 'l4', 'l5']) document.getElementById(id).remove();`);
  });

  test('native events reach the page: the resize notification and unlisten', async () => {
    await noPagina(
      s,
      `window.__tamanhos = [];
       window.__parar = await window.__CORVANTA__.window.onResized((e) => window.__tamanhos.push([e.event, e.payload]));`,
    );
    await s.web.manage().window().setRect({ width: 1000, height: 700 });
    const tamanhos = await ate(
      async () => {
        const t = (await noPagina(s, 'return window.__tamanhos;')).valor;
        return t.some(([, p]) => p.width === 1000 && p.height === 700) && t;
      },
      5000,
      'resize event',
    );
    assert.equal(tamanhos[0][0], 'corvanta://window-resized');
    await noPagina(s, 'window.__parar(); window.__tamanhos = [];');
    await s.web.manage().window().setRect({ width: 1152, height: 760 });
    await esperar(500);
    assert.deepEqual((await noPagina(s, 'return window.__tamanhos;')).valor, []);
  });

  test('closing hides the window; the tray brings it back; the process stays', async () => {
    const pid = pidLauncher(s);
    assert.equal(await noPagina(s, 'return document.visibilityState').then((r) => r.valor), 'visible');
    await noPagina(s, 'await window.__CORVANTA__.window.close();');
    await ate(
      async () => (await noPagina(s, 'return document.visibilityState')).valor === 'hidden',
      5000,
      'window hidden',
    );
    assert.ok(vivo(pid), 'the launcher still runs');
    assert.equal(codigoSaida(s), null);
    // A left-button release on the tray icon (test hook, automation only).
    assert.equal(await controlar(s, 'clique'), 'ok');
    await ate(
      async () => (await noPagina(s, 'return document.visibilityState')).valor === 'visible',
      5000,
      'window shown again',
    );
  });
});

describe('"Sair" and persistent storage', () => {
  test('"Sair" ends the process with code 0, and local storage survives the restart', async () => {
    const base = novaPastaDados();
    let s = await iniciar({ base });
    try {
      await noPagina(s, "localStorage.setItem('corvanta-locale', 'de');");
      // The tray menu's "sair" (test hook, automation only).
      await controlar(s, 'sair');
      assert.equal(await esperarSaida(s), 0);
      assert.ok(await esperarGrupoEsvaziar(s), 'the web processes end after the launcher');
    } finally {
      parar(s);
    }
    s = await iniciar({ base });
    try {
      const r = await noPagina(s, "return localStorage.getItem('corvanta-locale');");
      assert.equal(r.valor, 'de');
    } finally {
      parar(s);
    }
  });
});

describe('"Sair" while a download runs', () => {
  // A client archive that never ends: a ZIP start, then a trickle of bytes.
  let servidor;
  let url;
  before(async () => {
    servidor = createServer((req, res) => {
      res.writeHead(200, { 'content-type': 'application/zip', 'content-length': String(64 * 1024 * 1024) });
      res.write(Buffer.from('PK\x03\x04', 'latin1'));
      const t = setInterval(() => res.write(Buffer.alloc(4096, 1)), 5);
      res.on('close', () => clearInterval(t));
    });
    await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
    url = `http://127.0.0.1:${servidor.address().port}`;
  });
  after(() => servidor.close());

  // The download's thread keeps running (and emitting progress) while the
  // process ends; it must never find the shell or the process-wide state
  // already torn down. The fault was timing-dependent, hence several rounds.
  test('the process still ends with code 0', async () => {
    for (let rodada = 0; rodada < 8; rodada++) {
      const base = novaPastaDados();
      const s = await iniciar({ base, env: { CORVANTA_STORAGE_URL: url } });
      try {
        const r = await noPagina(
          s,
          `let eventos = 0;
           await window.__CORVANTA__.listen('progresso-download', () => { eventos++; });
           window.__CORVANTA__.invoke('baixar_cliente', { caminhoDestino: ${JSON.stringify(join(base, 'cliente.zip'))} })
             .catch(() => {});
           for (let k = 0; k < 50 && eventos < 2; k++) await new Promise((r) => setTimeout(r, 100));
           return eventos;`,
        );
        assert.ok(r.valor >= 2, 'the download reports progress');
        await esperar(rodada * 50);
        await controlar(s, 'sair');
        assert.equal(await esperarSaida(s), 0, `round ${rodada}`);
      } finally {
        parar(s);
      }
    }
  });
});

describe('updater mode', () => {
  let s;
  before(async () => {
    const base = novaPastaDados();
    s = await iniciar({ base, args: ['--updater', join(base, 'args.json'), 'ignored'] });
  });
  after(() => parar(s));

  test('only the updater window, with its page and its narrower grants', async () => {
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       const pegar = (p) => p.then((v) => ({ v }), (e) => ({ e }));
       return {
         href: location.href,
         label: b.label,
         lang: document.documentElement.lang,
         minimizar: await pegar(b.window.minimize()),
         maximizar: await pegar(b.window.toggleMaximize()),
         abrir: await pegar(b.opener.openUrl('https://example.com')),
         comando: await pegar(b.invoke('listar_exes', { pastaJogo: '/' })),
         versao: await b.app.getVersion(),
       };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    const v = r.valor;
    assert.equal(v.href, 'corvanta://app/updater.html');
    assert.equal(v.label, 'updater');
    assert.equal(v.lang, 'pt-BR');
    assert.match(v.minimizar.e, /window:minimize/);
    assert.match(v.maximizar.e, /window:toggle-maximize/);
    assert.match(v.abrir.e, /opener:open-url/);
    assert.equal(v.comando.e, 'Command listar_exes not found');
    assert.equal(v.versao, '0.3.18');
  });

  test('closing the only window ends the updater mode with code 0', async () => {
    // The page goes away with its window: the script's own answer may be lost.
    await s.web.executeScript('window.__CORVANTA__.window.close(); return true;').catch(() => {});
    assert.equal(await esperarSaida(s), 0);
  });
});
