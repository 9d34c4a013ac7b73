// The real launcher against hostile pages and long automated sessions: the
// page policy, a bridge message nested too deep, and tens of thousands of
// calls with a download running beside them.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { controlar, esperarSaida, iniciar, noPagina, novaPastaDados, parar, pidLauncher } from './support/launcher.mjs';

function vivo(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// A large web-API answer with every kind of text a JSON answer may carry.
const TEXTO_GRANDE = 'ação ✓ 𝄞 \u2028 "aspas" \\ \u0000 \n'.repeat(100_000);

describe('page policy and bridge limits', () => {
  let s;
  let servidor;
  let api;
  let pedidosFora = 0;
  let fora;
  before(async () => {
    servidor = createServer((req, res) => {
      pedidosFora++;
      res.writeHead(200, { 'access-control-allow-origin': '*' });
      res.end('alcançado');
    });
    await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
    fora = `http://127.0.0.1:${servidor.address().port}`;
    api = createServer((req, res) => {
      const corpo = JSON.stringify({ texto: TEXTO_GRANDE });
      res.writeHead(200, { 'content-type': 'application/json; charset=utf-8', 'content-length': Buffer.byteLength(corpo) });
      res.end(corpo);
    });
    await new Promise((r) => api.listen(0, '127.0.0.1', r));
    s = await iniciar({ env: { CORVANTA_API_URL: `http://127.0.0.1:${api.address().port}` } });
  });
  after(() => {
    parar(s);
    servidor.close();
    api.close();
  });

  test('injected inline scripts and styles do not run; connections stay on the app origin', async () => {
    const r = await noPagina(
      s,
      `const violacoes = [];
       document.addEventListener('securitypolicyviolation', (e) => violacoes.push(e.violatedDirective));
       const sc = document.createElement('script');
       sc.textContent = 'window.__injetado = 1;';
       document.head.appendChild(sc);
       const img = document.createElement('img');
       img.setAttribute('onerror', 'window.__atributo = 1');
       img.src = 'data:,nada';
       document.body.appendChild(img);
       const st = document.createElement('style');
       st.textContent = '#root { display: none !important; }';
       document.head.appendChild(st);
       // The UI's compiler puts fixed styles into element templates as attributes.
       const modelo = document.createElement('template');
       modelo.innerHTML = '<div style="width: 7px; height: 3px"></div>';
       const doModelo = modelo.content.firstChild;
       document.body.appendChild(doModelo);
       const larguraModelo = getComputedStyle(doModelo).width;
       doModelo.remove();
       let conexao;
       try {
         await fetch(${JSON.stringify(fora)});
         conexao = 'alcançou';
       } catch (e) {
         conexao = 'recusada';
       }
       await new Promise((r) => setTimeout(r, 300));
       const cabecalho = (await fetch('/')).headers.get('content-security-policy');
       img.remove(); st.remove(); sc.remove();
       return {
         injetado: '__injetado' in window,
         atributo: '__atributo' in window,
         rootVisivel: getComputedStyle(document.getElementById('root')).display !== 'none',
         larguraModelo,
         conexao,
         cabecalho,
         violacoes,
         renderizado: document.getElementById('root').childElementCount > 0,
       };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    const v = r.valor;
    assert.equal(v.injetado, false, 'an inline script ran');
    assert.equal(v.atributo, false, 'an inline event handler ran');
    assert.ok(v.rootVisivel, 'an injected style applied');
    assert.equal(v.larguraModelo, '7px', "a template's style attribute applies");
    assert.equal(v.conexao, 'recusada');
    assert.equal(pedidosFora, 0, 'a request left the app origin');
    assert.match(v.cabecalho, /script-src 'self'/);
    assert.match(v.cabecalho, /connect-src 'self'/);
    assert.ok(v.violacoes.some((d) => d.startsWith('script-src')), JSON.stringify(v.violacoes));
    assert.ok(v.renderizado, 'the program\'s own scripts still run');
  });

  test('a large answer with any text reaches the page whole', async () => {
    const r = await noPagina(
      s,
      `const a = await window.__CORVANTA__.invoke('api_request', { request: { method: 'GET', path: '/api/grande', body: null } });
       return { status: a.status, texto: a.data.texto };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.equal(r.valor.status, 200);
    assert.equal(r.valor.texto.length, TEXTO_GRANDE.length);
    assert.ok(r.valor.texto === TEXTO_GRANDE, 'the text arrived changed');
  });

  test('a bridge message nested 200,000 levels deep is refused and the launcher lives on', async () => {
    const pid = pidLauncher(s);
    const r = await noPagina(
      s,
      `const canal = window.webkit.messageHandlers.corvanta;
       // The native side answers through the reply's error text.
       const enviar = (texto) =>
         canal.postMessage(texto).then(() => { throw 'answered with a value'; }, (e) => JSON.parse(e.message));
       const aninhado = (n) => '{"op":"invoke","cmd":"controlar_download","args":' + '['.repeat(n) + ']'.repeat(n) + '}';
       const fundo = await enviar(aninhado(200000));
       const raso = await enviar(aninhado(100));
       const versao = await window.__CORVANTA__.app.getVersion();
       return { fundo, raso, versao };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.deepEqual(r.valor.fundo, { ok: false, erro: 'invalid bridge message: nested too deeply' });
    // A shallow one reaches the dispatcher, which refuses its arguments.
    assert.equal(r.valor.raso.ok, false);
    assert.notEqual(r.valor.raso.erro, 'invalid bridge message: nested too deeply');
    assert.equal(r.valor.versao, '0.3.18');
    assert.ok(vivo(pid));
  });
});

describe('a long automated session', () => {
  // A client archive served in pieces for a few seconds.
  const objeto = Buffer.concat([Buffer.from('PK\x03\x04', 'latin1'), randomBytes(6 * 1024 * 1024)]);
  let servidor;
  let url;
  before(async () => {
    servidor = createServer((req, res) => {
      res.writeHead(200, { 'content-type': 'application/zip', 'content-length': String(objeto.length) });
      let enviado = 0;
      const t = setInterval(() => {
        const pedaco = objeto.subarray(enviado, enviado + 48 * 1024);
        enviado += pedaco.length;
        res.write(pedaco);
        if (enviado >= objeto.length) {
          clearInterval(t);
          res.end();
        }
      }, 20);
      res.on('close', () => clearInterval(t));
    });
    await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
    url = `http://127.0.0.1:${servidor.address().port}`;
  });
  after(() => servidor.close());

  test('tens of thousands of quick calls beside a download, test hooks between them', async () => {
    const base = novaPastaDados();
    const destino = join(base, 'cliente.zip');
    const s = await iniciar({ base, env: { CORVANTA_STORAGE_URL: url } });
    try {
      await noPagina(
        s,
        `window.__eventos = 0;
         await window.__CORVANTA__.listen('progresso-download', () => { window.__eventos++; });
         window.__download = window.__CORVANTA__.invoke('baixar_cliente', { caminhoDestino: ${JSON.stringify(destino)} })
           .then(() => 'ok', (e) => String(e));`,
      );
      let chamadas = 0;
      for (let lote = 0; lote < 8; lote++) {
        const r = await noPagina(
          s,
          `const b = window.__CORVANTA__;
           let n = 0;
           const um = async (i) => {
             if (i % 2) await b.app.getVersion();
             else await b.invoke('controlar_download', { jobId: 'nenhum', acao: 'pausar' }).catch(() => {});
             n++;
           };
           for (let i = 0; i < 5000; i += 50) await Promise.all(Array.from({ length: 50 }, (_, k) => um(i + k)));
           return n;`,
        );
        assert.equal(r.erro, undefined, r.erro);
        chamadas += r.valor;
        // The hook channel between the batches: a tray click shows the window.
        assert.equal(await controlar(s, 'clique'), 'ok');
      }
      assert.equal(chamadas, 40000);
      const fim = await noPagina(s, 'return { download: await window.__download, eventos: window.__eventos };');
      assert.equal(fim.erro, undefined, fim.erro);
      assert.equal(fim.valor.download, 'ok');
      assert.ok(fim.valor.eventos > 2, 'the download reported progress');
      assert.equal(statSync(destino).size, objeto.length);
      await controlar(s, 'sair');
      assert.equal(await esperarSaida(s), 0);
    } finally {
      parar(s);
    }
  });
});
