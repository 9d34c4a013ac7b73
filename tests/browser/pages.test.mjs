// The built asset set: exactly the files the pages reference, in the forms
// the shell serves, and the updater page rendering in Chromium.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { DIST, openApp, startServers } from './support/harness.mjs';

async function listFiles(dir) {
  const out = [];
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...(await listFiles(p)));
    else out.push('/' + relative(DIST, p));
  }
  return out.sort();
}

function pngInfo(buf) {
  assert.equal(buf.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', 'PNG signature');
  return { width: buf.readUInt32BE(16), height: buf.readUInt32BE(20), colorType: buf[25] };
}

describe('built asset set', () => {
  it('holds exactly the two pages, three start scripts and the screens\' chunks, one stylesheet, the fonts, the manifest and the images', async () => {
    const files = await listFiles(DIST);
    const patterns = [
      /^\/index\.html$/,
      /^\/updater\.html$/,
      /^\/assets\/main-[\w-]{8}\.js$/,
      /^\/assets\/updater-[\w-]{8}\.js$/,
      /^\/assets\/globals-[\w-]{8}\.js$/,
      /^\/assets\/globals-[\w-]{8}\.css$/,
      /^\/fonts\/Cinzel Regular\.ttf$/,
      /^\/site\.webmanifest$/,
      /^\/icon\.svg$/,
      /^\/favicon\.ico$/,
      /^\/apple-touch-icon\.png$/,
      /^\/dp\.svg$/,
      /^\/pandaria-hero\.png$/,
      /^\/community-banner\.png$/,
      /^\/raid-mogushan\.png$/,
      /^\/raid-terrace\.png$/,
      /^\/raid-fear\.png$/,
      /^\/news-thunder\.png$/,
    ];
    for (const re of patterns) assert.equal(files.filter((f) => re.test(f)).length, 1, `one file for ${re}`);
    // The embedded typefaces: Inter 400-700 in latin, latin-ext and cyrillic,
    // Cinzel 500-900 in latin and latin-ext (its 400 is the TrueType face).
    const woff2 = files.filter((f) => /^\/assets\/(inter|cinzel)-[\w-]+-\d00-normal-[\w-]{8}\.woff2$/.test(f));
    assert.equal(woff2.length, 4 * 3 + 5 * 2, `woff2 files: ${woff2.join(', ')}`);
    // The screens opened later: chunks of their own, each named by a script
    // that loads it (nothing unreferenced is shipped).
    const fixed = new Set(files.filter((f) => patterns.some((re) => re.test(f))));
    const chunks = files.filter((f) => !fixed.has(f) && /^\/assets\/[\w]+-[\w-]{8}\.js$/.test(f));
    const scripts = await Promise.all(
      files.filter((f) => f.endsWith('.js')).map(async (f) => [f, await readFile(join(DIST, f), 'utf8')]),
    );
    for (const c of chunks) {
      const name = c.slice('/assets/'.length);
      assert.ok(scripts.some(([f, text]) => f !== c && text.includes(name)), `${c} is loaded by no script`);
    }
    assert.ok(chunks.some((c) => c.startsWith('/assets/RaidsPage-')), 'the raids guide is a chunk of its own');
    assert.equal(files.length, patterns.length + woff2.length + chunks.length, `unexpected files: ${files.join(', ')}`);
  });

  it('main page: language, class, meta, icons, title, scripts and root in order; no outside font service', async () => {
    const html = await readFile(join(DIST, 'index.html'), 'utf8');
    assert.match(html, /^<!doctype html>\s*<html lang="en" class="dark">/i);
    const order = [
      '<meta charset="utf-8"',
      '<meta name="viewport" content="width=device-width, initial-scale=1"',
      '<meta name="theme-color" content="#0a0a0a"',
      '<link rel="icon" href="/icon.svg" type="image/svg+xml"',
      '<link rel="icon" href="/favicon.ico" type="image/x-icon"',
      '<link rel="apple-touch-icon" href="/apple-touch-icon.png"',
      '<link rel="manifest" href="/site.webmanifest"',
      '<title>Corvanta Launcher — WoW Mists of Pandaria 5.4.8</title>',
      '<script type="module" crossorigin src="/assets/main-',
      '<link rel="modulepreload" crossorigin href="/assets/globals-',
      '<link rel="stylesheet" crossorigin href="/assets/globals-',
      '<noscript>You need to enable JavaScript to run this app.</noscript>',
      '<div id="root"></div>',
    ];
    let at = 0;
    for (const piece of order) {
      const i = html.indexOf(piece, at);
      assert.ok(i >= 0, `missing or out of order: ${piece}`);
      at = i + piece.length;
    }
    assert.doesNotMatch(html, /https?:\/\//, 'no outside address: fonts are embedded');
  });

  it('updater page: pt-BR, no theme colour, only the SVG icon, no manifest, no noscript', async () => {
    const html = await readFile(join(DIST, 'updater.html'), 'utf8');
    assert.match(html, /<html lang="pt-BR" class="dark">/);
    assert.match(html, /<title>Atualizando Corvanta Launcher<\/title>/);
    assert.match(html, /<link rel="icon" href="\/icon\.svg" type="image\/svg\+xml"/);
    assert.match(html, /<script type="module" crossorigin src="\/assets\/updater-[\w-]{8}\.js">/);
    assert.match(html, /<link rel="modulepreload" crossorigin href="\/assets\/globals-[\w-]{8}\.js">/);
    assert.match(html, /<link rel="stylesheet" crossorigin href="\/assets\/globals-[\w-]{8}\.css">/);
    for (const absent of ['theme-color', 'favicon.ico', 'apple-touch-icon', 'manifest', 'noscript']) {
      assert.ok(!html.includes(absent), absent);
    }
    const main = await readFile(join(DIST, 'index.html'), 'utf8');
    const shared = (h, re) => h.match(re)[0];
    assert.equal(shared(html, /globals-[\w-]{8}\.js/), shared(main, /globals-[\w-]{8}\.js/));
    assert.equal(shared(html, /globals-[\w-]{8}\.css/), shared(main, /globals-[\w-]{8}\.css/));
  });

  it('manifest: keys in order, two-space indent', async () => {
    const text = await readFile(join(DIST, 'site.webmanifest'), 'utf8');
    const m = JSON.parse(text);
    assert.equal(text.trim(), JSON.stringify(m, null, 2));
    assert.deepEqual(Object.keys(m), [
      'name', 'short_name', 'description', 'start_url', 'display', 'background_color', 'theme_color', 'lang', 'icons', 'categories',
    ]);
    assert.equal(m.description, 'Servidor brasileiro de World of Warcraft: Mists of Pandaria 5.4.8');
    assert.deepEqual(m.icons, [
      { src: '/icon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
      { src: '/apple-touch-icon.png', sizes: '180x180', type: 'image/png', purpose: 'any maskable' },
    ]);
    assert.deepEqual(m.categories, ['games', 'entertainment']);
  });

  it('images have their kinds and sizes, and stay small', async () => {
    const expect = {
      '/favicon.ico': [32, 32, 6],
      '/apple-touch-icon.png': [2139, 2176, 6],
      '/pandaria-hero.png': [1280, 832, 6],
      '/community-banner.png': [1024, 1024, 2],
      '/raid-mogushan.png': [1024, 1024, 2],
      '/raid-terrace.png': [1024, 1024, 2],
      '/raid-fear.png': [1024, 1024, 2],
      '/news-thunder.png': [1024, 1024, 2],
    };
    for (const [name, [w, h, type]] of Object.entries(expect)) {
      const buf = await readFile(join(DIST, name));
      assert.deepEqual(pngInfo(buf), { width: w, height: h, colorType: type }, name);
      // The touch icon is a large emblem picture; every other image stays small.
      const limit = name === '/apple-touch-icon.png' ? 256 * 1024 : 64 * 1024;
      assert.ok(buf.length < limit, `${name} is ${buf.length} bytes`);
    }
    assert.match(await readFile(join(DIST, 'icon.svg'), 'utf8'), /viewBox="0 0 535 544"/);
    assert.match(await readFile(join(DIST, 'dp.svg'), 'utf8'), /viewBox="0 0 24 24"/);
  });

  it('stylesheet: theme palette, serif stack with the commercial face first, embedded TrueType face', async () => {
    const css = await readFile(join(DIST, (await listFiles(DIST)).find((f) => f.endsWith('.css'))), 'utf8');
    for (const v of ['--background:', '--gold:', '--arcane:', '--chart-4:', '--sidebar:', '--radius:']) assert.ok(css.includes(v), v);
    assert.match(css, /--font-serif:\s*"Friz Quadrata",\s*"Cinzel",\s*"Cinzel Fallback",\s*serif/);
    assert.match(css, /@font-face\{font-family:Cinzel;src:url\("?\/fonts\/Cinzel%20Regular\.ttf"?\)format\("truetype"\)/);
    for (const cls of ['.bg-card\\/60', '.text-gold', '.loot-glint', '.animate-spin', '.animate-pulse']) assert.ok(css.includes(cls), cls);
    const font = await readFile(join(DIST, 'fonts/Cinzel Regular.ttf'));
    assert.equal(font.readUInt32BE(0), 0x00010000, 'TrueType outline header');
  });
});

describe('updater page', () => {
  let servers;
  before(async () => {
    servers = await startServers();
  });
  after(() => servers?.close());

  it('renders from the shared script and stylesheet', async () => {
    const app = await openApp(servers);
    try {
      await app.page.goto(servers.site.url + '/updater.html');
      await app.page.getByText('Corvanta Launcher', { exact: true }).waitFor();
      assert.equal(await app.page.evaluate(() => document.documentElement.lang), 'pt-BR');
      const bg = await app.page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert.match(bg, /oklch|rgb/);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
