// The native window and its dialogs in the real launcher under Xvfb: the
// absent minimum size, images from the configured loopback services, the folder
// chooser's starting folder (answered with real key presses), a quiet
// terminal without a session bus, and the crash log of a fatal signal.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { janelaComTitulo, teclas } from './support/entrada.mjs';
import { ate, esperar, esperarSaida, iniciar, noPagina, novaPastaDados, parar, pidLauncher } from './support/launcher.mjs';


// A 1 x 1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==',
  'base64',
);

// A loopback server that serves "/img.png", the launcher manifest of a
// published launcher older than any build (no update overlay), and 401
// to anything else (no login).
function servidorImagens() {
  return new Promise((res) => {
    const s = createServer((req, resp) => {
      const caminho = new URL(req.url ?? '/', 'http://x').pathname;
      if (caminho === '/img.png') {
        resp.writeHead(200, { 'content-type': 'image/png', 'content-length': PNG.length }).end(PNG);
      } else if (caminho === '/corvanta/launcher/latest.json') {
        const corpo = JSON.stringify({ version: '0.0.0', url: 'http://127.0.0.1:9/x', notes: null });
        resp.writeHead(200, { 'content-type': 'application/json' }).end(corpo);
      } else {
        resp.writeHead(401, { 'content-type': 'application/json' }).end('{"erro":"nao autenticado"}');
      }
    });
    s.listen(0, '127.0.0.1', () => res({ s, url: `http://127.0.0.1:${s.address().port}`, porta: s.address().port }));
  });
}

const TITULO_PASTA = 'Selecione a pasta do jogo (instalação existente ou destino do download)';

describe('native window and dialogs', () => {
  let s, api, storage, outro, base, casa, pastaJogo;
  before(async () => {
    api = await servidorImagens();
    storage = await servidorImagens();
    outro = await servidorImagens();
    base = novaPastaDados();
    casa = join(base, 'casa');
    pastaJogo = join(base, 'jogos', 'Corvanta');
    mkdirSync(casa);
    mkdirSync(pastaJogo, { recursive: true });
    // No session bus at the address the launcher is given (the harness's
    // default), and no test picker: the real GTK chooser is shown.
    s = await iniciar({
      base,
      env: { CORVANTA_API_URL: api.url, CORVANTA_STORAGE_URL: storage.url, HOME: casa },
    });
  });
  after(() => {
    parar(s);
    for (const x of [api, storage, outro]) x?.s.close();
  });

  test('the window takes the sizes it is given, also below 800 x 600: there is no minimum', async () => {
    for (const [largura, altura] of [[640, 400], [1000, 700], [1152, 760]]) {
      await s.web.manage().window().setRect({ width: largura, height: altura });
      await ate(async () => {
        const r = await s.web.manage().window().getRect();
        return r.width === largura && r.height === altura;
      }, 5000, `window at ${largura} x ${altura}`);
      const pagina = (await noPagina(s, 'return [innerWidth, innerHeight];')).valor;
      assert.deepEqual(pagina, [largura, altura]);
    }
  });

  test('images load from the configured web-API and storage origins on loopback, from no other', async () => {
    const r = await noPagina(
      s,
      `const carregar = (src) => new Promise((ok) => {
         const img = new Image();
         img.onload = () => ok(img.naturalWidth > 0 ? 'carregou' : 'vazia');
         img.onerror = () => ok('recusada');
         img.src = src;
         document.body.appendChild(img);
       });
       return {
         api: await carregar(arguments[0] + '/img.png'),
         storage: await carregar(arguments[1] + '/img.png'),
         outro: await carregar(arguments[2] + '/img.png'),
         localhost: await carregar('http://localhost:' + arguments[3] + '/img.png'),
       };`,
      api.url,
      storage.url,
      outro.url,
      api.porta,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.deepEqual(r.valor, { api: 'carregou', storage: 'carregou', outro: 'recusada', localhost: 'recusada' });
  });

  // Starts the folder chooser from the page, waits for its window and
  // presses Return in it, as a player accepting the folder it shows.
  async function escolherPastaComEnter() {
    await s.web.executeScript(
      `window.__escolha = undefined;
       window.__CORVANTA__.invoke('selecionar_pasta_jogo').then((v) => { window.__escolha = { v }; }, (e) => { window.__escolha = { e }; });`,
    );
    const janela = await ate(() => janelaComTitulo(TITULO_PASTA), 10000, 'folder chooser window');
    await esperar(500);
    teclas(janela, 'Return');
    try {
      return await ate(() => s.web.executeScript('return window.__escolha;'), 5000, 'an answer after Return');
    } catch (e) {
      // Still open (e.g. in "Recent", where Return chooses nothing): close it.
      teclas(janela, 'Escape');
      await ate(() => s.web.executeScript('return window.__escolha;'), 5000, 'an answer after Escape');
      throw e;
    }
  }

  test('the folder chooser opens in the home folder, then in the configured game folder; Return chooses it', async () => {
    assert.deepEqual(await escolherPastaComEnter(), { v: casa });
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       const cfg = await b.invoke('carregar_config_jogo');
       await b.invoke('salvar_config_jogo', { config: { ...cfg, pasta_jogo: arguments[0] } });`,
      pastaJogo,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.deepEqual(await escolherPastaComEnter(), { v: pastaJogo });
  });

  test('no session bus: the dialogs leave no dconf warnings or GTK criticals on the terminal', () => {
    const linhas = s.stderr().split('\n');
    assert.deepEqual(linhas.filter((l) => /dconf-WARNING|Gtk-CRITICAL/.test(l)), []);
  });

  test('a fatal signal leaves a line in crash.log naming the command in flight, and still ends the process', async () => {
    await s.web.executeScript("window.__CORVANTA__.invoke('selecionar_pasta_jogo');");
    const janela = await ate(() => janelaComTitulo(TITULO_PASTA), 10000, 'folder chooser window');
    assert.ok(janela);
    const pid = pidLauncher(s);
    process.kill(pid, 'SIGSEGV');
    // The shell that started it reports 128 + 11: the signal was raised again.
    assert.equal(await esperarSaida(s, 15000), 139);
    const log = join(base, 'data', 'com.corvanta.launcher', 'crash.log');
    assert.ok(existsSync(log), 'crash.log beside game-config.json');
    const linhas = readFileSync(log, 'utf8').trim().split('\n');
    assert.equal(linhas.length, 1, linhas.join('\n'));
    // kill() reaches whichever thread does not block the signal.
    assert.match(linhas[0], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC: fatal signal SIGSEGV \(11\) sent by process \d+, thread \d+ \((main|worker) thread\); /);
    assert.match(linhas[0], /; commands in flight: [^;]*\bselecionar_pasta_jogo\b[^;]*; last command: [a-z_]+; last event: /);
    // The stack of the thread the signal reached, as module+offset pairs.
    assert.match(linhas[0], /; stack: \S+\+0x[0-9a-f]+( \S+\+0x[0-9a-f]+)+$/);
  });
});
