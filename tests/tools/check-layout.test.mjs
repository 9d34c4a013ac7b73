// The layout check (scripts/check-layout.mjs) on small source trees: what it
// lets through and what it stops, so a checker that reads nothing cannot
// pass the real tree by accident.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SCRIPT = join(ROOT, 'scripts/check-layout.mjs');

// Writes {path: text} under a fresh folder and runs the check on it.
function verificar(arquivos) {
  const raiz = mkdtempSync(join(tmpdir(), 'layout-'));
  try {
    for (const [p, texto] of Object.entries(arquivos)) {
      mkdirSync(dirname(join(raiz, p)), { recursive: true });
      writeFileSync(join(raiz, p), texto);
    }
    const r = spawnSync(process.execPath, [SCRIPT, raiz], { encoding: 'utf8' });
    return { codigo: r.status, saida: r.stdout + r.stderr };
  } finally {
    rmSync(raiz, { recursive: true, force: true });
  }
}

const BASE = {
  'platform/paths.hpp': '#pragma once\n',
  'lib/command.hpp': '#include "platform/paths.hpp"\n',
  'game/config_jogo.hpp': '#include "lib/command.hpp"\n',
  'dialogs/seletores.cpp': '#include "game/config_jogo.hpp"\n',
  'shell/shell_app.hpp': '#include "lib/command.hpp"\n',
  'shell/gtk/shell_gtk.hpp': '#include "shell/shell_app.hpp"\n',
  'app/inicio.cpp': '#include "shell/shell_app.hpp"\n#include "dialogs/seletores.cpp"\n',
  'main.cpp': '#include "app/inicio.cpp"\n#include "shell/gtk/shell_gtk.hpp"\n',
};

test('a tree whose includes all run down or stay in their folder passes', () => {
  const r = verificar(BASE);
  assert.equal(r.codigo, 0, r.saida);
  assert.match(r.saida, /9 includes keep the floors/);
});

test('an include up, sideways, into an unknown folder or of no file fails and is named', () => {
  const casos = [
    ['lib/cookie.cpp', '#include "app_config/app_config.hpp"\n', { 'app_config/app_config.hpp': '' },
      /src\/lib\/cookie\.cpp:1: includes "app_config\/app_config\.hpp": lib \(floor 1: lib\) may not include app_config \(floor 2: app_config\), up/],
    ['platform/x.cpp', '// note\n#include "shell/gtk/shell_gtk.hpp"\n', {}, /src\/platform\/x\.cpp:2: .* up/],
    ['game/comandos_jogo.cpp', '#include "dialogs/seletores.cpp"\n', {}, /game \(floor 4: game\) may not include dialogs .* up/],
    ['dialogs/y.cpp', '#include "client/cliente.hpp"\n', { 'client/cliente.hpp': '' }, /sideways, on the same floor/],
    ['novo/z.cpp', '#include "lib/command.hpp"\n', {}, /src\/novo: folder has no floor/],
    ['lib/w.cpp', '#include "lib/nada.hpp"\n', {}, /includes "lib\/nada\.hpp", which is not a file under src/],
  ];
  for (const [arquivo, texto, extra, erro] of casos) {
    const r = verificar({ ...BASE, ...extra, [arquivo]: texto });
    assert.equal(r.codigo, 1, `${arquivo}: ${r.saida}`);
    assert.match(r.saida, erro);
  }
});

test('a folder without a single include is refused rather than passed', () => {
  const r = verificar({ 'lib/a.hpp': '#pragma once\n' });
  assert.equal(r.codigo, 1);
  assert.match(r.saida, /no include found/);
});
