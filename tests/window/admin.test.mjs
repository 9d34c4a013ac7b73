// The admin panel in the real window against the fake portal and its fake
// storage: a news cover and a patch go through the native pickers (answered by
// the test hook) and the native uploads, with the upload's progress on screen.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { SAIDA, ate, capturar, entrarComoStaff, esperarPagina, iniciar, noPagina, novaPastaDados, parar } from './support/launcher.mjs';

// Page-side helpers: wait for a selector, click it, type into a field.
const AJUDA = `
  const achar = async (sel, ms = 10000, pronto = () => true) => {
    const t0 = Date.now();
    for (;;) {
      const el = document.querySelector(sel);
      if (el && pronto(el)) return el;
      if (Date.now() - t0 > ms) throw 'not found: ' + sel;
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const clicar = async (sel) => (await achar(sel)).click();
  const digitar = async (sel, v) => {
    const el = await achar(sel);
    el.value = v;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
`;

// A PNG of one pixel.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

describe('admin panel in the main window', () => {
  let s, portal, base, picker;
  before(async () => {
    portal = await startFakePortal();
    base = novaPastaDados();
    picker = join(base, 'picker.txt');
    writeFileSync(picker, '');
    // Nothing newer published: the start-up update check lets the page be.
    portal.launcher.manifest = { version: '0.0.1', url: `${portal.url}/corvanta/launcher/none`, notes: '' };
    s = await iniciar({
      base,
      env: { CORVANTA_API_URL: portal.url, CORVANTA_STORAGE_URL: portal.url, CORVANTA_TEST_PICKER: picker },
    });
    // Staff session kept by the launcher; the page reads it at its next start.
    await entrarComoStaff(s);
    await s.web.navigate().refresh();
    await esperarPagina(s);
    mkdirSync(SAIDA, { recursive: true });
  });
  after(async () => {
    parar(s);
    await portal?.close();
  });

  test('a news item with a cover picked and uploaded natively, published', async () => {
    const capa = join(base, 'capa.png');
    writeFileSync(capa, PNG);
    writeFileSync(picker, capa);
    const r = await noPagina(
      s,
      `${AJUDA}
       await clicar('[data-nav="admin"]');
       await achar('[data-news-id]');
       await clicar('[data-action="new-news"]');
       await digitar('#news-pt-titulo', 'Manutenção de quinta');
       await digitar('#news-pt-conteudo', 'Servidor fora do ar das **6h às 8h**.');
       await clicar('[data-news-lang="pt"] [data-action="upload-image"]');
       const url = (await achar('#news-pt-imagem', 10000, (el) => el.value !== '')).value;
       await clicar('[data-testid="news-publish-switch"]');
       await clicar('[data-action="save-news"]');
       await achar('[data-testid="news-success"]');
       return { url };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    const item = portal.adminNews.items.find((n) => n.slug === 'manutencao-de-quinta');
    assert.ok(item, 'created');
    assert.equal(item.publicado, true);
    assert.equal(item.imagemUrl, r.valor.url);
    assert.ok(Buffer.from(await (await fetch(r.valor.url)).arrayBuffer()).equals(PNG));
    writeFileSync(join(SAIDA, 'window-admin-news.png'), await capturar(s));
  });

  test('with real pointer and keys the frame stays put, the form error shows in view and no field is marked, then the item is created', async () => {
    const el = (css) => s.web.findElement(By.css(css));
    // Brings an element into the page area's view, as the wheel would, then
    // moves the pointer onto it and presses the primary button there.
    const clicar = async (css) => {
      await noPagina(s, `document.querySelector(${JSON.stringify(css)}).scrollIntoView({ block: 'nearest' });`);
      await s.web.actions().move({ origin: await el(css) }).click().perform();
    };
    const digitar = (texto) => s.web.actions().sendKeys(texto).perform();
    // How far the frame moved: scroll of every box outside the page area, and its top.
    const deslocamento = async () =>
      (
        await noPagina(
          s,
          `const area = document.querySelector('[data-testid="page-area"]');
           let n = document.scrollingElement.scrollTop;
           for (let e = area.parentElement; e; e = e.parentElement) n += e.scrollTop + e.scrollLeft;
           return n + Math.abs(document.querySelector('#root > *').getBoundingClientRect().top);`,
        )
      ).valor;
    const emVista = async (css) =>
      (
        await noPagina(
          s,
          `const r = document.querySelector(${JSON.stringify(css)}).getBoundingClientRect();
           const a = document.querySelector('[data-testid="page-area"]').getBoundingClientRect();
           return r.height > 0 && r.top >= a.top - 1 && r.bottom <= a.bottom + 1;`,
        )
      ).valor;

    await noPagina(s, `${AJUDA} await clicar('[data-nav="admin"]'); await clicar('[data-admin-tab="noticias"]'); await achar('[data-news-id]');`);
    await clicar('[data-action="new-news"]');
    await clicar('#news-pt-titulo');
    await digitar('Evento de inverno');
    await clicar('#news-en-titulo');
    await digitar('Winter event');
    await clicar('[data-testid="news-publish-switch"] + span');
    assert.equal(await deslocamento(), 0, 'the publish switch moved the frame');
    // The content was left empty.
    await clicar('[data-action="save-news"]');
    await ate(async () => (await s.web.findElements(By.css('[data-testid="news-form-error"]'))).length > 0, 5000, 'the form error');
    assert.equal(await deslocamento(), 0, 'the failed submit moved the frame');
    assert.equal(await el('[data-testid="news-form-error"]').getText(), 'Title, slug and content are required.');
    assert.ok(await emVista('[data-testid="news-form-error"]'), 'the form error is in view');
    assert.equal(await el('#news-pt-conteudo').getAttribute('aria-invalid'), null, 'no field is marked');
    assert.equal(portal.adminNews.items.filter((n) => n.slug === 'evento-de-inverno').length, 0);
    writeFileSync(join(SAIDA, 'window-admin-news-missing.png'), await capturar(s));

    await clicar('#news-pt-conteudo');
    await digitar('Neve em Kun-Lai' + Key.ENTER + 'a partir de sexta.');
    await clicar('[data-action="save-news"]');
    await ate(async () => (await s.web.findElements(By.css('[data-testid="news-success"]'))).length > 0, 10000, 'the success text');
    assert.equal(await deslocamento(), 0);
    const item = portal.adminNews.items.find((n) => n.slug === 'evento-de-inverno');
    assert.ok(item, 'created');
    assert.equal(item.conteudo, 'Neve em Kun-Lai\na partir de sexta.');
    assert.equal(item.tituloEn, 'Winter event');
    assert.equal(item.publicado, true);
  });

  test('a patch picked and streamed natively, with progress, lands in the registry and the manifest', async () => {
    const zip = join(base, 'patch-5.4.9.zip');
    const bytes = Buffer.concat([Buffer.from('PK\x03\x04'), Buffer.alloc(2 * 1024 * 1024, 3)]);
    writeFileSync(zip, bytes);
    writeFileSync(picker, zip);
    const r = await noPagina(
      s,
      `${AJUDA}
       await clicar('[data-admin-tab="patches"]');
       await clicar('[data-action="new-patch"]');
       await digitar('#patch-versao', '5.4.9');
       await digitar('#patch-notas', 'Correções de raide');
       await clicar('[data-action="pick-zip"]');
       await achar('[data-testid="patch-zip-name"]');
       await clicar('[data-action="upload-patch"]');
       const rotulos = new Set();
       const t0 = Date.now();
       while (!document.querySelector('[data-testid="patch-success"]')) {
         const l = document.querySelector('[data-testid="patch-progress-label"]');
         if (l) rotulos.add(l.textContent.replace(/[\\d.]+ (B|KB|MB)/g, 'N'));
         if (Date.now() - t0 > 12000) throw 'no success: ' + (document.querySelector('[data-testid="patch-form-error"]')?.textContent ?? '');
         await new Promise((r) => setTimeout(r, 10));
       }
       const linha = await achar('[data-patch-id]');
       return { rotulos: [...rotulos], linha: linha.innerText };`,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.ok(r.valor.rotulos.length >= 1, JSON.stringify(r.valor.rotulos));
    assert.match(r.valor.linha, /5\.4\.9/);
    assert.match(r.valor.linha, /patch-5\.4\.9\.zip · 2\.0 MB/);
    const manifest = await (await fetch(portal.url + '/api/patches/latest')).json();
    assert.equal(manifest.versao, '5.4.9');
    assert.equal(manifest.notas, 'Correções de raide');
    assert.ok(Buffer.from(await (await fetch(manifest.url)).arrayBuffer()).equals(bytes));
    writeFileSync(join(SAIDA, 'window-admin-patches.png'), await capturar(s));
  });
});
