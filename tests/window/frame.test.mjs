// The window's frame in the real launcher at small sizes: a long message
// from the object storage stays inside the game bar in every interface
// language, nothing outside the page area leaves the window, a window
// under 600 logical pixels tall still shows the game bar and its button, and
// a window shorter than the navigation rail scrolls the rail under the wheel.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { iniciarArmazenamento } from './support/armazenamento.mjs';
import { ate, capturar, entrarComoStaff, esperarPagina, iniciar, noPagina, novaPastaDados, parar, SAIDA } from './support/launcher.mjs';

const CAMINHO_CLIENTE = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';

// Page-side: every box outside the page area inside the window, and no box
// that clips its text without the whole text as its tooltip.
export const FALHAS_DO_QUADRO = `
  const W = innerWidth, H = innerHeight, falhas = [];
  const area = document.querySelector('[data-testid="page-area"]');
  const nome = (el) => el.tagName.toLowerCase() + (el.dataset.testid ? '[' + el.dataset.testid + ']' : '') + ' "' + (el.textContent || '').trim().slice(0, 50) + '"';
  for (const el of document.querySelectorAll('#root *')) {
    if (area && area.contains(el)) continue;
    const r = el.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) continue;
    if (r.left < -1 || r.right > W + 1 || r.top < -1 || r.bottom > H + 1) falhas.push(nome(el) + ' leaves the window');
    const corta = getComputedStyle(el).overflowX !== 'visible' || el.tagName === 'BUTTON';
    if (corta && el.scrollWidth > el.clientWidth + 1 && el.title !== (el.textContent || '').trim()) falhas.push(nome(el) + ' is cut');
  }
  return { W, H, falhas };
`;

describe('frame at 800x600 in the real window', () => {
  let s, armazenamento;
  before(async () => {
    const base = novaPastaDados();
    const pastaJogo = join(base, 'jogos', 'Corvanta');
    mkdirSync(pastaJogo, { recursive: true });
    const picker = join(base, 'picker.txt');
    writeFileSync(picker, pastaJogo + '\n');
    // The storage refuses the archive with its own error page: the download
    // ends at once with the storage's text quoted in the bar.
    const recusa = Buffer.from(
      '<?xml version="1.0" encoding="UTF-8"?><Error><Code>NoSuchKey</Code><Message>The specified key does not exist.</Message>' +
        `<Key>${CAMINHO_CLIENTE.slice(1)}</Key><BucketName>corvanta</BucketName><Resource>${CAMINHO_CLIENTE}</Resource>` +
        '<RequestId>17F3A9C2B1D0E4F5</RequestId><HostId>dd9025bab4ad464b049177c95eb6ebf374d3b3fd1af9251148b658df7ac2e3e8</HostId></Error>',
    );
    const manifesto = Buffer.from(JSON.stringify({ version: '0.0.0', url: 'http://127.0.0.1:9/x', notes: null }));
    armazenamento = await iniciarArmazenamento({ [CAMINHO_CLIENTE]: recusa, '/corvanta/launcher/latest.json': manifesto });
    s = await iniciar({ base, env: { CORVANTA_STORAGE_URL: armazenamento.url, CORVANTA_TEST_PICKER: picker } });
    await s.web.manage().window().setRect({ width: 800, height: 600 });
    await ate(() => noPagina(s, 'return innerWidth === 800 && innerHeight === 600;').then((r) => r.valor), 5000, 'an 800x600 page');
  });
  after(async () => {
    parar(s);
    await armazenamento?.fechar();
  });

  const estado = () => s.web.executeScript("return document.querySelector('[data-testid=game-bar]')?.dataset.estado ?? null");

  test('a long storage message stays inside the bar in all five languages; install, login and continue stay in the window', async () => {
    await ate(async () => (await estado()) === 'nao_instalado', 20000, 'game bar "nao_instalado"');
    await s.web.findElement(By.css('[data-testid="main-button"]')).click();
    await ate(async () => (await estado()) === 'escolha', 5000, 'the question');
    await s.web.findElement(By.css('[data-testid="game-bar"] button:nth-of-type(2)')).click();
    await ate(async () => (await estado()) === 'erro', 20000, 'game bar "erro"');
    const texto = await s.web.executeScript("return document.querySelector('[data-testid=error-text]').textContent");
    assert.match(texto, /NoSuchKey/);
    mkdirSync(SAIDA, { recursive: true });
    const vistos = [];
    for (let i = 0; i < 5; i++) {
      const r = await noPagina(s, FALHAS_DO_QUADRO);
      const idioma = await s.web.executeScript("return localStorage.getItem('corvanta-locale') ?? 'en'");
      vistos.push(idioma);
      if (r.valor.falhas.length) writeFileSync(join(SAIDA, `window-frame-800-${idioma}.png`), await capturar(s));
      assert.deepEqual(r.valor.falhas, [], `${idioma}: ${JSON.stringify(r.valor.falhas)}`);
      if (idioma === 'ru') writeFileSync(join(SAIDA, 'window-gamebar-erro-800-ru.png'), await capturar(s));
      await s.web.findElement(By.css('[data-testid="language-button"]')).click();
      await ate(
        async () => (await s.web.executeScript("return localStorage.getItem('corvanta-locale')")) !== (idioma === 'en' ? null : idioma),
        5000,
        'the next language',
      );
    }
    assert.equal(new Set(vistos).size, 5, `five languages: ${vistos}`);
  });

  // The window has no minimum size: on a short screen it is given less than
  // 600 pixels of height, and the game bar must not be pushed out of it.
  test('under 600 pixels tall the game bar and its button stay in the window; the frame never scrolls', async () => {
    for (const [largura, altura] of [[1024, 540], [800, 480]]) {
      await s.web.manage().window().setRect({ width: largura, height: altura });
      await ate(
        () => noPagina(s, 'return innerWidth === arguments[0] && innerHeight === arguments[1];', largura, altura).then((r) => r.valor),
        5000,
        `a ${largura}x${altura} page`,
      );
      const r = await noPagina(
        s,
        `const caixa = (sel) => { const b = document.querySelector(sel).getBoundingClientRect(); return [b.top, b.bottom]; };
         window.scrollTo(0, 1000);
         return { barra: caixa('[data-testid="game-bar"]'), botao: caixa('[data-testid="main-button"]'), rolou: document.scrollingElement.scrollTop };`,
      );
      const { barra, botao, rolou } = r.valor;
      assert.ok(barra[0] >= 0 && barra[1] <= altura + 1, `${largura}x${altura}: bar at ${barra}`);
      assert.ok(botao[0] >= 0 && botao[1] <= altura + 1, `${largura}x${altura}: button at ${botao}`);
      assert.equal(rolou, 0, 'the frame does not scroll');
      const quadro = await noPagina(s, FALHAS_DO_QUADRO);
      if (quadro.valor.falhas.length) writeFileSync(join(SAIDA, `window-frame-${largura}x${altura}.png`), await capturar(s));
      assert.deepEqual(quadro.valor.falhas, [], `${largura}x${altura}: ${JSON.stringify(quadro.valor.falhas)}`);
    }
    await s.web.manage().window().setRect({ width: 800, height: 600 });
  });
});

// The window keeps no minimum size. At 640 x 400 a staff member's rail (seven
// items, the admin item and the language button) is taller than the room
// under the title bar: the rail scrolls by itself under the wheel, and its
// last item and the language button come into the window and take clicks.
describe('navigation rail in a 640 x 400 window', () => {
  let s, portal;
  before(async () => {
    portal = await startFakePortal();
    portal.launcher.manifest = { version: '0.0.1', url: `${portal.url}/corvanta/launcher/none`, notes: '' };
    s = await iniciar({ env: { CORVANTA_API_URL: portal.url } });
    await entrarComoStaff(s);
    await s.web.navigate().refresh();
    await esperarPagina(s);
    await ate(async () => (await s.web.findElements(By.css('[data-nav="admin"]'))).length > 0, 10000, 'the admin item');
  });
  after(async () => {
    parar(s);
    await portal?.close();
  });

  const tamanho = async (largura, altura) => {
    await s.web.manage().window().setRect({ width: largura, height: altura });
    await ate(
      () => noPagina(s, 'return innerWidth === arguments[0] && innerHeight === arguments[1];', largura, altura).then((r) => r.valor),
      5000,
      `a ${largura}x${altura} page`,
    );
  };
  // Where an element stands, and whether a click at its centre reaches it
  // (not the title bar, the game bar or nothing at all).
  const onde = async (css) =>
    (
      await noPagina(
        s,
        `const el = document.querySelector(arguments[0]);
         const r = el.getBoundingClientRect();
         const alvo = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
         return { top: r.top, bottom: r.bottom, alcancavel: !!alvo && el.contains(alvo),
                  rolou: document.scrollingElement.scrollTop + Math.abs(document.querySelector('#root > *').getBoundingClientRect().top) };`,
        css,
      )
    ).valor;
  const rodar = async (dy) => {
    const rail = await s.web.findElement(By.css('[data-testid="sidebar"]'));
    await s.web.actions().scroll(0, 0, 0, dy, rail).perform();
  };

  test('the wheel over the rail brings its last item and the language button into the window; both take clicks', async () => {
    await tamanho(640, 400);
    const antes = await onde('[data-testid="language-button"]');
    assert.ok(antes.top >= 400, `the rail is taller than the window here (language button at ${antes.top})`);

    await rodar(400);
    await ate(async () => (await onde('[data-testid="language-button"]')).bottom <= 400, 5000, 'the language button in the window');
    mkdirSync(SAIDA, { recursive: true });
    writeFileSync(join(SAIDA, 'window-rail-640x400.png'), await capturar(s));
    for (const css of ['[data-testid="language-button"]', '[data-nav="admin"]', '[data-nav="config"]']) {
      const e = await onde(css);
      assert.ok(e.top >= 44 && e.bottom <= 400 && e.alcancavel, `${css}: ${JSON.stringify(e)}`);
      assert.equal(e.rolou, 0, 'only the rail scrolled, not the frame');
    }

    await s.web.findElement(By.css('[data-nav="admin"]')).click();
    await ate(async () => (await s.web.findElements(By.css('[data-testid="page-area"][data-page="admin"]'))).length > 0, 10000, 'the admin panel');
    const idioma = () => s.web.executeScript("return localStorage.getItem('corvanta-locale')");
    const antesIdioma = await idioma();
    await s.web.findElement(By.css('[data-testid="language-button"]')).click();
    await ate(async () => (await idioma()) !== antesIdioma, 5000, 'the next language');

    // Back up: the first item is in the window again.
    await rodar(-400);
    await ate(async () => {
      const e = await onde('[data-nav="inicio"]');
      return e.top >= 44 && e.alcancavel;
    }, 5000, 'the first item back in the window');
  });

  test('with labels (a wider window) the rail scrolls the same way in all five languages', async () => {
    await tamanho(1100, 400);
    for (let i = 0; i < 5; i++) {
      const idioma = await s.web.executeScript("return localStorage.getItem('corvanta-locale') ?? 'en'");
      await rodar(400);
      await ate(async () => (await onde('[data-testid="language-button"]')).bottom <= 400, 5000, `${idioma}: the language button in the window`);
      const e = await onde('[data-testid="language-button"]');
      assert.ok(e.alcancavel, `${idioma}: ${JSON.stringify(e)}`);
      const cortados = (
        await noPagina(
          s,
          `return [...document.querySelectorAll('[data-testid="sidebar"] button')]
             .filter((b) => b.scrollWidth > b.clientWidth + 1 || b.scrollHeight > b.clientHeight + 1)
             .map((b) => b.textContent.trim());`,
        )
      ).valor;
      assert.deepEqual(cortados, [], `${idioma}: items cut`);
      await s.web.findElement(By.css('[data-testid="language-button"]')).click();
      await ate(
        async () => (await s.web.executeScript("return localStorage.getItem('corvanta-locale') ?? 'en'")) !== idioma,
        5000,
        'the next language',
      );
      await rodar(-400);
    }
  });
});
