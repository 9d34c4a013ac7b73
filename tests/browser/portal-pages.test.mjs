// The news, community, download-information and support pages in Chromium
// against the fake portal, in two languages each: the news list with staff
// deletion, the community page with the realm up and down, the static download
// page, and a support ticket from its screenshot to its closing by the staff.
import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, startServers } from './support/harness.mjs';

let portal;
let site;
let servers;
before(async () => {
  servers = await startServers();
  ({ portal, site } = servers);
});
after(() => servers?.close());
beforeEach(() => {
  portal.support.reset();
  portal.community.reset();
  portal.hiddenNews.clear();
  portal.delays.clear();
});

async function withApp(opts, fn) {
  const app = await openApp({ portal, site, viewport: { width: 1280, height: 1400 }, ...opts });
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
    for (const url of app.blocked) assert.doesNotMatch(url, /^https?:\/\/(127\.0\.0\.1|localhost)/);
  } finally {
    await app.close();
  }
}

const nav = (page, id) => page.locator(`[data-nav="${id}"]`);
const opened = (app) => app.calls.filter((c) => c.kind === 'opener').map((c) => c.args.url);

async function login(page, user, senha, label) {
  await page.getByRole('button', { name: label }).first().click();
  await page.locator('#identificador').fill(user);
  await page.locator('#senha').fill(senha);
  await page.locator('#senha').press('Enter');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

/** A second session of the web API, as a staff member answering from the site. */
async function staffSession() {
  const r = await fetch(portal.url + '/api/auth/login', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ identificador: 'jaina', senha: 'kul-tiras-1' }),
  });
  assert.equal(r.status, 200);
  const cookie = r.headers.getSetCookie()[0].split(';')[0];
  return async (method, path, body) => {
    const resp = await fetch(portal.url + path, {
      method,
      headers: { 'content-type': 'application/json', cookie },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    assert.equal(resp.status, 200, `${method} ${path}`);
    return resp.json();
  };
}

describe('news page', () => {
  for (const [locale, verTodas, destaque] of [
    ['en', 'View all', 'Featured'],
    ['pt', 'Ver todas', 'Destaque'],
  ]) {
    it(`lists the news with a featured item and opens an article (${locale})`, async () => {
      await withApp({ locale }, async (app) => {
        const { page } = app;
        await page.getByRole('button', { name: verTodas }).click();
        const featured = page.getByTestId('news-featured');
        await featured.getByText(destaque).waitFor();
        assert.equal(await page.getByTestId('news-card').count(), 6);
        await app.screenshot(`news-page-${locale}`);
        await page.getByTestId('news-card').first().click();
        await page.getByTestId('news-article').waitFor();
      });
    });
  }

  it('lets staff delete an item from the right-click menu; a player gets no page menu', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await page.getByRole('button', { name: 'View all' }).click();
      await page.getByTestId('news-card').first().click({ button: 'right' });
      assert.equal(await page.getByRole('menu').count(), 0);

      await login(page, 'jaina', 'kul-tiras-1', 'Log in');
      const before = await page.getByTestId('news-card').count();
      const card = page.getByTestId('news-card').last();
      const title = await card.locator('h3').innerText();
      await card.click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Delete article' }).click();
      await app.screenshot('news-page-delete-menu-en');
      await page.getByRole('menuitem', { name: 'Confirm deletion?' }).click();
      await page.getByTestId('news-card').nth(before - 2).waitFor();
      assert.equal(await page.getByTestId('news-card').count(), before - 1);
      assert.equal(await page.getByText(title, { exact: true }).count(), 0);
      assert.equal(portal.hiddenNews.size, 1);
    });
  });
});

describe('community page', () => {
  it('realm up: players, latency, realm facts, the three rankings and the links (en)', async () => {
    const commands = {
      verificar_status_servidores: () => ({ login_online: true, server_online: true, latencia_ms: 38 }),
      obter_host_realm: () => 'realm.corvanta.test',
    };
    await withApp({ locale: 'en', commands }, async (app) => {
      const { page } = app;
      await nav(page, 'comunidade').click();
      await page.getByTestId('figura-latencia').getByText('38ms').waitFor();
      await page.getByTestId('figura-jogadores').getByText('1337').waitFor();
      await page.getByTestId('ranking-row').nth(5).waitFor();
      const first = page.getByTestId('ranking-row').first();
      assert.match(await first.innerText(), /Taranzhu[\s\S]*Pandaren · Monk · Nv 90[\s\S]*412d 7h/);
      // The line of the host the native side is configured with.
      await page.getByText('set realmlist realm.corvanta.test').waitFor();
      await app.screenshot('community-up-en');

      await page.getByRole('tab', { name: 'Honor Kills' }).click();
      await page.getByTestId('ranking-row').getByText('1234 HK').waitFor();
      await page.getByRole('tab', { name: 'Active Guilds' }).click();
      await page.getByTestId('ranking-row').getByText('Shado-Pan').waitFor();

      await page.getByTestId('link-discord').click();
      await page.getByTestId('link-youtube').click();
      assert.equal(opened(app).length, 2);
      assert.ok(opened(app).every((u) => u.startsWith('https://')));
      assert.deepEqual(app.popups, [], 'no window of the page opened');
    });
  });

  it('realm down and rankings failing: a dash for the latency, the error box after the request (pt)', async () => {
    portal.community.failRankings = true;
    const commands = { verificar_status_servidores: () => ({ login_online: false, server_online: false, latencia_ms: null }) };
    const asked = portal.countOf('GET', '/api/rankings');
    await withApp({ locale: 'pt', commands }, async (app) => {
      const { page } = app;
      await nav(page, 'comunidade').click();
      await page.getByTestId('rankings-error').getByText('Não foi possível carregar os rankings.').waitFor();
      // The status call ended without a latency: a dash, not a spinner that never stops.
      await page.getByTestId('figura-latencia').getByText('—', { exact: true }).waitFor();
      assert.equal(await page.getByTestId('figura-latencia').locator('.animate-spin').count(), 0);
      // Without the host command the page falls back to the built-in host.
      await page.getByText('set realmlist logon.corvanta.gg').waitFor();
      assert.equal(portal.countOf('GET', '/api/rankings') - asked, 1);
      await app.screenshot('community-down-pt');
    });
  });

  it('realm up in Portuguese, rankings stored for the next visit', async () => {
    const commands = { verificar_status_servidores: () => ({ login_online: true, server_online: true, latencia_ms: 112 }) };
    await withApp({ locale: 'pt', commands }, async (app) => {
      const { page } = app;
      const asked = portal.countOf('GET', '/api/rankings');
      await nav(page, 'comunidade').click();
      await page.getByTestId('ranking-row').first().waitFor();
      await page.getByText('Tempo de Jogo').waitFor();
      await app.screenshot('community-up-pt');
      await nav(page, 'download').click();
      await nav(page, 'comunidade').click();
      await page.getByTestId('ranking-row').first().waitFor();
      assert.equal(portal.countOf('GET', '/api/rankings') - asked, 1);
    });
  });
});

describe('download-information page', () => {
  for (const [locale, title] of [
    ['en', 'Download Client'],
    ['pt', 'Baixar o Cliente'],
  ]) {
    it(`shows the client, the requirements and the steps (${locale})`, async () => {
      await withApp({ locale }, async (app) => {
        const { page } = app;
        await nav(page, 'download').click();
        await page.getByRole('heading', { name: title }).waitFor();
        await page.getByText('22,4 GB').waitFor();
        assert.equal(await page.locator('[data-testid="download-page"] ol > li').count(), 4);
        await app.screenshot(`download-${locale}`);
      });
    });
  }
});

describe('support page', () => {
  it('without a login: cards, the notice and the FAQ (en)', async () => {
    await withApp({ locale: 'en' }, async (app) => {
      const { page } = app;
      await nav(page, 'suporte').click();
      await page.getByTestId('support-login-notice').waitFor();
      assert.equal(await page.getByTestId('open-ticket-button').isDisabled(), true);
      await page.getByText('How do I change the realmlist?').waitFor();
      // An entry without English texts shows the Portuguese ones.
      await page.getByText('Posso jogar com o cliente em português?').waitFor();
      assert.equal(portal.countOf('GET', '/api/tickets'), 0);
      await app.screenshot('support-guest-en');
      await page.getByTestId('support-discord').click();
      assert.equal(opened(app).length, 1);
    });
  });

  it('opens a ticket with a screenshot, replies, sees the staff answer and the closing (pt)', async () => {
    const shot = `${site.url}/news-thunder.png`;
    const commands = {
      selecionar_imagem: () => '/home/thrall/Imagens/preso.png',
      upload_imagem: (args) => ({ id: 0, nome: 'preso.png', categoria: args.categoria, url_download: shot }),
    };
    await withApp({ locale: 'pt', commands }, async (app) => {
      const { page } = app;
      await nav(page, 'suporte').click();
      await login(page, 'thrall', 'lok-tar-ogar', 'Entrar');
      await page.getByText('Nenhum chamado ainda.').waitFor();

      // The form: category, character from the suggestions, subject, severity, text and screenshot.
      await page.getByTestId('open-ticket-button').click();
      await page.locator('#sup-categoria').selectOption('conexao');
      await page.locator('#sup-personagem').click();
      await page.getByTestId('character-suggestion').first().click();
      const personagem = await page.locator('#sup-personagem').inputValue();
      assert.ok(personagem.length > 0);
      await page.locator('#sup-assunto').fill('Desconecto ao entrar em Orgrimmar');
      await page.locator('[data-severity="alta"]').click();
      await page.locator('#sup-descricao').fill('Sempre que entro na cidade\no jogo desconecta.');
      await page.getByTestId('ticket-attach').click();
      await page.getByTestId('attached-image').waitFor();
      await app.screenshot('support-form-pt');
      await page.getByTestId('ticket-submit').click();

      // The new ticket opens with its screenshot, and is listed.
      const view = page.getByTestId('ticket-view');
      await view.getByText('Sempre que entro na cidade').waitFor();
      await view.getByTestId('message-image').waitFor();
      assert.deepEqual(
        app.commands('upload_imagem').map((c) => c.args),
        [{ caminhoArquivo: '/home/thrall/Imagens/preso.png', categoria: 'tickets' }],
      );
      const [created] = portal.support.tickets;
      assert.equal(created.categoria, 'conexao');
      assert.equal(created.severidade, 'alta');
      assert.equal(created.personagem, personagem);
      assert.equal(created.mensagens[0].imagemUrl, shot);
      await view.getByTestId('message-image').click();
      await page.getByTestId('image-viewer').waitFor();
      await app.screenshot('support-image-viewer-pt');
      await page.getByTestId('image-viewer').click({ position: { x: 10, y: 10 } });
      await view.getByRole('button', { name: 'Fechar' }).click();
      await page.getByTestId('ticket-created').getByText('Ticket criado com sucesso!').waitFor();
      await page.getByTestId('ticket-row').getByText('Desconecto ao entrar em Orgrimmar').waitFor();

      // A reply.
      await page.getByTestId('ticket-row').click();
      await page.getByTestId('reply-input').fill('Acontece também em Ventobravo.');
      await page.getByTestId('reply-input').press('Enter');
      await view.getByText('Acontece também em Ventobravo.').waitFor();
      assert.equal(await page.getByTestId('reply-input').inputValue(), '');
      await view.getByRole('button', { name: 'Fechar' }).click();

      // The staff answers from another session; the player sees it on reopening.
      const staff = await staffSession();
      await staff('POST', `/api/tickets/${created.id}`, { mensagem: 'Olá! Pode testar de novo?\nAjustamos o servidor.' });
      await page.getByTestId('ticket-row').click();
      const answer = view.locator('[data-autor="admin"]');
      await answer.getByText('Pode testar de novo?', { exact: false }).waitFor();
      assert.match(await answer.innerText(), /Equipe/);
      await view.getByText('Respondido').waitFor();
      await app.screenshot('support-ticket-pt');
      await view.getByRole('button', { name: 'Fechar' }).click();

      // The staff closes it: the conversation shows without the reply bar.
      await staff('PATCH', `/api/tickets/${created.id}`, { status: 'fechado' });
      await nav(page, 'inicio').click();
      await nav(page, 'suporte').click();
      await page.getByTestId('ticket-row').getByText('Fechado').waitFor();
      await page.getByTestId('ticket-row').click();
      await view.getByText('Acontece também em Ventobravo.').waitFor();
      assert.equal(await page.getByTestId('reply-bar').count(), 0);
      await app.screenshot('support-ticket-closed-pt');
      await view.getByRole('button', { name: 'Fechar' }).click();
      await view.waitFor({ state: 'detached' });
    });
  });

  it('the ticket list and a conversation in English', async () => {
    const staff = await staffSession();
    await withApp({ locale: 'en' }, async (app) => {
      const { page } = app;
      await nav(page, 'suporte').click();
      await login(page, 'thrall', 'lok-tar-ogar', 'Log in');
      await page.getByTestId('open-ticket-button').click();
      await page.locator('#sup-assunto').fill('Missing mount after purchase');
      await page.locator('#sup-categoria').selectOption('loja_doacoes');
      await page.locator('#sup-descricao').fill('I bought the Heavenly Onyx Cloud Serpent yesterday.');
      await page.getByTestId('ticket-submit').click();
      await page.getByTestId('ticket-view').waitFor();
      const [t] = portal.support.tickets;
      await staff('POST', `/api/tickets/${t.id}`, { mensagem: 'Delivered to your mailbox.' });
      await page.getByTestId('ticket-view').getByRole('button', { name: 'Close' }).click();
      await page.getByTestId('ticket-row').click();
      await page.getByTestId('ticket-view').getByText('Delivered to your mailbox.').waitFor();
      await app.screenshot('support-ticket-en');
      await page.getByTestId('ticket-view').getByRole('button', { name: 'Close' }).click();
      await page.getByTestId('ticket-row').getByText('Shop / Donations').waitFor();
      await app.screenshot('support-list-en');
    });
  });
});
