// The rewards page in Chromium against the fake portal: the login gate, the
// three tabs, the daily chest from opening to delivery, a paid opening the
// balance cannot cover, and a vote with its timer and balance.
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
  portal.rewards.reset();
  portal.delays.clear();
});

async function withApp(opts, fn) {
  // Tall enough that each tab's picture shows it whole.
  const app = await openApp({ portal, site, viewport: { width: 1152, height: 1400 }, ...opts });
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
  } finally {
    await app.close();
  }
}

const nav = (page, id) => page.locator(`[data-nav="${id}"]`);
const tab = (page, id) => page.locator(`[data-tab="${id}"]`);

/** Opens the rewards page and logs in from its own login box. */
async function loginOnRewards(page, { user = 'thrall', senha = 'lok-tar-ogar', loginLabel = 'Log in' } = {}) {
  await nav(page, 'recompensas').click();
  await page.getByTestId('rewards-login').getByRole('button', { name: loginLabel }).click();
  await page.locator('#identificador').fill(user);
  await page.locator('#senha').fill(senha);
  await page.locator('#senha').press('Enter');
  await tab(page, 'raf').waitFor();
}

const opened = (app) => app.calls.filter((c) => c.kind === 'opener').map((c) => c.args.url);
const posts = (path) => portal.requests.filter((r) => r.method === 'POST' && r.path === path).length;

describe('rewards page', () => {
  it('asks for a login, then shows recruit-a-friend with progress, claims and item links', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await nav(page, 'recompensas').click();
      await page.getByText('You need to be logged in to use this area.').waitFor();
      assert.equal(await tab(page, 'raf').count(), 0);
      await app.screenshot('rewards-login');

      await loginOnRewards(page);
      assert.equal(await tab(page, 'raf').getAttribute('aria-selected'), 'true');
      const sylvanas = page.getByTestId('raf-friend').filter({ hasText: 'sylvanas' });
      await sylvanas.getByText('10.3 / 7 days').waitFor();
      assert.equal(await sylvanas.getByTestId('raf-friend-chip').innerText(), 'Qualified');
      await page.getByTestId('raf-reward').first().waitFor();
      await app.screenshot('rewards-raf');

      // Claim the two-friend reward: one request, the server's message, the card now claimed.
      const card = page.locator('[data-testid="raf-reward"][data-id="2"]');
      await card.getByTestId('raf-claim').dblclick();
      await page.getByTestId('raf-message').getByText('Recompensa enviada ao correio do seu personagem!').waitFor();
      await card.getByText('Claimed').waitFor();
      assert.equal(posts('/api/raf/resgatar'), 1);
      assert.deepEqual(opened(app), [], 'the claim button does not follow the card link');

      // The card itself opens the item's page in the system browser.
      await card.getByTestId('raf-reward-title').click();
      assert.deepEqual(opened(app), ['https://www.wowhead.com/mop-classic/item=87771']);
    });
  });

  it('opens the free chest, reveals it, delivers it to a character and lists it in the history', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await loginOnRewards(page);
      await tab(page, 'diaria').click();
      await page.getByTestId('chest-open').waitFor();
      await page.getByTestId('loot-row').first().waitFor();
      await app.screenshot('rewards-chest');

      portal.rewards.drawNext(11); // a legendary mount
      portal.delays.set('/api/caixa-diaria', 300);
      await page.getByTestId('chest-open').dblclick();
      await page.getByTestId('chest-activating').waitFor();
      const result = page.getByTestId('reward-result');
      await result.waitFor();
      portal.delays.clear();
      assert.equal(posts('/api/caixa-diaria'), 1, 'a double click opens once');
      assert.equal(await result.getAttribute('data-rarity'), 'lendaria');
      assert.equal(await result.getByTestId('result-name').innerText(), 'Golden Cloud Serpent');
      assert.equal(await result.getByTestId('result-rarity').innerText(), 'LEGENDARY');
      await page.waitForTimeout(400); // let the card settle for the picture
      await app.screenshot('rewards-chest-reveal-lendaria');

      await page.getByTestId('chest-claim').click();
      const dialog = page.getByRole('dialog', { name: 'Choose a character' });
      await dialog.getByTestId('character-option').first().waitFor();
      assert.equal(await dialog.getByTestId('send-reward').isDisabled(), true);
      await dialog.getByText('Garrosh').click();
      await app.screenshot('rewards-chest-chooser');
      await dialog.getByTestId('send-reward').click();
      await page.getByTestId('chest-delivered').waitFor();
      const delivery = portal.requests.filter((r) => r.path === '/api/caixa-diaria/entregar');
      assert.equal(delivery.length, 1);

      await page.getByRole('button', { name: 'Done' }).click();
      await page.getByTestId('chest-claimed').waitFor();
      await page.getByTestId('chest-countdown').waitFor();
      assert.match(await page.getByTestId('chest-countdown').innerText(), /^\d\d:\d\d:\d\d$/);
      const newest = page.getByTestId('loot-row').first();
      assert.equal(await newest.getAttribute('data-status'), 'entregue');
      await newest.getByText('Golden Cloud Serpent').waitFor();
      await app.screenshot('rewards-chest-claimed');
    });
  });

  it('re-delivers a failed claim from the history', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await loginOnRewards(page);
      await tab(page, 'diaria').click();
      const failed = page.locator('[data-testid="loot-row"][data-status="falhou"]');
      await failed.getByRole('button', { name: 'Retry' }).click();
      const dialog = page.getByRole('dialog', { name: 'Choose a character' });
      await dialog.getByText('Zuljin').click();
      await dialog.getByTestId('send-reward').click();
      await dialog.waitFor({ state: 'detached' });
      await page.getByTestId('chest-open').waitFor();
      assert.equal(await page.locator('[data-testid="loot-row"][data-status="falhou"]').count(), 0);
    });
  });

  it('a paid opening shows a second rarity; one the balance cannot cover shows the server error', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await loginOnRewards(page);
      await tab(page, 'diaria').click();
      portal.rewards.drawNext(1);
      await page.getByTestId('chest-open').click();
      await page.getByTestId('chest-claim').waitFor();
      await page.getByRole('button', { name: 'Claim reward' }).waitFor();

      // Back to the tab: today's chest is used, a paid one is offered.
      await tab(page, 'raf').click();
      await tab(page, 'diaria').click();
      await page.getByTestId('chest-balance').getByText('1.250').waitFor();
      portal.rewards.drawNext(8); // an epic
      await page.getByTestId('chest-paid-open').click();
      const result = page.getByTestId('reward-result');
      await page.getByTestId('chest-claim').waitFor();
      assert.equal(await result.getAttribute('data-rarity'), 'epica');
      await page.waitForTimeout(400);
      await app.screenshot('rewards-chest-reveal-epica');
      assert.equal(portal.rewards.balanceOf('thrall'), 1100);
      // The header follows the paid opening, as a plain number.
      await page.getByTestId('saldo-dp').getByText('1100', { exact: true }).waitFor();

      portal.rewards.setBalance('thrall', 20);
      await tab(page, 'raf').click();
      await tab(page, 'diaria').click();
      await page.getByTestId('chest-paid-open').click();
      await page.getByTestId('chest-error').getByText('Saldo de DP insuficiente: são necessários 150 DP.').waitFor();
      await page.getByTestId('chest-countdown').waitFor();
      await app.screenshot('rewards-chest-insufficient-dp');
    });
  });

  it('votes on a manual site: the link goes to the system browser, the claim starts the timer and adds DP', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await loginOnRewards(page);
      await tab(page, 'votacao').click();
      const card = page.locator('[data-testid="vote-site"][data-site="rankingmmo"]');
      await card.waitFor();
      await page.getByTestId('vote-balance').getByText('1.250').waitFor();
      // Voted three hours ago (a second or so more by now): minutes round up, hours do not.
      assert.match(
        await page.locator('[data-site="listaxtreme"] [data-testid="vote-chip"]').innerText(),
        /^Available in (9h 0min|8h 60min)$/,
      );
      assert.equal(await page.getByTestId('vote-claim').count(), 0, 'no claim before the site was opened');
      await app.screenshot('rewards-voting');

      await card.getByTestId('vote-link').click();
      assert.deepEqual(opened(app), ['https://vote.example/ranking-mmo/corvanta']);
      await card.getByTestId('vote-claim').dblclick();
      await page.getByTestId('vote-message').getByText('Voto registrado! +15 DP').waitFor();
      await page.getByTestId('vote-balance').getByText('1.265').waitFor();
      // The header follows the vote, as a plain number.
      await page.getByTestId('saldo-dp').getByText('1265', { exact: true }).waitFor();
      await card.getByTestId('vote-chip').getByText('Available in 12h 0min').waitFor();
      assert.equal(await card.getByTestId('vote-claim').isDisabled(), true);
      assert.equal(posts('/api/votacao/resgatar'), 1);
      await app.screenshot('rewards-voting-claimed');

      // Leaving the tab forgets which manual sites were opened.
      await tab(page, 'raf').click();
      await tab(page, 'votacao').click();
      await card.waitFor();
      assert.equal(await page.getByTestId('vote-claim').count(), 0);
    });
  });

  for (const [locale, loginLabel] of [
    ['pt', 'Entrar'],
    ['de', 'Anmelden'],
    ['ru', 'Войти'],
    ['es', 'Iniciar sesión'],
  ]) {
    it(`shows every tab in ${locale} without a missing text`, async () => {
      await withApp({ locale }, async (app) => {
        const { page } = app;
        await loginOnRewards(page, { loginLabel });
        for (const id of ['raf', 'diaria', 'votacao']) {
          await tab(page, id).click();
          await page.locator('[data-testid="raf-reward"], [data-testid="chest-open"], [data-testid="vote-site"]').first().waitFor();
          const text = await page.getByTestId('rewards-page').innerText();
          assert.doesNotMatch(text, /\b(rev|recompensas|nav|login)\.[a-zA-Z]+/, `${locale} ${id}`);
        }
        await app.screenshot(`rewards-voting-${locale}`);
      });
    });
  }
});
