// The raids page in Chromium against the fake portal: the guide's three views
// in two languages, and the group finder between two players with its alerts.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { HOSTILE_LFG_MESSAGE } from '../../tools/fake-portal/routes/group-finder.mjs';
import { openApp, startServers } from './support/harness.mjs';

let portal;
let site;
let servers;
before(async () => {
  servers = await startServers();
  ({ portal, site } = servers);
});
after(() => servers?.close());

const nav = (page, id) => page.locator(`[data-nav="${id}"]`);

/** Records beeps (audio contexts made) and desktop notifications in the page. */
function alertRecorder() {
  window.__beeps = 0;
  window.__notes = [];
  const RealAudio = window.AudioContext;
  window.AudioContext = class extends RealAudio {
    constructor(...args) {
      window.__beeps++;
      super(...args);
    }
  };
  class RecordingNotification {
    static permission = 'default';
    static async requestPermission() {
      RecordingNotification.permission = 'granted';
      return 'granted';
    }
    constructor(title, opts = {}) {
      window.__notes.push({ title, body: opts.body, silent: opts.silent });
    }
  }
  window.Notification = RecordingNotification;
}

async function open(locale, user) {
  const app = await openApp({ portal, site, locale });
  await app.context.addInitScript(alertRecorder);
  await app.page.reload();
  if (user) {
    const { page } = app;
    await nav(page, 'inicio').waitFor();
    const loginText = { en: 'Log in', pt: 'Entrar' }[locale];
    await page.getByRole('button', { name: loginText, exact: true }).click();
    await page.locator('#identificador').fill(user[0]);
    await page.locator('#senha').fill(user[1]);
    await page.locator('#senha').press('Enter');
    await page.getByTestId('saldo-dp').waitFor();
  }
  return app;
}

async function finish(app) {
  try {
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
    assert.equal(await app.page.evaluate(() => window.__pwned ?? null), null, 'no player text ran as markup');
  } finally {
    await app.close();
  }
}

describe('raids guide', () => {
  for (const [locale, texts] of [
    ['en', { title: 'Pandaria Raids', raid: 'Throne of Thunder', boss: '9. Dark Animus', back: 'Back' }],
    ['pt', { title: 'Raides de Pandária', raid: 'Trono do Trovão', boss: '9. Animus Sombrio', back: 'Voltar' }],
  ]) {
    it(`shows the list, a raid and a boss in ${locale}`, async () => {
      const app = await open(locale);
      const { page } = app;
      try {
        await nav(page, 'raides').click();
        await page.getByRole('heading', { name: texts.title }).waitFor();
        assert.equal(await page.getByTestId('raid-card').count(), 4);
        // the pictures load from the app's own resources
        await page.waitForFunction(() => [...document.querySelectorAll('[data-testid="raid-card"] img')].every((i) => i.complete && i.naturalWidth > 0));
        await app.screenshot(`raids-list-${locale}`);
        await page.locator('[data-raid="thunder-king"]').click();
        await page.getByRole('heading', { name: texts.raid }).waitFor();
        assert.equal(await page.getByTestId('boss-button').count(), 12);
        await app.screenshot(`raids-raid-${locale}`);
        await page.locator('[data-testid="boss-button"][data-boss="animus-sombrio"]').click();
        await page.getByTestId('boss-detail').getByText(texts.boss).waitFor();
        await app.screenshot(`raids-boss-${locale}`);
        await page.getByRole('button', { name: texts.back }).click();
        await page.getByTestId('raid-card').first().waitFor();
      } finally {
        await finish(app);
      }
    });
  }
});

describe('group finder between two players', () => {
  it('posts, applies, accepts, and alerts each side once', async () => {
    portal.lfg.reset();
    const owner = await open('en', ['thrall', 'lok-tar-ogar']);
    const guest = await open('pt', ['jaina', 'kul-tiras-1']);
    try {
      // the owner posts a listing
      const a = owner.page;
      await nav(a, 'raides').click();
      await a.getByTestId('mode-lfg').click();
      await a.getByTestId('lfg-card').first().waitFor();
      const hostile = a.locator('[data-id="lfg-seed-2"]');
      assert.equal(await hostile.getByTestId('lfg-message').textContent(), HOSTILE_LFG_MESSAGE);
      assert.equal(await hostile.locator('img, b, script').count(), 0);
      await a.getByTestId('lfg-create').click();
      const create = a.getByTestId('lfg-create-dialog');
      await create.getByTestId('character-select').locator('option', { hasText: 'Thrall (Level 90)' }).waitFor({ state: 'attached' });
      await create.getByTestId('raid-select').selectOption('thunder-king');
      await create.getByTestId('difficulty-select').selectOption('10HC');
      await create.getByTestId('role-select').selectOption('tank');
      await create.getByTestId('places-field').fill('4');
      await create.getByTestId('message-field').fill('Tank for Ji-Kun, voice chat required');
      await create.getByTestId('lfg-publish').click();
      await create.waitFor({ state: 'detached' });
      const mine = a.getByTestId('lfg-card').filter({ hasText: 'Tank for Ji-Kun' });
      await mine.getByText('Trono do Trovão').waitFor();
      assert.equal(await mine.getByTestId('lfg-apply').count(), 0);

      // the guest turns notifications on and applies with a character
      const b = guest.page;
      await nav(b, 'raides').click();
      await b.getByTestId('mode-lfg').click();
      await b.getByTestId('lfg-bell').click();
      await b.locator('[data-testid="lfg-bell"][aria-pressed="true"]').waitFor();
      const theirs = b.getByTestId('lfg-card').filter({ hasText: 'Tank for Ji-Kun' });
      await theirs.getByTestId('lfg-apply').click();
      const apply = b.getByTestId('lfg-apply-dialog');
      await apply.getByText('Candidatar-se: Trono do Trovão').waitFor();
      await apply.getByTestId('character-select').locator('option', { hasText: 'Aegwynn (Nível 88)' }).waitFor({ state: 'attached' });
      await apply.getByTestId('character-select').selectOption('Aegwynn');
      assert.equal(await apply.getByTestId('role-select').inputValue(), 'tank');
      await apply.getByTestId('ilvl-field').fill('541');
      await apply.getByTestId('message-field').fill('<b>Prot</b> warrior');
      await apply.getByTestId('lfg-send-application').click();
      await apply.waitFor({ state: 'detached' });
      await theirs.getByTestId('status-chip').getByText('Pendente').waitFor();
      await theirs.getByTestId('lfg-apply').getByText('Editar candidatura').waitFor();

      // the owner sees it on the next refresh, with one beep
      assert.equal(await a.evaluate(() => window.__beeps), 0);
      await a.getByTestId('filter-search').click();
      await mine.getByTestId('lfg-pending').getByText('1 new').waitFor();
      assert.equal(await a.evaluate(() => window.__beeps), 1);
      await mine.getByTestId('lfg-toggle-applications').click();
      const application = mine.getByTestId('lfg-application');
      assert.equal(await application.getByTestId('lfg-application-character').textContent(), 'Aegwynn');
      await application.getByText('iLvL 541').waitFor();
      await application.getByText('<b>Prot</b> warrior').waitFor();
      await owner.screenshot('group-finder-en');
      await application.getByTestId('lfg-accept').click();
      await application.getByTestId('status-chip').getByText('Accepted').waitFor();
      await a.getByTestId('filter-search').click();
      await a.getByTestId('lfg-loading').waitFor({ state: 'detached' });
      assert.equal(await a.evaluate(() => window.__beeps), 1, 'no second beep for the same application');

      // the guest's next refresh shows the decision and alerts once
      await b.getByTestId('filter-search').click();
      await theirs.getByTestId('status-chip').getByText('Aceito').waitFor();
      await b.getByTestId('filter-search').click();
      await b.getByTestId('lfg-loading').waitFor({ state: 'detached' });
      assert.deepEqual(await b.evaluate(() => window.__notes), [
        { title: 'Candidatura aceita!', body: 'Você foi aceito no grupo de Trono do Trovão (10HC)', silent: false },
      ]);
      assert.equal(await b.evaluate(() => window.__beeps), 1);
      await guest.screenshot('group-finder-pt');

      // what went over the wire
      const create_ = owner.commands('api_request').find((c) => c.args.request.method === 'POST' && c.args.request.path === '/api/lfg');
      assert.deepEqual(create_.args.request.body, {
        nomePersonagem: 'Thrall',
        raidId: 'thunder-king',
        raidTitulo: 'Trono do Trovão',
        dificuldade: '10HC',
        funcao: 'tank',
        mensagem: 'Tank for Ji-Kun, voice chat required',
        vagas: 4,
      });
    } finally {
      await finish(owner);
      await finish(guest);
    }
  });
});
