// The Node.js version the README promises is one every installed package
// accepts: `npm ci` on it prints no EBADENGINE warning.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const semver = createRequire(join(ROOT, 'package.json'))('semver');

test('every locked package accepts the oldest supported Node.js', () => {
  const pkg = JSON.parse(readFileSync(join(ROOT, 'package.json'), 'utf8'));
  const lock = JSON.parse(readFileSync(join(ROOT, 'package-lock.json'), 'utf8'));
  const oldest = semver.minVersion(pkg.engines.node).version;
  assert.match(readFileSync(join(ROOT, 'README.md'), 'utf8'), new RegExp(`Node\\.js ${oldest.replace(/\.0$/, '').replace(/\./g, '\\.')} or newer`));
  const refused = Object.entries(lock.packages)
    .filter(([path, p]) => path && !p.optional && typeof p.engines?.node === 'string')
    .filter(([, p]) => !semver.satisfies(oldest, p.engines.node))
    .map(([path, p]) => `${path.replace(/^.*node_modules\//, '')}@${p.version} wants node ${p.engines.node}`);
  assert.deepEqual(refused, [], `refused on Node ${oldest}`);
});
