// The rewards page in the real window against the fake portal: login from the
// page, the three tabs in all five languages, and a vote page handed to the
// system's opener.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import {
  ate,
  capturar,
  esperar,
  iniciar,
  noPagina,
  novaPastaDados,
  parar,
  SAIDA,
} from './support/launcher.mjs';

// Page-side helpers: wait for a selector, click it, type into a field.
const AJUDA = `
  const achar = async (sel, ms = 8000) => {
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

describe('rewards page in the main window', () => {
  let s;
  let portal;
  let logOpener;
  before(async () => {
    portal = await startFakePortal();
    const base = novaPastaDados();
    logOpener = join(base, 'opener.log');
    s = await iniciar({ base, env: { CORVANTA_API_URL: portal.url, CORVANTA_TEST_OPENER_LOG: logOpener } });
  });
  after(async () => {
    parar(s);
    await portal?.close();
  });

  test('logs in from the page and shows every tab in the five languages', async () => {
    const login = await noPagina(
      s,
      `${AJUDA}
       await clicar('[data-nav="recompensas"]');
       await clicar('[data-testid="rewards-login"] button');
       await digitar('#identificador', 'thrall');
       await digitar('#senha', 'lok-tar-ogar');
       (await achar('#senha')).form.requestSubmit();
       await achar('[data-tab="raf"][aria-selected="true"]');
       return true;`,
    );
    assert.equal(login.erro, undefined, login.erro);

    mkdirSync(SAIDA, { recursive: true });
    // English at start; the rail's language button cycles en -> de -> ru -> es -> pt.
    for (const lang of ['en', 'de', 'ru', 'es', 'pt']) {
      const r = await noPagina(
        s,
        `${AJUDA}
         const lang = arguments[0];
         if (lang !== 'en') {
           await clicar('[data-testid="language-button"]');
           await achar('[data-tab="raf"]');
         }
         const textos = {};
         for (const [tab, pronto] of [['raf', '[data-testid="raf-reward"]'], ['diaria', '[data-testid="reward-tile"]'], ['votacao', '[data-testid="vote-site"]']]) {
           await clicar('[data-tab="' + tab + '"]');
           await achar(pronto);
           textos[tab] = document.querySelector('[data-testid="rewards-page"]').innerText;
         }
         return { locale: localStorage.getItem('corvanta-locale'), textos };`,
        lang,
      );
      assert.equal(r.erro, undefined, r.erro);
      if (lang !== 'en') assert.equal(r.valor.locale, lang);
      for (const [tab, texto] of Object.entries(r.valor.textos)) {
        assert.doesNotMatch(texto, /\b(rev|recompensas|nav|login)\.[a-zA-Z]+/, `${lang} ${tab}: a key shows instead of its text`);
      }
      writeFileSync(join(SAIDA, `window-rewards-${lang}.png`), await capturar(s));
    }
  });

  test('a vote page goes to the system opener', async () => {
    const r = await noPagina(
      s,
      `${AJUDA}
       await clicar('[data-tab="votacao"]');
       await clicar('[data-site="rankingmmo"] [data-testid="vote-link"]');
       await achar('[data-site="rankingmmo"] [data-testid="vote-claim"]');
       return true;`,
    );
    assert.equal(r.erro, undefined, r.erro);
    await ate(() => existsSync(logOpener) && readFileSync(logOpener, 'utf8').includes('https://vote.example/ranking-mmo/corvanta'), 5000, 'opener log');
  });
});
