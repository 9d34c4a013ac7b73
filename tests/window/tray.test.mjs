// The tray on today's desktops, under Xvfb with a private session bus: a
// StatusNotifierItem where a watcher with a host is there (driven through
// D-Bus as a panel would), and no hidden, unreachable window where no tray
// host is there: closing then ends the launcher, as "Sair" does.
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
import { centroNaTela, clicarNaTela } from './support/entrada.mjs';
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

// The player's way: a real click (X pointer events) on the title bar's close
// button. Without a window manager the page's screen position is the
// window's.
async function clicarFechar(s) {
  clicarNaTela(await centroNaTela(s, 'button[aria-label="Close"]'));
}

// What a close left behind: the window hidden with the launcher running, or
// the launcher ended (its code).
async function depoisDeFechar(s, pid) {
  const inicio = Date.now();
  while (Date.now() - inicio < 10000) {
    if (codigoSaida(s) !== null) return { saida: codigoSaida(s) };
    const v = await visibilidade(s).catch(() => null);
    if (v === 'hidden' && vivo(pid)) return { escondida: true };
    await esperar(100);
  }
  return { nada: true };
}

// Time for the launcher to hear what the watcher said on the bus.
const OUVIR_MS = 1000;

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

  test('closing (the close button, the page\'s close) hides the window; the item\'s activation and "Abrir launcher" bring it back', async () => {
    const pid = pidLauncher(s);
    for (const [fechar, trazer] of [
      [clicarFechar, () => chamar(bus.endereco, item.bus, item.path, 'org.kde.StatusNotifierItem.SecondaryActivate', '0', '0')],
      [fecharPelaPagina, () => clicarMenu(bus.endereco, item, 'Abrir launcher')],
    ]) {
      await fechar(s);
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

// A launcher on a private session bus (or none, with `bus: false`), with the
// stand-in watcher when `observador` is given; `corpo` gets { s, bus,
// observador, item, pid } once the item (if any) has registered.
async function comBandeja({ bus: comBus = true, observador: opcoesObservador = null }, corpo) {
  const bus = comBus ? await iniciarBarramento() : null;
  const observador = opcoesObservador ? await iniciarObservador(bus.endereco, opcoesObservador) : null;
  let s;
  try {
    s = await iniciar({ env: bus ? { DBUS_SESSION_BUS_ADDRESS: bus.endereco } : {} });
    const item = observador ? await observador.item() : null;
    await corpo({ s, bus, observador, item, pid: pidLauncher(s) });
  } finally {
    parar(s);
    observador?.parar();
    bus?.parar();
  }
}

// Xvfb has no XEmbed notification area either, so these desktops have no
// tray host at all: a hidden window could never be brought back, so the
// close button ends the launcher with code 0.
describe('no tray host: closing ends the launcher as "Sair" does', () => {
  for (const caso of [
    { nome: 'no session bus at all', bus: false },
    { nome: 'a session bus without a watcher' },
    { nome: 'a watcher without a host', observador: { host: false } },
  ]) {
    test(caso.nome, () =>
      comBandeja(caso, async ({ s, pid }) => {
        await esperar(OUVIR_MS);
        await clicarFechar(s);
        assert.deepEqual(await depoisDeFechar(s, pid), { saida: 0 });
        assert.ok(!vivo(pid));
      }));
  }
});

// A panel that starts or ends while the launcher runs is followed: the close
// decides by the desktop as it is at that moment.
describe('a tray host that comes or goes later', () => {
  test('a host that registers later: closing hides; once it is gone again, closing ends the launcher', () =>
    comBandeja({ observador: { host: false } }, async ({ s, bus, observador, item, pid }) => {
      await observador.hostChega();
      await esperar(OUVIR_MS);
      await clicarFechar(s);
      assert.deepEqual(await depoisDeFechar(s, pid), { escondida: true });
      await chamar(bus.endereco, item.bus, item.path, 'org.kde.StatusNotifierItem.SecondaryActivate', '0', '0');
      await ate(async () => (await visibilidade(s)) === 'visible', 5000, 'window shown again');

      await observador.hostSai();
      await esperar(OUVIR_MS);
      await clicarFechar(s);
      assert.deepEqual(await depoisDeFechar(s, pid), { saida: 0 });
    }));

  test('a watcher that goes away: closing ends the launcher', () =>
    comBandeja({ observador: { host: true } }, async ({ s, observador, pid }) => {
      observador.parar();
      await esperar(OUVIR_MS);
      await clicarFechar(s);
      assert.deepEqual(await depoisDeFechar(s, pid), { saida: 0 });
    }));
});
