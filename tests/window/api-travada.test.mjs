// A hung web API in the real window: the fake portal accepts every request
// and answers none while a logged-in player clicks through the pages, waits
// and presses Play (the patch check runs into its time-out, then the game
// starts); while the game runs every held request is answered at once, the
// player clicks on, and the game ends. The launcher must live through it
// and leave no crash.log.
//
// The page's calls wait for tens of seconds, long enough for WebKit to drop
// and rebuild the JavaScript context it reads bridge messages into (it does
// so after 10 s without a message); the answers then arrive in a newer one.
//
// One round by default, with the waits just past WebKit's 10 s. Longer runs
// by hand: CORVANTA_HANG_ROUNDS=<n> repeats the round in one session, and
// CORVANTA_HANG_FULL=1 uses the waits of the field report (40 s and 20 s of
// idle pages, a 40 s game).
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';

import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { ate, codigoSaida, esperar, esperarPagina, iniciar, novaPastaDados, parar, pidLauncher } from './support/launcher.mjs';

const RODADAS = Math.max(1, Number(process.env.CORVANTA_HANG_ROUNDS || 1));
const COMPLETO = process.env.CORVANTA_HANG_FULL === '1';
const TEMPOS = COMPLETO
  ? { ocioso: 40_000, antesDoSuporte: 20_000, jogo: 40, soltarApos: 20_000, depois: 25_000 }
  : { ocioso: 12_000, antesDoSuporte: 3_000, jogo: 16, soltarApos: 4_000, depois: 14_000 };
const PAGINAS = ['inicio', 'raides', 'recompensas', 'comunidade', 'download', 'suporte', 'config'];
// The patch check waits for the shared client's 30 s time-out; pages, game
// and the idle time after it come on top.
const POR_RODADA_MS = 7 * 2500 + TEMPOS.ocioso + TEMPOS.antesDoSuporte + 35_000 + TEMPOS.jogo * 1000 + TEMPOS.depois + 30_000;

describe('a hung web API while the player clicks and plays', { timeout: RODADAS * POR_RODADA_MS + 180_000 }, () => {
  let s, portal, base, pastaJogo, logJogo, logFalhas;
  before(async () => {
    base = novaPastaDados();
    pastaJogo = join(base, 'jogos', 'Corvanta');
    mkdirSync(join(pastaJogo, 'Data', 'enUS'), { recursive: true });
    writeFileSync(join(pastaJogo, 'Wow.exe'), Buffer.concat([Buffer.from('MZ'), Buffer.from(' stand-in\n')]));
    writeFileSync(join(pastaJogo, 'Data', 'enUS', 'realmlist.wtf'), 'set realmlist logon.corvanta.gg');
    const dados = join(base, 'data', 'com.corvanta.launcher');
    mkdirSync(dados, { recursive: true, mode: 0o700 });
    writeFileSync(
      join(dados, 'game-config.json'),
      JSON.stringify({ pasta_jogo: pastaJogo, exe_selecionado: 'Wow.exe', realmlist: 'set realmlist logon.corvanta.gg', idioma: 'en', versao_patch: '1.1' }),
    );
    logFalhas = join(dados, 'crash.log');
    // The stand-in for wine (the client is a Windows program): one line per
    // start, then the game runs for a while.
    const bin = join(base, 'bin');
    mkdirSync(bin);
    logJogo = join(base, 'jogo.log');
    writeFileSync(join(bin, 'wine'), `#!/bin/sh\necho start >> '${logJogo}'\nexec sleep ${TEMPOS.jogo}\n`);
    chmodSync(join(bin, 'wine'), 0o755);

    portal = await startFakePortal();
    // The published patch is the installed one: after the hang Play has nothing to apply.
    portal.gamePatch = { versao: '1.1', url: `${portal.url}/patches/none.zip`, notas: '' };
    s = await iniciar({
      base,
      env: {
        CORVANTA_API_URL: portal.url,
        CORVANTA_REALM_HOST: '127.0.0.1',
        CORVANTA_WORLD_PORT: '9',
        CORVANTA_LOGIN_PORT: '9',
        PATH: `${bin}:${process.env.PATH}`,
      },
    });
  });
  after(async () => {
    portal?.release();
    parar(s);
    await portal?.close();
  });

  const vivo = () => {
    const falhas = existsSync(logFalhas) ? readFileSync(logFalhas, 'utf8') : '';
    assert.equal(falhas, '', 'crash.log');
    assert.equal(codigoSaida(s), null, 'the launcher still runs');
  };
  // A step that fails because the launcher died reports its crash.log line.
  const comRegistro = (corpo) => async (t) => {
    try {
      await corpo(t);
    } catch (e) {
      vivo();
      throw e;
    }
  };
  const clicar = async (seletor) => {
    vivo();
    await s.web.findElement(By.css(seletor)).click();
  };
  const pagina = (id) => clicar(`[data-nav="${id}"]`);
  const estadoBarra = () =>
    s.web.executeScript("return document.querySelector('[data-testid=game-bar]')?.dataset.estado ?? null");
  const partidas = () => (existsSync(logJogo) ? readFileSync(logJogo, 'utf8').trim().split('\n').length : 0);

  test('logs in from the title bar', async () => {
    await s.web.findElement(By.xpath("//button[normalize-space()='Log in']")).click();
    await ate(async () => (await s.web.findElements(By.css('#identificador'))).length > 0, 10000, 'login form');
    await s.web.findElement(By.css('#identificador')).sendKeys('thrall');
    await s.web.findElement(By.css('#senha')).sendKeys('lok-tar-ogar', Key.ENTER);
    await ate(async () => (await s.web.findElements(By.css('[data-testid=user-button]'))).length > 0, 10000, 'logged in');
    await ate(async () => (await estadoBarra()) === 'pronto', 20000, 'game bar ready');
  });

  for (let rodada = 1; rodada <= RODADAS; rodada++) {
    test(`round ${rodada}: hang, pages, Play, release, pages, the game ends`, comRegistro(async (t) => {
      portal.hold();
      for (const id of PAGINAS) {
        await pagina(id);
        await esperar(2500);
      }
      const presos = portal.heldCount;
      await esperar(TEMPOS.ocioso);
      await pagina('recompensas');
      await esperar(TEMPOS.antesDoSuporte);
      await pagina('suporte');
      const antes = partidas();
      await pagina('inicio');
      await ate(async () => (await estadoBarra()) === 'pronto', 10000, 'Play offered');
      await clicar('[data-testid=main-button]');
      // The patch check runs into the shared client's time-out, then the game starts.
      await ate(() => partidas() > antes, 45000, 'game started');
      await esperar(TEMPOS.soltarApos);
      t.diagnostic(`${presos} requests held after the page clicks, ${portal.heldCount} at the release`);
      portal.release();
      for (const id of ['recompensas', 'suporte', 'inicio']) {
        await pagina(id);
        await esperar(1000);
      }
      vivo();
      await ate(async () => (await estadoBarra()) === 'pronto', TEMPOS.jogo * 1000 + 15000, 'game ended');
      // Quiet pages: WebKit drops its context for bridge messages after 10 s.
      await esperar(TEMPOS.depois);
      vivo();
      assert.ok(pidLauncher(s));
      assert.equal(
        await s.web.executeScript("return typeof window.__CORVANTA__ === 'object'"),
        true,
        'the page still answers',
      );
    }));
  }

  test('answers that arrive after their page was reloaded', comRegistro(async () => {
    portal.hold();
    await pagina('recompensas');
    await pagina('suporte');
    await ate(() => portal.heldCount >= 2, 10000, 'requests held');
    await s.web.navigate().refresh();
    await esperarPagina(s);
    // Past WebKit's 10 s, so the old page's answers meet a newer context.
    await esperar(12_000);
    portal.release();
    await ate(async () => (await s.web.findElements(By.css('[data-testid=user-button]'))).length > 0, 15000, 'still logged in');
    await pagina('suporte');
    await ate(async () => (await s.web.findElements(By.css('[data-testid=faq-entry]'))).length > 0, 15000, 'the FAQ');
    await esperar(12_000);
    vivo();
  }));
});
