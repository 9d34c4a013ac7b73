// The admin panel in Chromium against the fake portal, as staff: a news item
// with a cover published and seen on the public news page, a ticket answered
// and closed and seen by its player, a patch uploaded with progress and seen
// in the registry and the manifest, and each tab in Portuguese and English.
import { after, before, beforeEach, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { ROOT, openApp, startServers } from './support/harness.mjs';

let portal;
let site;
let servers;
let tmp;
before(async () => {
  servers = await startServers();
  ({ portal, site } = servers);
  tmp = await mkdtemp(join(tmpdir(), 'corvanta-admin-'));
});
after(async () => {
  await servers?.close();
  if (tmp) await rm(tmp, { recursive: true, force: true });
});
beforeEach(() => {
  portal.support.reset();
  portal.adminNews.reset();
  portal.hiddenNews.clear();
  portal.patches.length = 0;
});

async function withApp(opts, fn) {
  const app = await openApp({ portal, site, viewport: { width: 1280, height: 1100 }, ...opts });
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
  } finally {
    await app.close();
  }
}

const nav = (page, id) => page.locator(`[data-nav="${id}"]`);

async function login(page, user, senha, label) {
  await page.getByRole('button', { name: label }).first().click();
  await page.locator('#identificador').fill(user);
  await page.locator('#senha').fill(senha);
  await page.locator('#senha').press('Enter');
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

async function logout(page, label) {
  await page.getByTestId('user-button').click();
  await page.getByRole('menuitem', { name: label }).click();
}

async function openAdmin(page, label) {
  await login(page, 'jaina', 'kul-tiras-1', label);
  await nav(page, 'admin').click();
  await page.getByTestId('admin-panel').waitFor();
}

/** A session of the web API for one user, as the player's own launcher would have. */
async function session(user, senha) {
  const r = await fetch(portal.url + '/api/auth/login', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ identificador: user, senha }),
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

/** PUTs a file's bytes to a pre-signed storage address, as the native upload does. */
async function putToStorage(url, bytes, contentType) {
  const r = await fetch(url, { method: 'PUT', headers: { 'content-type': contentType }, body: bytes });
  if (r.status < 200 || r.status > 299) throw `Storage retornou status ${r.status}: ${await r.text()}`;
}

/** The image commands: the picker answers `file`, the upload goes through the portal and the fake storage. */
function imageCommands(file) {
  return {
    selecionar_imagem: () => file,
    upload_imagem: async ({ caminhoArquivo, categoria }, native) => {
      const nome = basename(caminhoArquivo);
      const addr = await native.api('POST', '/api/imagens/upload-url', { categoria, nome_arquivo: nome });
      if (addr.status !== 200) throw `Servidor retornou status ${addr.status}: ${JSON.stringify(addr.data)}`;
      await putToStorage(addr.data.upload_url, await readFile(caminhoArquivo), addr.data.content_type);
      return { id: 1, nome, categoria, url_download: addr.data.url_publica };
    },
  };
}

// --- a small real ZIP (one stored entry) ----------------------------------------
const CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function storedZip(name, data) {
  const n = Buffer.from(name);
  const local = Buffer.alloc(30);
  local.writeUInt32LE(0x04034b50, 0);
  local.writeUInt16LE(20, 4);
  local.writeUInt32LE(crc32(data), 14);
  local.writeUInt32LE(data.length, 18);
  local.writeUInt32LE(data.length, 22);
  local.writeUInt16LE(n.length, 26);
  const central = Buffer.alloc(46);
  central.writeUInt32LE(0x02014b50, 0);
  central.writeUInt16LE(20, 4);
  central.writeUInt16LE(20, 6);
  central.writeUInt32LE(crc32(data), 16);
  central.writeUInt32LE(data.length, 20);
  central.writeUInt32LE(data.length, 24);
  central.writeUInt16LE(n.length, 28);
  const cdOffset = local.length + n.length + data.length;
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(central.length + n.length, 12);
  end.writeUInt32LE(cdOffset, 16);
  return Buffer.concat([local, n, data, central, n, end]);
}

describe('admin panel', () => {
  it('a player never sees it; staff see the three tabs, and logging out returns home (en)', async () => {
    await withApp({ locale: 'en' }, async (app) => {
      const { page } = app;
      await login(page, 'thrall', 'lok-tar-ogar', 'Log in');
      assert.equal(await nav(page, 'admin').count(), 0);
      await logout(page, 'Sair');
      await openAdmin(page, 'Log in');
      assert.deepEqual(await page.getByRole('tab').allInnerTexts(), ['Manage News', 'Manage Patches', 'Manage Support']);
      await logout(page, 'Sair');
      await page.getByTestId('home-hero').waitFor();
      assert.equal(await page.getByTestId('admin-panel').count(), 0);
    });
  });

  it('with real clicks and keys the frame never scrolls away; an empty field is named in the form, then the item is created (pt)', async () => {
    await withApp({ locale: 'pt', viewport: { width: 1152, height: 760 } }, async (app) => {
      const { page } = app;
      await openAdmin(page, 'Entrar');
      await page.locator('[data-news-id]').first().waitFor();
      // How far the frame has moved: scroll of every box outside the page
      // area, and where the frame's top stands in the window.
      const frameShift = () =>
        page.evaluate(() => {
          const area = document.querySelector('[data-testid="page-area"]');
          let moved = 0;
          for (let el = area.parentElement; el; el = el.parentElement) moved += el.scrollTop + el.scrollLeft;
          moved += document.scrollingElement.scrollTop;
          return moved + Math.abs(document.querySelector('#root > *').getBoundingClientRect().top);
        });
      // Whether an element is seen: inside the page area's visible part.
      const seen = (locator) =>
        locator.evaluate((el) => {
          const r = el.getBoundingClientRect();
          const a = document.querySelector('[data-testid="page-area"]').getBoundingClientRect();
          return r.height > 0 && r.top >= a.top - 1 && r.bottom <= a.bottom + 1 && r.bottom <= innerHeight;
        });

      await page.getByRole('button', { name: 'Nova Notícia' }).click();
      await page.locator('#news-pt-titulo').click();
      await page.keyboard.type('Manutenção de quinta');
      await page.getByText('Publicar', { exact: true }).click();
      assert.equal(await frameShift(), 0, 'the publish switch moved the frame');
      await page.keyboard.press('Space');
      assert.equal(await frameShift(), 0);
      // The content was left empty.
      await page.getByRole('button', { name: 'Criar Notícia' }).click();
      const content = page.locator('#news-pt-conteudo');
      await page.getByTestId('news-form-error').waitFor();
      assert.equal(await frameShift(), 0, 'the failed submit moved the frame');
      assert.equal(await page.getByTestId('news-form-error').textContent(), 'Título, slug e conteúdo são obrigatórios.');
      assert.ok(await seen(page.getByTestId('news-form-error')), 'the form error is in view');
      assert.equal(await content.getAttribute('aria-invalid'), null, 'no field is marked');
      assert.equal(portal.adminNews.items.filter((n) => n.slug === 'manutencao-de-quinta').length, 0);
      await app.screenshot('admin-news-missing-field');

      await content.click();
      await page.keyboard.type('Servidor fora do ar das **6h às 8h**.');
      await page.getByRole('button', { name: 'Criar Notícia' }).click();
      await page.getByTestId('news-success').getByText('Notícia criada com sucesso!').waitFor();
      assert.ok(await seen(page.getByTestId('news-success')));
      assert.equal(await frameShift(), 0);
      const item = portal.adminNews.items.find((n) => n.slug === 'manutencao-de-quinta');
      assert.ok(item, 'created');
      assert.equal(item.conteudo, 'Servidor fora do ar das **6h às 8h**.');
      // The switch was clicked, then toggled back with Space.
      assert.equal(item.publicado, false);
    });
  });

  it('a refused save is brought into view at the head of the form (pt)', async () => {
    await withApp({ locale: 'pt', viewport: { width: 1152, height: 760 } }, async (app) => {
      const { page } = app;
      await openAdmin(page, 'Entrar');
      await page.locator('[data-news-id]').first().waitFor();
      const taken = portal.adminNews.items[0].slug;
      await page.getByRole('button', { name: 'Nova Notícia' }).click();
      await page.locator('#news-pt-titulo').click();
      await page.keyboard.type('Repetida');
      await page.locator('#news-pt-slug').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type(taken);
      await page.locator('#news-pt-conteudo').click();
      await page.keyboard.type('Texto');
      await page.getByRole('button', { name: 'Criar Notícia' }).click();
      const erro = page.getByTestId('news-form-error');
      await erro.waitFor();
      const inView = await erro.evaluate((el) => {
        const r = el.getBoundingClientRect();
        const a = document.querySelector('[data-testid="page-area"]').getBoundingClientRect();
        return r.top >= a.top - 1 && r.bottom <= a.bottom + 1;
      });
      assert.ok(inView, 'the refusal is in view');
    });
  });

  it('creates a news item with a cover, publishes it and the public news page shows it (en)', async () => {
    const cover = join(ROOT, 'web/public/news-thunder.png');
    await withApp({ locale: 'en', commands: imageCommands(cover) }, async (app) => {
      const { page } = app;
      await page.getByTestId('latest-news').getByTestId('news-item').first().waitFor();
      await openAdmin(page, 'Log in');
      await page.locator('[data-news-id]').first().waitFor();
      await app.screenshot('admin-news-en');

      await page.getByRole('button', { name: 'New Article' }).click();
      await page.locator('#news-pt-titulo').fill('Evento de Páscoa — 2x XP');
      assert.equal(await page.locator('#news-pt-slug').inputValue(), 'evento-de-pascoa-2x-xp');
      await page.locator('#news-pt-conteudo').fill('## Páscoa\n\nXP **em dobro** o fim de semana todo.');
      await page.locator('#news-en-titulo').fill('Easter event — 2x XP');
      await page.locator('#news-en-resumo').fill('Double XP all weekend.');
      await page.locator('#news-en-conteudo').fill('## Easter\n\nXP **doubled** <script>window.__pwned = 1</script>all weekend.');
      await page.locator('[data-news-lang="pt"] [data-action="upload-image"]').click();
      await page.getByAltText('Preview PT').waitFor();
      const coverUrl = await page.locator('#news-pt-imagem').inputValue();
      assert.match(coverUrl, /^http:\/\/127\.0\.0\.1:\d+\/.*news-thunder\.png$/);
      await page.locator('[data-news-lang="en"] [data-action="toggle-preview"]').click();
      await page.getByTestId('news-preview-en').locator('strong').getByText('doubled').waitFor();
      assert.equal(await page.getByTestId('news-preview-en').locator('script').count(), 0);
      await page.getByText('Publish', { exact: true }).click();
      await app.screenshot('admin-news-form-en');
      await page.getByRole('button', { name: 'Create Article' }).click();
      await page.getByTestId('news-success').getByText('Article created successfully!').waitFor();
      const row = page.locator('[data-news-id]').filter({ hasText: 'Evento de Páscoa — 2x XP' });
      await row.getByText('Published').waitFor();
      assert.equal(portal.adminNews.items.find((n) => n.slug === 'evento-de-pascoa-2x-xp').imagemUrl, coverUrl);

      // The public side in English, without reloading the window.
      await nav(page, 'inicio').click();
      await page.getByTestId('latest-news').getByText('Easter event — 2x XP').waitFor();
      await page.getByRole('button', { name: 'View all' }).click();
      const featured = page.getByTestId('news-featured');
      await featured.getByText('Easter event — 2x XP').waitFor();
      assert.equal(await featured.locator('img').first().getAttribute('src'), coverUrl);
      await featured.click();
      await page.getByTestId('news-body').locator('strong').getByText('doubled').waitFor();
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      await app.screenshot('admin-news-public-en');
    });
  });

  it('unpublishing takes an item off the public list; the row menu deletes after confirming (pt)', async () => {
    await withApp({ locale: 'pt' }, async (app) => {
      const { page } = app;
      await openAdmin(page, 'Entrar');
      const first = page.locator('[data-news-id]').first();
      const title = await first.locator('p').first().innerText();
      await first.locator('[data-action="toggle-publish"]').click();
      await first.getByText('Rascunho').waitFor();
      const publicTitles = portal.publicNews('pt').map((n) => n.titulo);
      assert.ok(!publicTitles.includes(title.trim()));
      await app.screenshot('admin-news-pt');

      const count = await page.locator('[data-news-id]').count();
      await page.locator('[data-news-id]').last().click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Excluir notícia' }).click();
      await page.getByRole('menuitem', { name: 'Confirmar exclusão?' }).click();
      await page.getByTestId('news-success').getByText('Notícia excluída!').waitFor();
      await page.locator('[data-news-id]').nth(count - 2).waitFor();
      assert.equal(await page.locator('[data-news-id]').count(), count - 1);
    });
  });

  for (const [locale, labels] of [
    ['en', { login: 'Log in', logout: 'Sair', tab: 'Manage Support', send: 'Send', reply: 'Type your reply...', closed: 'Closed', faq: 'New FAQ' }],
    ['pt', { login: 'Entrar', logout: 'Sair', tab: 'Gerenciar Suporte', send: 'Enviar', reply: 'Digite sua resposta...', closed: 'Fechado', faq: 'Nova FAQ' }],
  ]) {
    it(`answers and closes a ticket, and its player sees both (${locale})`, async () => {
      const thrall = await session('thrall', 'lok-tar-ogar');
      const created = await thrall('POST', '/api/tickets', {
        assunto: 'Preso na parede de Orgrimmar',
        categoria: 'bug_jogo',
        severidade: 'alta',
        personagem: 'Thrall',
        mensagem: 'Não consigo sair.\n<b>socorro</b> <img src=x onerror="window.__pwned=1">',
      });
      await withApp({ locale }, async (app) => {
        const { page } = app;
        await openAdmin(page, labels.login);
        await page.getByRole('tab', { name: labels.tab }).click();
        const row = page.locator(`[data-ticket-id="${created.id}"]`);
        await row.waitFor();
        await app.screenshot(`admin-support-${locale}`);
        await row.click();
        const view = page.getByTestId('admin-ticket-view');
        await view.getByText('<b>socorro</b>', { exact: false }).waitFor();
        assert.equal(await view.locator('b').count(), 0);
        await view.getByPlaceholder(labels.reply).fill('  Teleportamos o personagem.  ');
        await view.getByRole('button', { name: labels.send }).click();
        await view.locator('[data-author="admin"]').getByText('Teleportamos o personagem.').waitFor();
        await page.getByTestId('ticket-status-select').selectOption('fechado');
        await view.getByPlaceholder(labels.reply).waitFor({ state: 'detached' });
        await app.screenshot(`admin-support-ticket-${locale}`);
        await view.getByRole('button', { name: locale === 'en' ? 'Close' : 'Fechar' }).click();
        await row.getByText(labels.closed).waitFor();
        assert.equal(await page.evaluate(() => window.__pwned), undefined);

        await page.locator('[data-subtab="faq"]').click();
        await page.locator('[data-faq-id]').first().waitFor();
        await app.screenshot(`admin-faq-${locale}`);

        // The player's side.
        await logout(page, labels.logout);
        await login(page, 'thrall', 'lok-tar-ogar', labels.login);
        await nav(page, 'suporte').click();
        const ticketRow = page.getByTestId('ticket-row');
        await ticketRow.getByText(labels.closed).waitFor();
        await ticketRow.click();
        await page.getByTestId('ticket-view').locator('[data-autor="admin"]').getByText('Teleportamos o personagem.').waitFor();
        assert.equal(await page.getByTestId('reply-bar').count(), 0);
      });
      const stored = portal.support.tickets.find((t) => t.id === created.id);
      assert.equal(stored.status, 'fechado');
      assert.deepEqual(stored.mensagens.at(-1).mensagem, 'Teleportamos o personagem.');
    });
  }

  it('an FAQ entry made in the panel shows on the support page (pt)', async () => {
    await withApp({ locale: 'pt' }, async (app) => {
      const { page } = app;
      await openAdmin(page, 'Entrar');
      await page.getByRole('tab', { name: 'Gerenciar Suporte' }).click();
      await page.locator('[data-subtab="faq"]').click();
      await page.getByRole('button', { name: 'Nova FAQ' }).click();
      await page.locator('#faq-pergunta').fill('Onde baixo o patch?');
      await page.locator('#faq-resposta').fill('O launcher aplica sozinho.');
      await page.locator('#faq-ordem').fill('0');
      await page.getByRole('button', { name: 'Salvar' }).click();
      await page.locator('[data-faq-id]').filter({ hasText: 'Onde baixo o patch?' }).waitFor();
      await nav(page, 'suporte').click();
      await page.getByText('Onde baixo o patch?').waitFor();
    });
  });

  for (const locale of ['en', 'pt']) {
    it(`uploads a patch with live progress; the registry and the manifest show it (${locale})`, async () => {
      const zipPath = join(tmp, `patch-5.4.9-${locale}.zip`);
      const bytes = storedZip('Data/wow-update-base-18415.MPQ', Buffer.alloc(300_000, 7));
      await writeFile(zipPath, bytes);
      let release;
      const held = new Promise((r) => (release = r));
      const commands = {
        selecionar_zip_patch: () => zipPath,
        // The native upload's road, with its events: address, PUT, registration.
        upload_patch: async ({ caminhoArquivo, versao, notas }, native) => {
          const file = await readFile(caminhoArquivo);
          const total = file.length;
          const ev = (enviado, fase, velocidade = 0) =>
            native.emit('progresso-upload-patch', { enviado, fase, porcentagem: total ? Math.floor((enviado * 100) / total) : 0, total, velocidade });
          await ev(0, 'preparando');
          const nome = basename(caminhoArquivo);
          const addr = await native.api('POST', '/api/patches/upload-url', { nome_arquivo: nome, versao });
          if (addr.status !== 200) throw `Servidor retornou status ${addr.status}: ${JSON.stringify(addr.data)}`;
          await ev(0, 'enviando');
          await ev(Math.floor(total / 2), 'enviando', 870_400);
          await held; // the test looks at the bar here
          await putToStorage(addr.data.upload_url, file, 'application/octet-stream');
          await ev(total, 'enviando', 1_048_576);
          await ev(total, 'registrando');
          const reg = await native.api('POST', '/api/patches', { chave: addr.data.chave, nome_arquivo: nome, notas, tamanho_bytes: total, versao });
          if (reg.status !== 200) throw `Servidor retornou status ${reg.status}: ${JSON.stringify(reg.data)}`;
          await ev(total, 'concluido');
          return reg.data;
        },
      };
      await withApp({ locale, commands }, async (app) => {
        const { page } = app;
        await openAdmin(page, locale === 'en' ? 'Log in' : 'Entrar');
        await page.locator('[data-admin-tab="patches"]').click();
        await page.getByText(locale === 'en' ? 'No patches uploaded yet.' : 'Nenhum patch enviado ainda.').waitFor();
        await app.screenshot(`admin-patches-${locale}`);
        await page.locator('[data-action="new-patch"]').click();
        await page.locator('#patch-versao').fill('5.4.9');
        await page.locator('#patch-notas').fill('Correções de raide');
        await page.locator('[data-action="pick-zip"]').click();
        await page.getByTestId('patch-zip-name').getByText(basename(zipPath)).waitFor();
        await page.locator('[data-action="upload-patch"]').click();
        await page.getByTestId('patch-progress-pct').getByText('50%').waitFor();
        const label = await page.getByTestId('patch-progress-label').innerText();
        assert.equal(label, locale === 'en' ? 'Uploading · 146.6 KB of 293.1 KB · 850.0 KB/s' : 'Enviando · 146.6 KB de 293.1 KB · 850.0 KB/s');
        assert.ok(await page.locator('[data-action="upload-patch"]').isDisabled());
        await app.screenshot(`admin-patch-upload-${locale}`);
        release();
        await page.getByTestId('patch-success').waitFor();
        const row = page.locator('[data-patch-id]').first();
        await row.getByText(basename(zipPath), { exact: false }).waitFor();
        assert.match(await row.innerText(), /5\.4\.9/);
        assert.match(await row.innerText(), /0 downloads/);
        assert.equal(app.commands('upload_patch').length, 1);

        // The manifest the players' patch check reads.
        const manifest = await (await fetch(portal.url + '/api/patches/latest')).json();
        assert.equal(manifest.versao, '5.4.9');
        const stored = await fetch(manifest.url);
        assert.deepEqual(Buffer.from(await stored.arrayBuffer()), bytes);
      });
    });
  }
});
