// The main page in Chromium against the fake portal: start, login, logout,
// languages, narrow windows and a hostile article.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { HOSTILE_SLUG } from '../../tools/fake-portal/server.mjs';
import { openApp, startServers } from './support/harness.mjs';

let portal;
let site;
let servers;
before(async () => {
  servers = await startServers();
  ({ portal, site } = servers);
});
after(() => servers?.close());

/** Opens the app, runs `fn`, and always closes the browser. */
async function withApp(opts, fn) {
  const app = await openApp({ portal, site, ...opts });
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
    for (const url of app.blocked) assert.doesNotMatch(url, /^https?:\/\/(127\.0\.0\.1|localhost)/);
  } finally {
    await app.close();
  }
}

const nav = (page, id) => page.locator(`[data-nav="${id}"]`);

describe('main page', () => {
  it('starts on the home page with news, server badges and one presence report', async () => {
    const newsBefore = portal.countOf('GET', '/api/noticias?');
    await withApp({}, async (app) => {
      const { page } = app;
      await page.getByText('Latest News').waitFor();
      await page.getByTestId('news-item').nth(3).waitFor();
      assert.equal(await page.getByTestId('news-item').count(), 4);
      await page.getByText('Login Online').waitFor();
      await page.getByText('Server Offline').waitFor();
      await page.getByTestId('figura-jogadores').getByText('1337').waitFor();
      assert.equal(await nav(page, 'inicio').getAttribute('aria-current'), 'page');
      assert.equal(await page.getByRole('button', { name: 'Log in' }).count(), 1);
      await app.screenshot('home');

      // Leave and come back: no second presence report, news served from the cache.
      await nav(page, 'raides').click();
      await page.locator('[data-testid="page-area"][data-page="raides"]').waitFor();
      await nav(page, 'inicio').click();
      await page.getByTestId('news-item').first().waitFor();
      assert.deepEqual(
        app.commands('atualizar_presenca').map((c) => c.args),
        [{ estado: 'launcher', progresso: null }],
      );
      assert.equal(portal.countOf('GET', '/api/noticias?') - newsBefore, 1);
      assert.equal(app.commands('verificar_status_servidores').length, 2);
      // Everything the page loads is its own: no request leaves for a font service.
      assert.deepEqual(app.blocked, []);
    });
  });

  it('shows a failed login, then logs a staff user in with the admin item and balance', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await page.getByRole('button', { name: 'Log in' }).click();
      const dialog = page.getByRole('dialog');
      await dialog.waitFor();
      await app.screenshot('login');
      await page.locator('#identificador').fill('  jaina  ');
      await page.locator('#senha').fill('errada');
      await page.locator('#senha').press('Enter');
      await page.getByRole('alert').getByText('Usuário ou senha inválidos.').waitFor();
      assert.equal(await nav(page, 'admin').count(), 0);

      await page.locator('#senha').fill('kul-tiras-1');
      await dialog.getByRole('button', { name: 'Log in' }).click();
      await dialog.waitFor({ state: 'detached' });
      await nav(page, 'admin').waitFor();
      await page.getByTestId('saldo-dp').getByText('98000', { exact: true }).waitFor();
      await page.getByText('Administrator', { exact: true }).waitFor();
      const login = app.commands('api_request').find((c) => c.args.request.path === '/api/auth/login');
      assert.equal(login.args.request.body.identificador, 'jaina');
    });
  });

  it('logs out from the user menu', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await page.getByRole('button', { name: 'Log in' }).click();
      await page.locator('#identificador').fill('thrall');
      await page.locator('#senha').fill('lok-tar-ogar');
      await page.locator('#senha').press('Enter');
      await page.getByTestId('saldo-dp').getByText('1250', { exact: true }).waitFor();
      await page.getByText('Player', { exact: true }).waitFor();
      assert.equal(await nav(page, 'admin').count(), 0);
      await page.getByTestId('user-button').click();
      await page.getByText('thrall@corvanta.test').waitFor();
      await page.getByRole('menuitem', { name: 'Sair' }).click();
      await page.getByRole('button', { name: 'Log in' }).waitFor();
      assert.equal(await page.getByTestId('saldo-dp').count(), 0);
      const me = await fetchMe(app);
      assert.equal(me.status, 401);
    });
  });

  it('cycles through the five languages and keeps the choice after a reload', async () => {
    await withApp({ locale: 'pt' }, async (app) => {
      const { page } = app;
      const expected = [
        ['pt', 'Início', 'Últimas Notícias', 'Português'],
        ['en', 'Home', 'Latest News', 'English'],
        ['de', 'Start', 'Neueste Nachrichten', 'Deutsch'],
        ['ru', 'Главная', 'Последние новости', 'Русский'],
        ['es', 'Inicio', 'Últimas Noticias', 'Español'],
        ['pt', 'Início', 'Últimas Notícias', 'Português'],
      ];
      const lang = page.getByTestId('language-button');
      for (const [i, [code, home, heading, label]] of expected.entries()) {
        if (i > 0) await lang.click();
        await page.getByText(heading, { exact: true }).waitFor();
        assert.equal(await nav(page, 'inicio').getAttribute('aria-label'), home);
        assert.equal((await lang.textContent()).trim(), label);
        assert.equal(await page.evaluate(() => localStorage.getItem('corvanta-locale')), code);
        // the list shows the news of that language
        const first = await page.getByTestId('news-item').first().textContent();
        const titles = { pt: 'Patch 5.4.8 no ar', en: 'Patch 5.4.8 is live', de: 'Patch 5.4.8 ist live', ru: 'Патч 5.4.8 вышел', es: 'Parche 5.4.8 disponible' };
        await page.getByTestId('news-item').getByText(titles[code]).waitFor();
        assert.ok(first);
      }
      await lang.click(); // en
      await page.reload();
      await page.getByText('Latest News').waitFor();
      assert.equal(await nav(page, 'config').getAttribute('aria-label'), 'Settings');
    });
  });

  it('fits narrow windows: icon-only rail below 64rem, no subtitle below 40rem', async () => {
    await withApp({ viewport: { width: 1152, height: 760 } }, async (app) => {
      const { page } = app;
      await page.getByText('Latest News').waitFor();
      const rail = page.getByTestId('sidebar');
      assert.equal(Math.round((await rail.boundingBox()).width), 208);
      assert.ok(await page.getByTestId('title-subtitle').isVisible());

      await page.setViewportSize({ width: 900, height: 700 });
      assert.equal(Math.round((await rail.boundingBox()).width), 64);
      assert.equal(await page.getByTestId('language-button').getAttribute('title'), 'Language');
      assert.ok(!(await nav(page, 'inicio').locator('span.lg\\:inline').isVisible()));
      assert.ok(await page.getByTestId('title-subtitle').isVisible());
      await app.screenshot('narrow-900');

      await page.setViewportSize({ width: 560, height: 640 });
      assert.ok(!(await page.getByTestId('title-subtitle').isVisible()));
      // nothing overflows the window horizontally
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `overflow ${overflow}px`);
      await app.screenshot('narrow-560');
    });
  });

  it('a newly shown screen starts at its top, not at the scroll position of the screen before', async () => {
    await withApp({ viewport: { width: 1152, height: 600 } }, async (app) => {
      const { page } = app;
      const area = page.getByTestId('page-area');
      const scrollTop = () => area.evaluate((el) => el.scrollTop);
      const pages = ['comunidade', 'download', 'raides', 'suporte', 'comunidade'];
      for (const [i, id] of pages.entries()) {
        await nav(page, id).click();
        await page.locator(`[data-testid="page-area"][data-page="${id}"]`).waitFor();
        assert.equal(await scrollTop(), 0, `${id} opened mid-page`);
        if (i === pages.length - 1) break;
        // Read the screen down with the wheel, as a player does, before leaving it.
        await page.waitForFunction(() => {
          const el = document.querySelector('[data-testid="page-area"]');
          return el.scrollHeight > el.clientHeight + 300;
        });
        await area.hover();
        await page.mouse.wheel(0, 600);
        await page.waitForFunction(() => document.querySelector('[data-testid="page-area"]').scrollTop > 200);
      }
    });
  });

  it('maximizes from a double press on the title bar and from its button', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      const max = page.getByTestId('title-bar').locator('[data-maximized]');
      await max.and(page.locator('[aria-label="Maximize"]')).waitFor();
      await page.getByTestId('title-bar').dblclick({ position: { x: 400, y: 20 } });
      await max.and(page.locator('[aria-label="Restore"]')).waitFor();
      await max.click();
      await max.and(page.locator('[aria-label="Maximize"]')).waitFor();
      const ops = app.calls.filter((c) => c.kind === 'window').map((c) => c.name);
      assert.ok(ops.includes('startDragging'));
      assert.equal(ops.filter((o) => o === 'toggleMaximize').length, 2);
      // a press on the buttons starts no drag
      const before = app.calls.filter((c) => c.name === 'startDragging').length;
      await page.getByRole('button', { name: 'Minimize' }).click();
      assert.equal(app.calls.filter((c) => c.name === 'startDragging').length, before);
    });
  });

  it('renders a hostile article harmlessly; its links never navigate the page', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await page.getByTestId('news-item').getByText('Security notice').click();
      const body = page.getByTestId('news-body');
      await body.getByText('Aviso de segurança').waitFor();
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      assert.equal(await body.locator('script, iframe, form, input, [onerror], [onclick], [style]').count(), 0);
      assert.equal(await body.locator('table td').count(), 2);
      assert.equal(await body.locator('p br').count() >= 1, true);
      await app.screenshot('news');

      const url = page.url();
      await body.getByText('link javascript').click();
      await body.getByText('link relativo').click();
      await body.getByText('clique aqui').click();
      await page.waitForTimeout(200);
      assert.equal(page.url(), url);
      assert.equal(await page.evaluate(() => window.__pwned), undefined);

      const external = body.getByText('site oficial');
      assert.equal(await external.getAttribute('target'), '_blank');
      assert.equal(await external.getAttribute('rel'), 'noopener noreferrer');
      await external.click();
      await page.waitForTimeout(300);
      assert.equal(page.url(), url, 'the app page stays where it is');
      assert.ok(app.blocked.some((u) => u.startsWith('https://corvanta.example/pt/regras')));

      await page.getByRole('button', { name: 'Back' }).click();
      await page.getByRole('dialog').waitFor({ state: 'detached' });
      const asked = app.commands('api_request').map((c) => c.args.request.path);
      assert.ok(asked.includes(`/api/noticias/${HOSTILE_SLUG}?locale=en`));
    });
  });

  it('keeps an article whose classes try to cover the window inside its body; Back still closes it', async () => {
    const trap = {
      id: 9,
      slug: 'cobertura',
      titulo: 'Cobertura',
      criadoEm: new Date().toISOString(),
      conteudo: 'texto\n\n<div class="fixed inset-0 z-[300] bg-background">coberto</div>',
    };
    const api_request = async ({ request }) => {
      if (request.path.startsWith('/api/noticias/')) return { status: 200, data: trap };
      if (request.path.startsWith('/api/noticias')) return { status: 200, data: [trap] };
      return { status: 401, data: { erro: 'Não autenticado' } };
    };
    await withApp({ commands: { api_request } }, async (app) => {
      const { page } = app;
      await page.getByTestId('news-item').first().click();
      await page.getByTestId('news-body').getByText('coberto').waitFor();
      const cover = await page.getByText('coberto').boundingBox();
      const body = await page.getByTestId('news-body').boundingBox();
      assert.ok(cover.y >= body.y - 1 && cover.width <= body.width + 1, `cover ${JSON.stringify(cover)} body ${JSON.stringify(body)}`);
      await page.getByRole('button', { name: 'Back' }).click({ timeout: 5000 });
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    });
  });
});

describe('screens loaded on first open', () => {
  it('starts with the main and shared scripts only; a screen whose chunk fails shows a retry that loads it', async () => {
    await withApp({}, async (app) => {
      const { page, context } = app;
      let refuse = true;
      const asked = [];
      await context.route(/\/assets\/RaidsPage-[\w-]+\.js$/, (route) => {
        asked.push(refuse ? 'refused' : 'served');
        return refuse ? route.abort('connectionreset') : route.continue();
      });
      await page.getByTestId('news-item').first().waitFor();
      const atStart = await page.evaluate(() =>
        performance
          .getEntriesByType('resource')
          .filter((e) => e.name.endsWith('.js') && e.startTime < performance.getEntriesByType('navigation')[0].loadEventEnd)
          .map((e) => new URL(e.name).pathname.replace(/-[\w-]+\.js$/, '')),
      );
      assert.deepEqual(atStart.sort(), ['/assets/globals', '/assets/main']);

      await nav(page, 'raides').click();
      const error = page.getByTestId('screen-load-error');
      await error.getByText('This page could not be loaded.').waitFor();
      assert.equal(await page.getByTestId('raids-page').count(), 0);
      // The frame stays usable meanwhile.
      await nav(page, 'inicio').click();
      await page.getByTestId('home-hero').waitFor();
      await nav(page, 'raides').click();
      await error.waitFor();

      refuse = false;
      await error.getByRole('button', { name: 'Try again' }).click();
      await page.getByTestId('raids-page').waitFor();
      assert.equal(await error.count(), 0);
      assert.ok(asked.includes('refused') && asked.at(-1) === 'served', asked.join(','));
    });
  });
});

/** Asks the portal who is logged in with the cookie the bridge holds. */
async function fetchMe(app) {
  return app.page.evaluate(() =>
    window.__CORVANTA__.invoke('api_request', { request: { method: 'GET', path: '/api/auth/me', body: null } }),
  );
}
