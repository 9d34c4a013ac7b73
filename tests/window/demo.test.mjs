// `make demo` opens the window: the demo starts every stand-in server and the
// built launcher, and in its --check mode ends once the page has asked the web
// API for its first data, with status 0.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

test('the demo starts the launcher and its window comes up', { timeout: 300_000 }, async () => {
  const child = spawn(process.execPath, [join(ROOT, 'tools/demo/demo.mjs'), '--check'], {
    cwd: ROOT,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  child.stdout.on('data', (d) => (out += d));
  child.stderr.on('data', (d) => (out += d));
  const status = await new Promise((res) => child.on('exit', (code) => res(code)));
  assert.equal(status, 0, out);
  assert.match(out, /\[demo\] the window is up after/);
  assert.doesNotMatch(out, /the launcher died|ended with status/);
});
