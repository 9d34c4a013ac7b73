// The news, community, download-information and support pages in the real
// window against the fake portal: every page in the five languages with the
// realm's world server up, and a support ticket whose screenshot goes through
// the native picker and the real upload to the fake storage.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { RAIZ, SAIDA, capturar, iniciar, noPagina, novaPastaDados, parar } from './support/launcher.mjs';

function ouvir() {
  return new Promise((res) => {
    const s = createServer((c) => c.destroy());
    s.listen(0, '127.0.0.1', () => res(s));
  });
}

// Page-side helpers: wait for a selector, click it, type into a field.
const AJUDA = `
  const achar = async (sel, ms = 10000) => {
    const t0 = Date.now();
    for (;;) {
      const el = document.querySelector(sel);
      if (el) return el;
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

const PAGES = [
  // [rail item or null for the news page, the element that shows the page is ready, page test id]
  ['noticias', '[data-testid="news-featured"]', 'news-page'],
  ['comunidade', '[data-testid="ranking-row"]', 'community-page'],
  ['download', '[data-testid="client-card"]', 'download-page'],
  ['suporte', '[data-testid="faq-entry"]', 'support-page'],
];

describe('portal pages in the main window', () => {
  let s, portal, mundo, base, picker;
  before(async () => {
    portal = await startFakePortal();
    // The update check at start finds this very version, so no overlay covers the pages.
    portal.launcher.manifest = { version: '0.3.18', url: `${portal.url}/corvanta/launcher/none`, notes: '' };
    mundo = await ouvir();
    const fechado = await ouvir();
    const loginFechado = fechado.address().port;
    await new Promise((r) => fechado.close(r));
    base = novaPastaDados();
    picker = join(base, 'picker.txt');
    writeFileSync(picker, '');
    s = await iniciar({
      base,
      env: {
        CORVANTA_API_URL: portal.url,
        CORVANTA_STORAGE_URL: portal.url,
        CORVANTA_TEST_PICKER: picker,
        CORVANTA_REALM_HOST: '127.0.0.1',
        CORVANTA_WORLD_PORT: String(mundo.address().port),
        CORVANTA_LOGIN_PORT: String(loginFechado),
      },
    });
  });
  after(async () => {
    parar(s);
    mundo?.close();
    await portal?.close();
  });

  test('every page in the five languages, with the measured latency and no key shown as text', { timeout: 240_000 }, async () => {
    mkdirSync(SAIDA, { recursive: true });
    // English at start; the rail's language button cycles en -> de -> ru -> es -> pt.
    for (const lang of ['en', 'de', 'ru', 'es', 'pt']) {
      if (lang !== 'en') {
        const r = await noPagina(s, `${AJUDA} await clicar('[data-testid="language-button"]'); return localStorage.getItem('corvanta-locale');`);
        assert.equal(r.valor, lang, r.erro);
      }
      for (const [id, pronto, pagina] of PAGES) {
        assert.equal((await noPagina(s, `return !!document.querySelector('[data-testid="auto-update-overlay"]');`)).valor, false);
        const r = await noPagina(
          s,
          `${AJUDA}
           const [id, pronto, pagina] = arguments;
           if (id === 'noticias') {
             await clicar('[data-nav="inicio"]');
             await clicar('[data-testid="latest-news"] button');
           } else {
             await clicar('[data-nav="' + id + '"]');
           }
           await achar(pronto);
           if (id === 'comunidade') {
             await achar('[data-testid="figura-latencia"]:not(:has(.animate-spin))');
             await achar('[data-testid="realmlist-line"]');
           }
           document.querySelector('[data-testid="' + pagina + '"]').closest('.overflow-y-auto')?.scrollTo(0, 0);
           return { texto: document.querySelector('[data-testid="' + pagina + '"]').innerText,
                    latencia: document.querySelector('[data-testid="figura-latencia"]')?.innerText ?? null,
                    realmlist: document.querySelector('[data-testid="realmlist-line"]')?.innerText ?? null };`,
          id,
          pronto,
          pagina,
        );
        assert.equal(r.erro, undefined, `${lang} ${id}: ${r.erro}`);
        assert.doesNotMatch(r.valor.texto, /\b(news|menu|comunidade|comm|download|dd|suporte|sup|admin|rev|hero)\.[a-zA-Z.]+/, `${lang} ${id}`);
        if (id === 'comunidade') {
          assert.match(r.valor.latencia, /^\d+ms$/);
          // The realm host the launcher was started with, from the native side.
          assert.equal(r.valor.realmlist, 'set realmlist 127.0.0.1');
        }
        writeFileSync(join(SAIDA, `window-${pagina}-${lang}.png`), await capturar(s));
      }
    }
  });

  test('a ticket with a screenshot uploaded through the native commands', { timeout: 120_000 }, async () => {
    const imagem = join(base, 'captura.png');
    writeFileSync(imagem, readFileSync(join(RAIZ, 'web/public/news-thunder.png')));
    writeFileSync(picker, imagem);
    const r = await noPagina(
      s,
      `${AJUDA}
       await clicar('[data-nav="suporte"]');
       await achar('[data-testid="support-login-notice"]');
       const entrar = ['Entrar', 'Log in', 'Anmelden', 'Войти', 'Iniciar sesión'];
       [...document.querySelectorAll('button')].find((b) => entrar.includes(b.innerText.trim())).click();
       await digitar('#identificador', 'thrall');
       await digitar('#senha', 'lok-tar-ogar');
       (await achar('#senha')).form.requestSubmit();
       // The page loads the player's tickets once the login has happened.
       await achar('[data-testid="ticket-list"]');
       await clicar('[data-testid="open-ticket-button"]:not([disabled])');
       await digitar('#sup-assunto', 'Tela preta ao entrar');
       await digitar('#sup-descricao', 'Depois do patch a tela fica preta.');
       await clicar('[data-testid="ticket-attach"]');
       const img = await achar('[data-testid="attached-image"] img');
       await clicar('[data-testid="ticket-submit"]');
       await achar('[data-testid="ticket-view"] [data-testid="message-image"] img');
       return img.getAttribute('src');`,
    );
    assert.equal(r.erro, undefined, r.erro);
    assert.match(r.valor, /^http:\/\/127\.0\.0\.1:\d+\//);
    const [ticket] = portal.support.tickets;
    assert.equal(ticket.mensagens[0].imagemUrl, r.valor);
    // The stored object is the file the picker answered.
    const stored = await fetch(r.valor);
    assert.equal(stored.status, 200);
    assert.deepEqual(Buffer.from(await stored.arrayBuffer()), readFileSync(imagem));
    writeFileSync(join(SAIDA, 'window-support-ticket.png'), await capturar(s));
  });
});
