// The step that packs the built front end into the executable touches its
// outputs only when the front end's contents changed, and then always.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const EMBED = resolve(dirname(fileURLToPath(import.meta.url)), '../../tools/embed-assets.mjs');

function outputs(dir) {
  const files = ['assets_embutidos.cpp', ...readdirSync(join(dir, 'assets')).map((f) => `assets/${f}`)];
  return Object.fromEntries(files.map((f) => [f, { mtime: statSync(join(dir, f)).mtimeMs, bytes: readFileSync(join(dir, f)) }]));
}

test('packing: unchanged contents leave every output untouched; a changed asset changes the source', async (t) => {
  const root = mkdtempSync(join(tmpdir(), 'corvanta-embed-'));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  const dist = join(root, 'dist');
  const out = join(root, 'out');
  mkdirSync(join(dist, 'assets'), { recursive: true });
  writeFileSync(join(dist, 'index.html'), '<!doctype html><title>x</title>');
  writeFileSync(join(dist, 'assets/main.js'), 'console.log(1)');
  writeFileSync(join(dist, 'logo.svg'), '<svg xmlns="http://www.w3.org/2000/svg"/>');
  const embed = () => execFileSync(process.execPath, [EMBED, dist, out], { stdio: 'pipe' });

  embed();
  const first = outputs(out);
  await new Promise((r) => setTimeout(r, 50));
  // The front end rebuilt to the same bytes (new timestamps, same contents).
  writeFileSync(join(dist, 'assets/main.js'), 'console.log(1)');
  embed();
  const second = outputs(out);
  assert.deepEqual(Object.keys(second), Object.keys(first));
  for (const f of Object.keys(first)) assert.equal(second[f].mtime, first[f].mtime, `${f} was rewritten`);

  // Same name, new bytes: the object assembled from the source must be rebuilt.
  writeFileSync(join(dist, 'logo.svg'), '<svg xmlns="http://www.w3.org/2000/svg" width="2"/>');
  embed();
  const third = outputs(out);
  assert.notDeepEqual(third['assets_embutidos.cpp'].bytes, first['assets_embutidos.cpp'].bytes);

  // A smaller front end leaves no packed file of the larger one behind.
  rmSync(join(dist, 'logo.svg'));
  embed();
  assert.deepEqual(Object.keys(outputs(out)).filter((f) => f.startsWith('assets/')).sort(), ['assets/0.br', 'assets/1.br']);
});
