// Desktop notifications and the beep in the real window: the group finder's
// bell asks for permission, the shell asks the session's notification service
// (a recording one on a private D-Bus session), and a new application on the
// player's listing reaches that service as plain text.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, describe, test } from 'node:test';
import { By, until } from 'selenium-webdriver';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import {
  ate,
  capturar,
  esperar,
  esperarPagina,
  iniciar,
  noPagina,
  parar,
  RAIZ,
  SAIDA,
} from './support/launcher.mjs';

/** Starts a process and hands its stdout lines to `linha`; resolves once `pronto` says so. */
function processo(cmd, args, env, pronto, linha = () => {}) {
  const p = spawn(cmd, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let erro = '';
  p.stderr.on('data', (d) => (erro += d));
  const linhas = createInterface({ input: p.stdout });
  return new Promise((resolve, reject) => {
    const t = setTimeout(() => reject(new Error(`${cmd} did not start: ${erro}`)), 10000);
    p.once('exit', (c) => reject(new Error(`${cmd} ended (${c}): ${erro}`)));
    linhas.on('line', (l) => {
      linha(l);
      const v = pronto(l);
      if (v) {
        clearTimeout(t);
        resolve({ p, valor: v });
      }
    });
  });
}

/** Reloads the page and waits for the new document (not the old one still loaded). */
async function recarregar(s) {
  await s.web.executeScript('window.__antigo = true; location.reload();');
  await ate(async () => (await s.web.executeScript('return !window.__antigo && document.readyState === "complete"').catch(() => false)), 20000, 'reload');
  await esperarPagina(s);
}

const terminar = (p) => p && p.exitCode === null && p.kill('SIGTERM');

describe('desktop notifications through the session notification service', () => {
  let pasta;
  let barramento;
  let endereco;
  let gravador;
  const chamadas = [];
  let portal;
  let s;

  before(async () => {
    pasta = mkdtempSync(join(tmpdir(), 'corvanta-dbus-'));
    // A bare session bus: no service directories, so nothing is started on
    // demand and nothing outlives the test.
    const config = join(pasta, 'bus.conf');
    writeFileSync(
      config,
      `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
        "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
      <busconfig><type>session</type><listen>unix:path=${join(pasta, 'bus')}</listen>
        <auth>EXTERNAL</auth>
        <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
      </busconfig>`,
    );
    barramento = await processo(
      'dbus-daemon',
      [`--config-file=${config}`, '--nofork', '--nopidfile', '--print-address=1'],
      {},
      (l) => (l.startsWith('unix:') ? l.trim() : null),
    );
    endereco = barramento.valor;
    gravador = await processo(
      '/usr/bin/python3',
      [join(RAIZ, 'tests/window/support/servidor-notificacoes.py'), '--markup'],
      { DBUS_SESSION_BUS_ADDRESS: endereco },
      (l) => JSON.parse(l).pronto,
      (l) => chamadas.push(JSON.parse(l)),
    );
    portal = await startFakePortal();
    portal.lfg.clear();
    s = await iniciar({ env: { DBUS_SESSION_BUS_ADDRESS: endereco, CORVANTA_API_URL: portal.url } });
  });

  after(async () => {
    parar(s);
    terminar(gravador?.p);
    terminar(barramento?.p);
    await portal?.close();
    if (pasta) rmSync(pasta, { recursive: true, force: true });
  });

  // A screen arrives a moment after its rail item is clicked (its code loads on first open).
  const clicar = async (css) => (await s.web.wait(until.elementLocated(By.css(css)), 10000)).click();
  const atributo = async (css, nome) => (await s.web.findElement(By.css(css))).getAttribute(nome);

  test('the bell is granted and a new application on my listing reaches the service as plain text, with a beep', async () => {
    const login = await noPagina(
      s,
      `return window.__CORVANTA__.invoke('api_request', { request: { method: 'POST', path: '/api/auth/login',
         body: { identificador: 'thrall', senha: 'lok-tar-ogar' } } });`,
    );
    assert.equal(login.valor?.status, 200, JSON.stringify(login));
    await recarregar(s);
    await ate(async () => (await s.web.findElements(By.css('[data-testid="saldo-dp"]'))).length > 0, 10000, 'login');

    await clicar('[data-nav="raides"]');
    await clicar('[data-testid="mode-lfg"]');
    await ate(async () => (await s.web.findElements(By.css('[data-testid="lfg-empty"]'))).length > 0, 10000, 'group finder');
    await clicar('[data-testid="lfg-bell"]');
    await ate(async () => (await atributo('[data-testid="lfg-bell"]', 'aria-pressed')) === 'true', 10000, 'notifications on');
    assert.ok(chamadas.some((c) => c.metodo === 'GetCapabilities'), 'the shell asked the service before granting');
    assert.equal((await noPagina(s, 'return Notification.permission;')).valor, 'granted');

    // Someone applies to the player's listing.
    const agora = new Date().toISOString();
    portal.lfg.state.listings.push({
      id: 'w1', usuarioId: 101, nomeUsuario: 'thrall', nomePersonagem: 'Thrall', raidId: 'thunder-king',
      raidTitulo: 'Trono do Trovão', dificuldade: '10HC', funcao: 'tank', vagas: 2, mensagem: '', criadoEm: agora,
    });
    portal.lfg.state.applications.push({
      id: 'wc1', anuncioId: 'w1', usuarioId: 1, nomePersonagem: '<b>Aegwynn</b> & co', funcao: 'heal', ilvl: 540,
      mensagem: '', status: 'pendente',
    });
    await noPagina(
      s,
      `window.__erros = [];
       const original = console.error;
       console.error = (...a) => { window.__erros.push(a.map(String).join(' ')); original(...a); };
       const Real = window.AudioContext;
       window.__beeps = [];
       window.AudioContext = class extends Real {
         constructor(...a) { super(...a); window.__beeps.push(this); }
       };`,
    );
    await clicar('[data-testid="filter-search"]');
    const notas = await ate(() => {
      const n = chamadas.filter((c) => c.metodo === 'Notify');
      return n.length ? n : null;
    }, 10000, 'a notification');
    assert.equal(notas.length, 1);
    assert.equal(notas[0].titulo, 'New application');
    assert.equal(notas[0].corpo, '&lt;b&gt;Aegwynn&lt;/b&gt; &amp; co se candidatou para Trono do Trovão (10HC)');
    assert.equal(notas[0].app, 'Corvanta Launcher');

    // The beep went through the web view's audio without an error.
    const som = await noPagina(
      s,
      `await new Promise((r) => setTimeout(r, 1500));
       return { erros: window.__erros, beeps: window.__beeps.length, estados: window.__beeps.map((c) => c.state) };`,
    );
    assert.deepEqual(som.valor.erros, []);
    assert.equal(som.valor.beeps, 1);
    // The context closes when its tone has ended, which only happens once the
    // web view's audio has rendered the whole 0.3 s.
    assert.deepEqual(som.valor.estados, ['closed']);

    await ate(async () => (await s.web.findElements(By.css('[data-testid="lfg-pending"]'))).length > 0, 10000, 'pending pill');
    mkdirSync(SAIDA, { recursive: true });
    writeFileSync(join(SAIDA, 'window-group-finder.png'), await capturar(s));

    // A second poll of the same list announces nothing new.
    await clicar('[data-testid="filter-search"]');
    await esperar(1500);
    assert.equal(chamadas.filter((c) => c.metodo === 'Notify').length, 1);
  });

  test('without a notification service the permission is denied and the page says so', async () => {
    terminar(gravador.p);
    await esperar(300);
    parar(s);
    s = await iniciar({ env: { DBUS_SESSION_BUS_ADDRESS: endereco, CORVANTA_API_URL: portal.url } });
    await clicar('[data-nav="raides"]');
    await clicar('[data-testid="mode-lfg"]');
    await clicar('[data-testid="lfg-bell"]');
    const erro = await ate(async () => {
      const e = await s.web.findElements(By.css('[data-testid="lfg-error"]'));
      return e.length ? e[0].getText() : null;
    }, 15000, 'the refusal');
    assert.equal(erro, 'Notification permission denied. Check your system settings.');
    assert.equal(await atributo('[data-testid="lfg-bell"]', 'aria-pressed'), 'false');
  });
});

describe('raids page in the real window, five languages', () => {
  let portal;
  let s;
  before(async () => {
    portal = await startFakePortal();
    s = await iniciar({ env: { CORVANTA_API_URL: portal.url } });
  });
  after(async () => {
    parar(s);
    await portal?.close();
  });

  const titulos = {
    pt: ['Raides de Pandária', 'Buscador de grupos'],
    en: ['Pandaria Raids', 'Group finder'],
    de: ['Schlachtzüge in Pandaria', 'Gruppensuche'],
    ru: ['Рейды Пандарии', 'Поиск группы'],
    es: ['Bandas de Pandaria', 'Buscador de grupos'],
  };
  const raides = { pt: 'Trono do Trovão', en: 'Throne of Thunder' };
  for (const [idioma, [titulo, buscador]] of Object.entries(titulos)) {
    test(`${idioma}: guide, a raid and the group finder`, async () => {
      await noPagina(s, `localStorage.setItem('corvanta-locale', ${JSON.stringify(idioma)});`);
      await recarregar(s);
      const texto = async (css) => (await s.web.findElements(By.css(css)))[0]?.getText() ?? '';
      await (await s.web.findElement(By.css('[data-nav="raides"]'))).click();
      await ate(async () => (await texto('[data-testid="raids-page"] h1')) === titulo, 10000, 'title');
      // The raid's title in this language: the card picture's alternative text.
      const cartao = await s.web.findElement(By.css('[data-raid="thunder-king"]'));
      const raide = raides[idioma] ?? (await cartao.findElement(By.css('img')).getAttribute('alt'));
      assert.ok(raide);
      await cartao.click();
      await ate(async () => (await texto('[data-testid="raid-detail"] h1')) === raide, 10000, 'raid');
      await (await s.web.findElement(By.css('[data-testid="raid-detail"] button'))).click();
      await (await s.web.findElement(By.css('[data-testid="mode-lfg"]'))).click();
      await ate(async () => (await texto('[data-testid="group-finder"] h2')) === buscador, 10000, 'group finder');
      await ate(async () => (await s.web.findElements(By.css('[data-testid="lfg-card"]'))).length === 2, 10000, 'listings');
      const mensagem = await texto('[data-id="lfg-seed-2"] [data-testid="lfg-message"]');
      assert.match(mensagem, /^<img src=x/);
      assert.equal((await noPagina(s, 'return window.__pwned ?? null;')).valor, null);
      if (idioma === 'ru') writeFileSync(join(SAIDA, 'window-raids-ru.png'), await capturar(s));
    });
  }
});
