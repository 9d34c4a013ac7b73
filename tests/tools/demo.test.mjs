// The demo's pieces: its seed content, the patch registry story, the
// download speed of its storage, its client archive and how it ends.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { criarZip } from '../../tools/fake-portal/zip.mjs';
import { CLIENT_LAYOUT, clientEntries, writeClientZip } from '../../tools/demo/client.mjs';
import { DEMO_SEED, LANGUAGES, withImagesOnPortal } from '../../tools/demo/content.mjs';
import { describeExit } from '../../tools/demo/exit.mjs';

/** An HTML tag, comment or script address (Markdown's own ">" quotes are fine). */
const MARKUP = /<[a-z/!]|javascript:/i;
const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

async function logIn(portal, identificador, senha) {
  const r = await fetch(portal.url + '/api/auth/login', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ identificador, senha }),
  });
  assert.equal(r.status, 200);
  return r.headers.get('set-cookie').split(';')[0];
}

async function getJson(portal, path, cookie) {
  const r = await fetch(portal.url + path, { headers: cookie ? { cookie } : {} });
  return { status: r.status, body: await r.json() };
}

/** Every text inside a JSON value. */
function textsOf(value, out = []) {
  if (typeof value === 'string') out.push(value);
  else if (value && typeof value === 'object') for (const v of Object.values(value)) textsOf(v, out);
  return out;
}

test('the demo seed: news in five languages and every other area, without markup', async (t) => {
  const portal = await startFakePortal({ seed: DEMO_SEED });
  t.after(() => portal.close());
  const seen = new Map();
  for (const lang of LANGUAGES) {
    const { status, body: news } = await getJson(portal, `/api/noticias?locale=${lang}`);
    assert.equal(status, 200);
    assert.ok(news.length >= 4, `${lang}: ${news.length} items`);
    // The article route answers the same item, with its body.
    const article = await getJson(portal, `/api/noticias/${news[0].slug}?locale=${lang}`);
    assert.equal(article.body.titulo, news[0].titulo);
    for (const n of news) {
      assert.ok(n.titulo && n.resumo && n.conteudo, `${lang}/${n.slug} has title, summary and body`);
      // A title written once for every language would be a language missing.
      assert.ok(!seen.get(n.slug)?.has(n.titulo), `${lang}/${n.slug} is not translated`);
      if (!seen.has(n.slug)) seen.set(n.slug, new Set());
      seen.get(n.slug).add(n.titulo);
    }
    for (const text of textsOf(news)) assert.doesNotMatch(text, MARKUP, `${lang}: ${text}`);
  }

  const thrall = await logIn(portal, 'thrall', 'lok-tar-ogar');
  const areas = {
    listings: (await getJson(portal, '/api/lfg')).body.anuncios,
    tickets: (await getJson(portal, '/api/tickets', thrall)).body,
    faqs: (await getJson(portal, '/api/faqs')).body,
    chest: (await getJson(portal, '/api/caixa-diaria', thrall)).body.recompensasAtivas,
    rankings: (await getJson(portal, '/api/rankings')).body,
  };
  for (const [area, value] of Object.entries(areas)) {
    assert.ok(textsOf(value).length > 0, `${area} is seeded`);
    for (const text of textsOf(value)) assert.doesNotMatch(text, MARKUP, `${area}: ${text}`);
  }
  // Every FAQ entry is complete in both of its languages; every reward has a known rarity.
  for (const f of areas.faqs) assert.ok(f.pergunta && f.resposta && f.perguntaEn && f.respostaEn, JSON.stringify(f));
  for (const r of areas.chest) assert.ok(['comum', 'incomum', 'rara', 'epica', 'lendaria', 'mitica'].includes(r.raridade), r.nome);
  // A seeded ticket opens with its conversation.
  const ticket = await getJson(portal, `/api/tickets/${areas.tickets[0].id}`, thrall);
  assert.ok(ticket.body.mensagens.length >= 1);
});

test('without a seed the portal keeps the fixtures the tests rely on', async (t) => {
  const portal = await startFakePortal();
  t.after(() => portal.close());
  const news = (await getJson(portal, '/api/noticias?locale=en')).body;
  assert.ok(news.some((n) => n.slug === 'aviso-de-seguranca' && n.conteudo.includes('<script>')));
  const listings = (await getJson(portal, '/api/lfg')).body.anuncios;
  assert.ok(listings.some((l) => l.id === 'lfg-seed-2' && l.mensagem.includes('onerror')));
  assert.ok((await getJson(portal, '/api/faqs')).body.some((f) => !f.perguntaEn));
});

test('a registered patch is live; an uploaded newer one replaces it for players', async (t) => {
  const portal = await startFakePortal();
  t.after(() => portal.close());
  const bytes11 = criarZip([['Interface/corvanta-1.1.txt', 'Corvanta patch 1.1\n']]);
  portal.registerPatch({ versao: '1.1', nome_arquivo: 'corvanta-patch-1.1.zip', notas: 'live', bytes: bytes11 });
  const jaina = await logIn(portal, 'jaina', 'kul-tiras-1');

  // The patch manager lists it, and the manifest players read names it.
  let registry = (await getJson(portal, '/api/patches', jaina)).body;
  assert.deepEqual(registry.map((p) => [p.versao, p.tamanho_bytes]), [['1.1', bytes11.length]]);
  let latest = (await getJson(portal, '/api/patches/latest')).body;
  assert.equal(latest.versao, '1.1');
  const served = Buffer.from(await (await fetch(latest.url)).arrayBuffer());
  assert.ok(served.equals(bytes11), 'the manifest points at the stored ZIP');

  // Staff upload 1.2 the way the launcher does: address, PUT, registration.
  const bytes12 = criarZip([['Interface/corvanta-1.2.txt', 'Corvanta patch 1.2\n']]);
  const post = (path, body) =>
    fetch(portal.url + path, { method: 'POST', headers: { cookie: jaina, 'content-type': 'application/json' }, body: JSON.stringify(body) });
  const addr = await (await post('/api/patches/upload-url', { nome_arquivo: 'corvanta-patch-1.2.zip', versao: '1.2' })).json();
  assert.equal((await fetch(addr.upload_url, { method: 'PUT', body: bytes12 })).status, 200);
  const created = await post('/api/patches', {
    chave: addr.chave, nome_arquivo: 'corvanta-patch-1.2.zip', notas: '', tamanho_bytes: bytes12.length, versao: '1.2',
  });
  assert.equal(created.status, 200);

  registry = (await getJson(portal, '/api/patches', jaina)).body;
  assert.deepEqual(registry.map((p) => p.versao), ['1.2', '1.1']);
  assert.equal(new Set(registry.map((p) => p.id)).size, 2, 'every patch has its own id');
  latest = (await getJson(portal, '/api/patches/latest')).body;
  assert.equal(latest.versao, '1.2');

  // Deleting 1.2 brings 1.1 back as the live patch.
  const del = await fetch(`${portal.url}/api/patches/${registry[0].id}`, { method: 'DELETE', headers: { cookie: jaina } });
  assert.equal(del.status, 200);
  assert.equal((await getJson(portal, '/api/patches/latest')).body.versao, '1.1');
});

test('the storage serves game files at the set rate, resumable', async (t) => {
  const portal = await startFakePortal();
  const dir = mkdtempSync(join(tmpdir(), 'corvanta-rate-'));
  t.after(async () => {
    await portal.close();
    rmSync(dir, { recursive: true, force: true });
  });
  const file = join(dir, 'client.zip');
  const bytes = Buffer.alloc(512 * 1024, 3);
  writeFileSync(file, bytes);
  const path = '/corvanta/world_of_warcraft/client.zip';
  portal.storageFiles.set(path, file);
  portal.storageRate = 256 * 1024;

  // 512 KiB at 256 KiB/s cannot arrive in much less than two seconds.
  const started = Date.now();
  const whole = Buffer.from(await (await fetch(portal.url + path)).arrayBuffer());
  const took = Date.now() - started;
  assert.equal(whole.length, bytes.length);
  assert.ok(took >= 1500, `took ${took} ms`);

  const tail = await fetch(portal.url + path, { headers: { range: 'bytes=500000-' } });
  assert.equal(tail.status, 206);
  assert.equal((await tail.arrayBuffer()).byteLength, bytes.length - 500000);
});

test('the generated client is a valid archive of the launcher-installable layout', (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'corvanta-client-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const zip = join(dir, 'client.zip');
  writeClientZip(zip, clientEntries({ dataMiB: 3 }));
  const check = spawnSync('unzip', ['-tq', zip], { encoding: 'utf8' });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  const list = spawnSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).stdout.split('\n');
  assert.ok(list.includes('Corvanta/Wow.exe') && list.includes('Corvanta/Data/enUS/realmlist.wtf'));
  assert.ok(list.filter((n) => n.startsWith('Corvanta/Cache/')).length > 4, 'many files, so extraction shows progress');
  // The full client is large enough to be watched at the demo's rate.
  const full = clientEntries().reduce((s, [, c]) => s + (typeof c === 'number' ? c : 0), 0);
  assert.ok(full >= 64 * 1024 * 1024, `${full} bytes`);
});

test('demo images: news covers and uploads are served from the portal origin the launcher is configured with', async (t) => {
  const portal = await startFakePortal({ seed: DEMO_SEED });
  t.after(() => portal.close());
  withImagesOnPortal(portal);
  for (const lang of LANGUAGES) {
    const { body: news } = await getJson(portal, `/api/noticias?locale=${lang}`);
    for (const n of news) {
      assert.ok(n.imagemUrl?.startsWith(portal.url + '/imagens/'), `${lang}/${n.slug}: ${n.imagemUrl}`);
      const r = await fetch(n.imagemUrl);
      assert.equal(r.status, 200);
      assert.equal(r.headers.get('content-type'), 'image/svg+xml');
      assert.match(await r.text(), /^<svg /);
    }
  }
  // A ticket screenshot uploaded as the launcher does is read back from the portal too.
  const cookie = await logIn(portal, 'thrall', 'lok-tar-ogar');
  const ask = await fetch(portal.url + '/api/imagens/upload-url', {
    method: 'POST',
    headers: { 'content-type': 'application/json', cookie },
    body: JSON.stringify({ categoria: 'tickets', nome_arquivo: 'tela.png' }),
  });
  const { upload_url, url_publica, content_type } = await ask.json();
  assert.ok(url_publica.startsWith(portal.url + '/imagens/tickets/'), url_publica);
  const png = Buffer.from('89504e470d0a1a0a', 'hex');
  assert.equal((await fetch(upload_url, { method: 'PUT', headers: { 'content-type': content_type }, body: png })).status, 200);
  const back = await fetch(url_publica);
  assert.equal(back.status, 200);
  assert.deepEqual(Buffer.from(await back.arrayBuffer()), png);
  assert.equal((await fetch(portal.url + '/imagens/nao-existe.png')).status, 404);
});

test('how the demo ends: the launcher status, and a crash is never a quiet 0', () => {
  const cases = [
    { exit: { code: 0, signal: null }, status: 0, message: null },
    { exit: { code: 3, signal: null }, status: 3, message: /ended with status 3/ },
    { exit: { code: null, signal: 'SIGSEGV' }, status: 139, message: /the launcher died: killed by signal SIGSEGV/ },
    { exit: { code: null, signal: 'SIGABRT', stopped: true }, status: 134, message: /killed by signal SIGABRT/ },
    { exit: { code: null, signal: 'SIGTERM' }, status: 143, message: /killed by signal SIGTERM/ },
    // Ctrl+C reaches the launcher as well as the demo: a quit that was asked for.
    { exit: { code: null, signal: 'SIGINT', stopped: true }, status: 0, message: null },
    { exit: { code: null, signal: 'SIGTERM', stopped: true }, status: 0, message: null },
  ];
  for (const c of cases) {
    const end = describeExit({ ...c.exit, dataDir: '/data' });
    assert.equal(end.status, c.status, JSON.stringify(c.exit));
    if (c.message === null) assert.equal(end.message, null);
    else assert.match(end.message, c.message);
  }
});

/**
 * A build folder of its own, removed after test `t`, whose launcher is the
 * shell script `script`, with a small cached client (so the demo does not
 * generate the large one).
 */
function standInBuild(t, script) {
  const build = mkdtempSync(join(tmpdir(), 'corvanta-demo-'));
  t.after(() => rmSync(build, { recursive: true, force: true }));
  writeFileSync(join(build, 'corvanta-launcher'), script);
  chmodSync(join(build, 'corvanta-launcher'), 0o755);
  mkdirSync(join(build, 'demo-cache'));
  writeClientZip(join(build, `demo-cache/client-v${CLIENT_LAYOUT}.zip`), clientEntries({ dataMiB: 1 }));
  return build;
}

/** Runs `make demo`'s script against `build` to its end: its status and output. */
async function runDemo(build) {
  const child = spawn(process.execPath, [join(ROOT, 'tools/demo/demo.mjs')], {
    env: { ...process.env, BUILD: build },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (d) => (stdout += d));
  child.stderr.on('data', (d) => (stderr += d));
  const status = await new Promise((res) => child.on('exit', (code) => res(code)));
  return { status, stdout, stderr };
}

test('make demo reports a launcher killed by a signal and ends non-zero', async (t) => {
  const build = standInBuild(t, '#!/bin/sh\nkill -SEGV $$\n');
  const { status, stderr } = await runDemo(build);
  assert.equal(status, 139);
  assert.match(stderr, /the launcher died: killed by signal SIGSEGV/);
  assert.match(stderr, /the crash is logged in .*demo\/data\/com\.corvanta\.launcher\/crash\.log/);
  assert.ok(statSync(join(build, 'demo')).isDirectory(), 'the data folder it names is kept');
});

test('a rerun of make demo starts the launcher afresh and keeps the games folder its banner suggests', async (t) => {
  // A stand-in launcher that quits at once.
  const build = standInBuild(t, '#!/bin/sh\nexit 0\n');
  const run = async () => {
    const { status, stdout, stderr } = await runDemo(build);
    const out = stdout + stderr;
    assert.equal(status, 0, out);
    return out;
  };

  const banner = await run();
  const suggested = banner.match(/into a folder of (\S+)/)?.[1];
  assert.ok(suggested, banner);
  // The player installed a game there, and the launcher saved its data.
  const installed = join(suggested, 'Corvanta', 'Wow.exe');
  mkdirSync(dirname(installed), { recursive: true });
  writeFileSync(installed, 'MZ');
  const data = join(build, 'demo', 'data', 'com.corvanta.launcher');
  mkdirSync(data, { recursive: true });
  writeFileSync(join(data, 'game-config.json'), '{}');

  await run();
  assert.ok(statSync(installed).isFile(), 'the installed game survived the rerun');
  assert.throws(() => statSync(join(data, 'game-config.json')), /ENOENT/, 'the launcher data starts afresh');
});
