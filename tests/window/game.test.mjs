// The whole game road in the built launcher under Xvfb: the fake portal (web
// API and patch manifest), a fake object storage with a small client archive
// and a patch, the test picker answering a scratch folder, a stand-in game
// program and the Discord presence stand-in.
//
// The stand-in game: the client's executable is a Windows program ("MZ"), so
// the launcher starts it through `wine` from PATH; a `wine` script of this
// test stands in for it, records how it was started and stays alive 4 s.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { startFakePortal } from '../../tools/fake-portal/server.mjs';
import { iniciarArmazenamento } from './support/armazenamento.mjs';
import { iniciarDiscord } from './support/discord.mjs';
import {
  ate,
  capturar,
  esperar,
  iniciar,
  noPagina,
  novaPastaDados,
  parar,
  SAIDA,
} from './support/launcher.mjs';
import { criarZip } from '../../tools/fake-portal/zip.mjs';


const CAMINHO_CLIENTE = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';
const CAMINHO_PATCH = '/patches/corvanta-patch-1.1.zip';

describe('game road in the real window', () => {
  let s;
  let portal;
  let armazenamento;
  let discord;
  let base;
  let pastaJogo;
  let logJogo;
  let patchDisponivel = false;

  before(async () => {
    base = novaPastaDados();
    pastaJogo = join(base, 'jogos', 'Corvanta');
    mkdirSync(pastaJogo, { recursive: true });
    const picker = join(base, 'picker.txt');
    writeFileSync(picker, pastaJogo + '\n');

    // The stand-in for wine: records its folder and arguments, then lives 4 s.
    const bin = join(base, 'bin');
    mkdirSync(bin);
    logJogo = join(base, 'jogo.log');
    writeFileSync(join(bin, 'wine'), `#!/bin/sh\nprintf '%s\\n' "$PWD" "$@" >> '${logJogo}'\nexec sleep 4\n`);
    chmodSync(join(bin, 'wine'), 0o755);

    const cliente = criarZip([
      ['Corvanta/', ''],
      ['Corvanta/Wow.exe', Buffer.concat([Buffer.from('MZ'), Buffer.from(' stand-in do cliente para testes\n')])],
      ['Corvanta/Data/common.MPQ', randomBytes(1024 * 1024)],
      ['Corvanta/Data/enUS/realmlist.wtf', 'set realmlist logon.corvanta.gg'],
    ]);
    const patch = criarZip([
      ['Data/', ''],
      ['Data/wow-update-base-18414.MPQ', randomBytes(768 * 1024)],
      ['Interface/Notas.txt', 'Patch 1.1\n'],
    ]);
    // The published launcher is older than any build: no self-update in the way.
    const manifesto = Buffer.from(JSON.stringify({ version: '0.0.0', url: 'http://127.0.0.1:9/x', notes: null }));
    armazenamento = await iniciarArmazenamento(
      { [CAMINHO_CLIENTE]: cliente, [CAMINHO_PATCH]: patch, '/corvanta/launcher/latest.json': manifesto },
      { pedaco: 64 * 1024, pausaMs: 120 },
    );
    portal = await startFakePortal();
    portal.gamePatch = { versao: '1.1', url: armazenamento.url + CAMINHO_PATCH, notas: 'Correções' };
    discord = await iniciarDiscord(join(base, 'runtime', 'discord-ipc-0'));

    s = await iniciar({
      base,
      env: {
        CORVANTA_API_URL: portal.url,
        CORVANTA_STORAGE_URL: armazenamento.url,
        CORVANTA_TEST_PICKER: picker,
        PATH: `${bin}:${process.env.PATH}`,
      },
    });
  });

  after(async () => {
    parar(s);
    await discord?.fechar();
    await armazenamento?.fechar();
    await portal?.close();
  });

  const estadoBarra = () =>
    s.web.executeScript(
      "const b = document.querySelector('[data-testid=game-bar]'); return b ? [b.dataset.estado, b.dataset.fase] : [null, null];",
    );
  const esperarEstado = (estado, ms = 20000) => ate(async () => (await estadoBarra())[0] === estado, ms, `game bar "${estado}"`);
  const botao = (texto) => s.web.findElement(By.xpath(`//button[normalize-space()='${texto}']`));
  async function foto(nome) {
    mkdirSync(SAIDA, { recursive: true });
    writeFileSync(join(SAIDA, `${nome}.png`), await capturar(s));
  }

  test('the patch commands are there (else the patch step is pending)', async () => {
    const r = await noPagina(s, "return await window.__CORVANTA__.invoke('verificar_patch_jogo', {});");
    patchDisponivel = !(typeof r.erro === 'string' && r.erro.includes('not found'));
    if (patchDisponivel) assert.equal(r.erro, undefined, r.erro);
  });

  test('the settings screen switches the interface to Portuguese', async () => {
    await esperarEstado('nao_instalado');
    await s.web.findElement(By.css('[data-nav="config"]')).click();
    await ate(() => s.web.executeScript("return !!document.querySelector('[data-testid=language-select]')"), 10000, 'settings screen');
    await s.web.executeScript(
      "const sel = document.querySelector('[data-testid=language-select]'); sel.value = 'pt'; sel.dispatchEvent(new Event('change', { bubbles: true }));",
    );
    await ate(async () => (await s.web.findElements(By.xpath("//h1[normalize-space()='Configurações']"))).length > 0, 10000, 'Portuguese settings');
    await foto('window-settings');
    await s.web.findElement(By.css('[data-nav="inicio"]')).click();
    await ate(async () => (await s.web.findElements(By.xpath("//*[normalize-space()='Jogo não instalado · clique em Instalar para começar']"))).length > 0, 10000, 'Portuguese bar');
    await foto('window-gamebar-nao-instalado');
  });

  test('installs: picks the folder, downloads with progress, extracts, picks the executable', async () => {
    await botao('Instalar').click();
    await esperarEstado('escolha');
    await botao('Não, baixar agora').click();
    await ate(async () => {
      const [estado, fase] = await estadoBarra();
      const pct = await s.web.executeScript("return document.querySelector('[data-testid=progress-percent]')?.textContent ?? ''");
      return estado === 'instalando' && fase === 'baixando' && pct !== '0%';
    }, 20000, 'download progress');
    await foto('window-gamebar-instalando');
    await esperarEstado('pronto', 40000);
    await foto('window-gamebar-pronto');

    assert.ok(existsSync(join(pastaJogo, 'Wow.exe')), 'the client was extracted without its root folder');
    assert.ok(existsSync(join(pastaJogo, 'Data', 'common.MPQ')));
    assert.ok(!existsSync(join(pastaJogo, 'cliente.zip')), 'the archive is deleted after the extraction');
    assert.deepEqual(armazenamento.pedidos.filter((p) => p.path === CAMINHO_CLIENTE).map((p) => p.range), [null]);
    const cfg = JSON.parse(readFileSync(join(base, 'data', 'com.corvanta.launcher', 'game-config.json'), 'utf8'));
    assert.deepEqual(cfg, { pasta_jogo: pastaJogo, exe_selecionado: 'Wow.exe', realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt', versao_patch: '' });
  });

  test('plays: applies the published patch, starts the game, shows "Em execução", returns to "Pronto para jogar"', async (t) => {
    await botao('Jogar').click();
    // The patch panel while the patch downloads (the storage serves it slowly).
    if (patchDisponivel) {
      await ate(
        () => s.web.executeScript("return /Baixando patch · /.test(document.querySelector('[data-testid=patch-label]')?.textContent ?? '')"),
        20000,
        'patch progress in the bar',
      );
      await foto('window-gamebar-patch');
    }
    await esperarEstado('jogando', 30000);
    await ate(async () => (await s.web.findElements(By.xpath("//button[normalize-space()='Em execução']"))).length > 0, 5000, '"Em execução"');
    await foto('window-gamebar-jogando');
    const linhas = readFileSync(logJogo, 'utf8').trim().split('\n');
    assert.deepEqual(linhas, [pastaJogo, join(pastaJogo, 'Wow.exe')], 'the game starts in its folder');
    const wtf = readFileSync(join(pastaJogo, 'WTF', 'config.wtf'), 'utf8');
    assert.match(wtf, /SET locale "ptBR"/);

    await t.test('the patch was applied before the launch', { todo: patchDisponivel ? false : 'the patch commands have not landed' }, () => {
      assert.ok(existsSync(join(pastaJogo, 'Data', 'wow-update-base-18414.MPQ')));
      assert.ok(existsSync(join(pastaJogo, 'Interface', 'Notas.txt')));
      const cfg = JSON.parse(readFileSync(join(base, 'data', 'com.corvanta.launcher', 'game-config.json'), 'utf8'));
      assert.equal(cfg.versao_patch, '1.1');
      assert.ok(armazenamento.pedidos.some((p) => p.path === CAMINHO_PATCH));
    });

    await esperarEstado('pronto', 15000);
    await ate(async () => (await s.web.findElements(By.xpath("//*[normalize-space()='Pronto para jogar']"))).length > 0, 5000, '"Pronto para jogar"');
    await foto('window-gamebar-pronto-depois');
  });

  test('the Discord stand-in saw "baixando", then "jogando", then "launcher"', async () => {
    const estados = await ate(() => {
      const e = discord.estados();
      return e.lastIndexOf('launcher') > e.lastIndexOf('jogando') && e.includes('jogando') ? e : null;
    }, 10000, 'presence "launcher" after "jogando"');
    const b = estados.indexOf('baixando');
    const j = estados.indexOf('jogando');
    assert.ok(b >= 0, `presence saw "baixando": ${estados}`);
    assert.ok(j > estados.lastIndexOf('baixando'), `"jogando" after the download: ${estados}`);
    assert.equal(estados.at(-1), 'launcher');
    assert.ok(!estados.some((e) => e.startsWith('?')), `only known activities: ${estados}`);
  });
});
