// The settings screen left open while the game bar installs, in the real
// launcher: it shows the folder and the install state as the launcher has
// just saved them, after an install into a folder that cannot be written
// failed and after an install finished.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { criarZip } from '../../tools/fake-portal/zip.mjs';
import { iniciarArmazenamento } from './support/armazenamento.mjs';
import { ate, capturar, iniciar, novaPastaDados, parar, SAIDA } from './support/launcher.mjs';

const CAMINHO_CLIENTE = '/corvanta/world_of_warcraft/WoW-Corva-5.4.8.zip';

// A folder nobody may write into: mode 0555, and for root (whom modes do not
// stop) also immutable. Answers whether that worked on this file system.
function pastaSomenteLeitura(pasta) {
  mkdirSync(pasta, { recursive: true });
  chmodSync(pasta, 0o555);
  if (process.getuid?.() === 0) {
    try {
      execFileSync('chattr', ['+i', pasta], { stdio: 'ignore' });
    } catch {}
  }
  try {
    writeFileSync(join(pasta, 'sonda'), '');
    rmSync(join(pasta, 'sonda'));
    return false;
  } catch {
    return true;
  }
}

function liberar(pasta) {
  try {
    execFileSync('chattr', ['-i', pasta], { stdio: 'ignore' });
  } catch {}
  try {
    chmodSync(pasta, 0o755);
  } catch {}
}

describe('settings screen open while the game bar installs', () => {
  let s, armazenamento, base, picker, somenteLeitura, pastaJogo, bloqueada;

  before(async () => {
    base = novaPastaDados();
    somenteLeitura = join(base, 'jogos', 'SomenteLeitura');
    pastaJogo = join(base, 'jogos', 'Corvanta');
    mkdirSync(pastaJogo, { recursive: true });
    bloqueada = pastaSomenteLeitura(somenteLeitura);
    picker = join(base, 'picker.txt');
    writeFileSync(picker, somenteLeitura + '\n');
    const cliente = criarZip([
      ['Wow.exe', Buffer.concat([Buffer.from('MZ'), Buffer.from(' stand-in do cliente\n')])],
      ['Data/enUS/realmlist.wtf', 'set realmlist logon.corvanta.gg'],
    ]);
    const manifesto = Buffer.from(JSON.stringify({ version: '0.0.0', url: 'http://127.0.0.1:9/x', notes: null }));
    armazenamento = await iniciarArmazenamento({ [CAMINHO_CLIENTE]: cliente, '/corvanta/launcher/latest.json': manifesto });
    s = await iniciar({ base, env: { CORVANTA_STORAGE_URL: armazenamento.url, CORVANTA_TEST_PICKER: picker } });
  });

  after(async () => {
    parar(s);
    liberar(somenteLeitura);
    await armazenamento?.fechar();
  });

  const estado = () => s.web.executeScript("return document.querySelector('[data-testid=game-bar]')?.dataset.estado ?? null");
  const esperarEstado = (e, ms = 20000) => ate(async () => (await estado()) === e, ms, `game bar "${e}"`);
  const botao = (texto) => s.web.findElement(By.xpath(`//button[normalize-space()='${texto}']`));
  const pasta = () => s.web.executeScript("return document.querySelector('[data-testid=folder-input]')?.value ?? null");
  const situacao = () => s.web.executeScript("return document.querySelector('[data-testid=folder-status]')?.textContent ?? null");
  const registro = () => JSON.parse(readFileSync(join(base, 'data', 'com.corvanta.launcher', 'game-config.json'), 'utf8'));
  async function abrirConfig() {
    if ((await situacao()) !== null) return;
    await s.web.findElement(By.css('[data-nav="config"]')).click();
    await ate(async () => (await situacao()) !== null, 10000, 'settings screen');
  }

  test('a failed install into a read-only folder: the open screen shows that folder, ready to install', async (t) => {
    if (!bloqueada) return t.skip('no way to make a read-only folder on this file system');
    await esperarEstado('nao_instalado');
    await abrirConfig();
    assert.equal(await situacao(), 'No folder selected');

    await s.web.findElement(By.css('[data-testid="main-button"]')).click();
    await esperarEstado('escolha');
    await botao('No, download now').click();
    await esperarEstado('erro');
    assert.equal(registro().pasta_jogo, somenteLeitura);
    await ate(async () => (await pasta()) === somenteLeitura, 5000, 'the folder in the settings field');
    assert.equal(await situacao(), 'Ready to install — use Install in the bottom bar');
    await ate(
      async () => (await s.web.findElements(By.xpath("//*[normalize-space()='Folder without the game. Click Install in the bottom bar to download the client here.']"))).length > 0,
      5000,
      'the executable section names the folder without a game',
    );
    mkdirSync(SAIDA, { recursive: true });
    writeFileSync(join(SAIDA, 'window-settings-install-failed.png'), await capturar(s));
  });

  test('an install that finishes while the screen is open: the game is detected, its executable listed', async () => {
    writeFileSync(picker, pastaJogo + '\n');
    await abrirConfig();
    await s.web.findElement(By.css('[data-testid="main-button"]')).click();
    await esperarEstado('escolha');
    await botao('Yes, select folder').click();
    await esperarEstado('pronto', 30000);
    assert.equal(registro().pasta_jogo, pastaJogo);
    await ate(async () => (await situacao()) === 'Game detected', 5000, '"Game detected"');
    assert.equal(await pasta(), pastaJogo);
    const escolhas = await s.web.findElements(By.css('[data-testid="exe-choice"]'));
    assert.equal(escolhas.length, 1);
    assert.equal(await escolhas[0].getAttribute('aria-checked'), 'true');
    assert.match(await escolhas[0].getText(), /^Wow\.exe/);
  });
});
