// The tray on today's desktops, under Xvfb with a private session bus: a
// StatusNotifierItem where a watcher with a host is there (driven through
// D-Bus as a panel would), and no hidden, unreachable window where no tray
// host is there.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  chamar,
  clicarMenu,
  iniciarBarramento,
  iniciarObservador,
  menuItem,
  propriedadeItem,
} from './support/bandeja.mjs';
import { codigoSaida, esperarSaida, iniciar, noPagina, parar, pidLauncher } from './support/launcher.mjs';

const esperar = (ms) => new Promise((r) => setTimeout(r, ms));

async function visibilidade(s) {
  return (await noPagina(s, 'return document.visibilityState')).valor;
}

async function ate(condicao, ms, oque) {
  const inicio = Date.now();
  for (;;) {
    if (await condicao()) return;
    if (Date.now() - inicio > ms) throw new Error(`${oque} not met after ${ms} ms`);
    await esperar(100);
  }
}

function vivo(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function fecharPelaPagina(s) {
  await noPagina(s, 'await window.__CORVANTA__.window.close();');
}

describe('tray as a StatusNotifierItem (a watcher with a host on the session bus)', () => {
  let bus;
  let observador;
  let s;
  let item;
  before(async () => {
    bus = await iniciarBarramento();
    observador = await iniciarObservador(bus.endereco, { host: true });
    s = await iniciar({ env: { DBUS_SESSION_BUS_ADDRESS: bus.endereco } });
    item = await observador.item();
  });
  after(() => {
    parar(s);
    observador?.parar();
    bus?.parar();
  });

  test('the launcher registers its item: title, an icon the host can read, the two-item menu', async () => {
    assert.equal(await propriedadeItem(bus.endereco, item, 'Title'), 'Corvanta Launcher');
    assert.equal(await propriedadeItem(bus.endereco, item, 'Status'), 'Active');
    const nome = await propriedadeItem(bus.endereco, item, 'IconName');
    const pasta = await propriedadeItem(bus.endereco, item, 'IconThemePath');
    const png = readFileSync(join(pasta, `${nome}.png`));
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [64, 64]);
    const { itens } = await menuItem(bus.endereco, item);
    assert.deepEqual(
      itens.map((i) => i.rotulo),
      ['Abrir launcher', 'Sair'],
    );
  });

  test('closing hides the window; the item\'s activation and "Abrir launcher" bring it back', async () => {
    const pid = pidLauncher(s);
    for (const trazer of [
      () => chamar(bus.endereco, item.bus, item.path, 'org.kde.StatusNotifierItem.SecondaryActivate', '0', '0'),
      () => clicarMenu(bus.endereco, item, 'Abrir launcher'),
    ]) {
      await fecharPelaPagina(s);
      await ate(async () => (await visibilidade(s)) === 'hidden', 5000, 'window hidden');
      assert.ok(vivo(pid));
      await trazer();
      await ate(async () => (await visibilidade(s)) === 'visible', 5000, 'window shown again');
    }
  });

  test('"Sair" chosen in the item\'s menu ends the launcher with code 0', async () => {
    await clicarMenu(bus.endereco, item, 'Sair');
    assert.equal(await esperarSaida(s), 0);
  });
});

// Xvfb has no XEmbed notification area either, so these desktops have no
// tray host at all: a hidden window could never be brought back.
describe('no tray host: closing minimizes, the window stays reachable', () => {
  for (const caso of [
    { nome: 'a session bus without a watcher', observador: null },
    { nome: 'a watcher without a host', observador: { host: false } },
  ]) {
    test(caso.nome, async () => {
      const bus = await iniciarBarramento();
      const observador = caso.observador ? await iniciarObservador(bus.endereco, caso.observador) : null;
      let s;
      try {
        s = await iniciar({ env: { DBUS_SESSION_BUS_ADDRESS: bus.endereco } });
        if (observador) await observador.item();
        const pid = pidLauncher(s);
        await fecharPelaPagina(s);
        // A hidden window turns the page's visibility to "hidden" at once.
        await esperar(1500);
        assert.equal(await visibilidade(s), 'visible', 'the window was not hidden');
        assert.ok(vivo(pid));
        assert.equal(codigoSaida(s), null);
      } finally {
        parar(s);
        observador?.parar();
        bus.parar();
      }
    });
  }
});
