// The server-status probe and the two uploads, called from the real page of
// the real launcher against the fake portal and its fake storage. The native
// picker is answered by the test hook (CORVANTA_TEST_PICKER).
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { entrarComoStaff, iniciar, noPagina, novaPastaDados, parar } from './support/launcher.mjs';

function ouvir() {
  return new Promise((res) => {
    const s = createServer((c) => c.destroy());
    s.listen(0, '127.0.0.1', () => res(s));
  });
}

describe('status and uploads from the page', () => {
  let s, portal, base, picker, mundo, loginFechado;
  before(async () => {
    portal = await startFakePortal();
    mundo = await ouvir();
    const fechado = await ouvir();
    loginFechado = fechado.address().port;
    await new Promise((r) => fechado.close(r));
    base = novaPastaDados();
    picker = join(base, 'picker.txt');
    writeFileSync(picker, '');
    s = await iniciar({
      base,
      env: {
        CORVANTA_API_URL: portal.url,
        CORVANTA_TEST_PICKER: picker,
        CORVANTA_REALM_HOST: '127.0.0.1',
        CORVANTA_WORLD_PORT: String(mundo.address().port),
        CORVANTA_LOGIN_PORT: String(loginFechado),
      },
    });
    // Staff login: the launcher keeps the session cookie for the uploads.
    await entrarComoStaff(s);
  });
  after(async () => {
    parar(s);
    mundo?.close();
    await portal?.close();
  });

  test('verificar_status_servidores answers the record in its key order', async () => {
    const r = await noPagina(s, `return JSON.stringify(await window.__CORVANTA__.invoke('verificar_status_servidores'));`);
    assert.match(r.valor, /^\{"login_online":false,"server_online":true,"latencia_ms":\d+\}$/);
  });

  test('a picked image goes to storage without the cookie; an unpicked path is refused', async () => {
    const bytes = randomBytes(40000);
    const imagem = join(base, 'captura.png');
    writeFileSync(imagem, bytes);
    writeFileSync(picker, imagem);
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       const caminho = await b.invoke('selecionar_imagem');
       const enviada = await b.invoke('upload_imagem', { caminhoArquivo: caminho, categoria: 'noticias' });
       const solto = await b.invoke('upload_imagem', { caminhoArquivo: '/etc/passwd', categoria: 'tickets' })
         .then(() => 'aceito', (e) => e);
       return { caminho, enviada: JSON.stringify(enviada), solto };`,
    );
    assert.equal(r.valor.caminho, imagem);
    const enviada = JSON.parse(r.valor.enviada);
    assert.deepEqual(Object.keys(enviada), ['id', 'nome', 'categoria', 'url_download']);
    assert.equal(enviada.id, 0);
    assert.equal(enviada.nome, 'captura.png');
    const chave = decodeURIComponent(new URL(enviada.url_download).pathname.slice(1));
    const obj = portal.storage.objects.get(chave);
    assert.ok(obj, 'stored');
    assert.ok(obj.bytes.equals(bytes));
    assert.equal(obj.contentType, 'image/png');
    assert.equal(obj.headers.cookie, undefined);
    assert.equal(obj.headers.expect, undefined);
    assert.equal(r.valor.solto, 'Erro ao ler arquivo: o arquivo não foi escolhido pelo seletor de arquivos');
    // The stored image is served back at its public address.
    assert.ok(Buffer.from(await (await fetch(enviada.url_download)).arrayBuffer()).equals(bytes));
  });

  test('a picked patch is streamed with progress, registered and becomes the manifest', async () => {
    const bytes = Buffer.concat([Buffer.from('PK\x03\x04'), randomBytes(3 * 256 * 1024)]);
    const zip = join(base, 'patch-2.0.zip');
    writeFileSync(zip, bytes);
    writeFileSync(picker, zip);
    const r = await noPagina(
      s,
      `const b = window.__CORVANTA__;
       const eventos = [];
       const parar = await b.listen('progresso-upload-patch', (e) => eventos.push(e.payload));
       const caminho = await b.invoke('selecionar_zip_patch');
       const resposta = await b.invoke('upload_patch', { caminhoArquivo: caminho, versao: '2.0', notas: 'Nova versão' });
       parar();
       const ultimo = await b.invoke('api_request', { request: { method: 'GET', path: '/api/patches/latest' } });
       const lista = await b.invoke('api_request', { request: { method: 'GET', path: '/api/patches' } });
       return { resposta, eventos: eventos.map((e) => JSON.stringify(e)), ultimo, lista };`,
    );
    const { resposta, eventos, ultimo, lista } = r.valor;
    assert.equal(resposta.versao, '2.0');
    assert.equal(resposta.tamanho_bytes, bytes.length);
    const fases = eventos.map((e) => JSON.parse(e).fase);
    assert.deepEqual([fases[0], fases[1]], ['preparando', 'enviando']);
    assert.deepEqual(fases.slice(-3), ['enviando', 'registrando', 'concluido']);
    assert.match(eventos[0], /^\{"enviado":0,"fase":"preparando","porcentagem":0,"total":\d+,"velocidade":0\}$/);
    assert.equal(JSON.parse(eventos.at(-3)).porcentagem, 100);
    assert.equal(ultimo.status, 200);
    assert.equal(ultimo.data.versao, '2.0');
    assert.equal(ultimo.data.notas, 'Nova versão');
    assert.ok(Buffer.from(await (await fetch(ultimo.data.url)).arrayBuffer()).equals(bytes));
    assert.equal(lista.data[0].nome_arquivo, 'patch-2.0.zip');
    const put = portal.storage.requests.find((q) => q.method === 'PUT' && q.path.includes('patch-2.0.zip'));
    assert.equal(put.headers.cookie, undefined);
    assert.equal(put.headers['content-length'], String(bytes.length));
  });
});
