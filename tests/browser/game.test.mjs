// The game bar and the settings screen in Chromium against the fake portal,
// with a stand-in game back end behind the bridge: every state of the bar is
// reached through the page and saved as a screenshot.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, startServers } from './support/harness.mjs';

let portal;
let site;
let servers;
before(async () => {
  servers = await startServers();
  ({ portal, site } = servers);
});
after(() => servers?.close());

const GAME = '/home/jogador/Jogos/Corvanta';
const MB = 1024 * 1024;

function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** A game back end in Node: the saved record, the folders that hold the game, answers the test controls. */
function gameWorld(over = {}) {
  const w = {
    config: { pasta_jogo: null, exe_selecionado: null, realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt', versao_patch: '' },
    installed: new Set(),
    pick: GAME,
    running: true,
    gates: {},
    ...over,
  };
  const gate = (name) => w.gates[name]?.promise;
  w.commands = {
    carregar_config_jogo: async () => {
      await gate('load');
      return { ...w.config };
    },
    salvar_config_jogo: ({ config }) => {
      w.config = { ...config };
      return null;
    },
    redefinir_config: () => {
      w.config = { pasta_jogo: null, exe_selecionado: null, realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt', versao_patch: '' };
      return { ...w.config };
    },
    verificar_jogo_instalado: ({ pastaJogo }) => w.installed.has(pastaJogo),
    listar_exes: ({ pastaJogo }) => (w.installed.has(pastaJogo) ? ['Wow-64.exe', 'Wow.exe'] : []),
    verificar_integridade: () => ({ ok: true, problemas: [] }),
    limpar_cache: () => ({ mensagem: '2 pasta(s) de cache removida(s)', ok: true, removidos: ['Cache', 'WDB'] }),
    definir_idioma_jogo: () => null,
    selecionar_pasta_jogo: () => w.pick,
    controlar_download: () => null,
    baixar_cliente: async () => {
      await gate('download');
      return null;
    },
    extrair_cliente: async ({ pastaDestino }) => {
      await gate('extract');
      w.installed.add(pastaDestino);
      return null;
    },
    // The patch check reads the fake portal's manifest, as the native command does.
    verificar_patch_jogo: async () => {
      const r = await fetch(`${portal.url}/api/patches/latest?_t=${Date.now()}`);
      const local = w.config.versao_patch;
      if (r.status === 404) {
        return { versao_remota: '', versao_local: local, patch_disponivel: false, pode_reaplicar: false, url_download: '', notas: '' };
      }
      const m = await r.json();
      const newer = m.versao !== local;
      return { versao_remota: m.versao, versao_local: local, patch_disponivel: newer, pode_reaplicar: !newer, url_download: m.url, notas: m.notas ?? '' };
    },
    baixar_e_aplicar_patch: async ({ versaoPatch }) => {
      await gate('patch');
      w.config.versao_patch = versaoPatch;
      return null;
    },
    iniciar_jogo: () => {
      if (w.launchError) throw w.launchError;
      return 31337;
    },
    verificar_processo_ativo: () => w.running,
  };
  return w;
}

async function withApp(world, opts, fn) {
  const app = await openApp({ portal, site, commands: world.commands, ...opts });
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no uncaught page errors');
  } finally {
    await app.close();
  }
}

/** Lets every stand-in still waiting on a gate answer, so the browser can close after a failure. */
const openGates = (world) => Object.values(world.gates).forEach((g) => g.resolve());

const barState = (page, estado) => page.locator(`[data-testid="game-bar"][data-estado="${estado}"]`).waitFor();
const emit = (page, event, payload) => page.evaluate(([e, p]) => window.__corvantaTest.emit(e, p), [event, payload]);

describe('game bar', () => {
  it('walks the install road through every state, with a screenshot of each', async () => {
    const world = gameWorld({ gates: { load: deferred(), download: deferred(), extract: deferred() } });
    await withApp(world, {}, async (app) => {
      const { page } = app;
      await barState(page, 'carregando');
      await app.screenshot('gamebar-carregando');
      world.gates.load.resolve();
      await barState(page, 'nao_instalado');
      await page.getByText('Game not installed · click Install to begin').waitFor();
      await app.screenshot('gamebar-nao-instalado');

      await page.getByTestId('main-button').click();
      await barState(page, 'escolha');
      await page.getByText('Do you already have the game downloaded?').waitFor();
      await app.screenshot('gamebar-escolha');

      await page.getByRole('button', { name: 'No, download now' }).click();
      await barState(page, 'instalando');
      await emit(page, 'progresso-download', { baixado: 1.5 * MB, estado: 'baixando', porcentagem: 42, total: 3.6 * MB, velocidade: 850 * 1024 });
      await page.getByText('Downloading client... · 1.5 MB de 3.6 MB · 850.0 KB/s').waitFor();
      await app.screenshot('gamebar-instalando-baixando');
      await page.getByRole('button', { name: 'Pause' }).click();
      await emit(page, 'progresso-download', { baixado: 1.5 * MB, estado: 'pausado', porcentagem: 42, total: 3.6 * MB, velocidade: 0 });
      await page.getByText('Download paused · 1.5 MB de 3.6 MB').waitFor();
      await app.screenshot('gamebar-instalando-pausado');
      assert.deepEqual(app.commands('controlar_download').map((c) => c.args), [{ jobId: 'cliente', acao: 'pausar' }]);
      await page.getByRole('button', { name: 'Resume' }).click();
      await emit(page, 'progresso-download', { baixado: 2 * MB, estado: 'retentando', porcentagem: 55, total: 3.6 * MB, velocidade: 0 });
      await page.getByText('Connection interrupted · retrying...').waitFor();
      await app.screenshot('gamebar-instalando-retentando');

      world.gates.download.resolve();
      await page.locator('[data-testid="game-bar"][data-fase="extraindo"]').waitFor();
      await emit(page, 'progresso-extracao', { extraidos: 120, porcentagem: 60, total: 200 });
      await page.getByText('Extracting client... · 120/200').waitFor();
      await app.screenshot('gamebar-instalando-extraindo');
      world.gates.extract.resolve();
      await barState(page, 'pronto');
      await page.getByText('Ready to play').waitFor();
      await app.screenshot('gamebar-pronto');
      assert.deepEqual(app.commands('baixar_cliente').map((c) => c.args), [{ caminhoDestino: `${GAME}/cliente.zip` }]);
      assert.deepEqual(world.config, { pasta_jogo: GAME, exe_selecionado: 'Wow-64.exe', realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt', versao_patch: '' });
      assert.deepEqual(
        app.commands('atualizar_presenca').map((c) => c.args),
        [{ estado: 'launcher', progresso: null }, { estado: 'baixando', progresso: 0 }, { estado: 'baixando', progresso: 42 }, { estado: 'launcher', progresso: null }],
      );
    });
  });

  it('applies the published patch before playing, runs the game and comes back; errors read as text', async () => {
    portal.gamePatch = { versao: '1.2', url: 'http://127.0.0.1:9/corvanta-patch-1.2.zip', notas: 'Correções de <b>raide</b>' };
    const world = gameWorld({ installed: new Set([GAME]), gates: { patch: deferred() } });
    world.config = { ...world.config, pasta_jogo: GAME, exe_selecionado: 'Wow.exe', versao_patch: '1.1' };
    try {
      await withApp(world, {}, async (app) => {
        const { page } = app;
        await barState(page, 'pronto');
        await page.getByTestId('patch-banner').getByText('Patch 1.2 available').waitFor();
        await app.screenshot('gamebar-pronto-patch');
        await page.getByTestId('main-button').click();
        await page.getByTestId('patch-panel').waitFor();
        await emit(page, 'progresso-patch-jogo', { baixado: 3 * MB, estado: 'baixando', porcentagem: 75, total: 4 * MB, velocidade: 2 * MB });
        await page.getByText('Downloading patch · 3.0 MB / 4.0 MB · 75% · 2.0 MB/s').waitFor();
        await app.screenshot('gamebar-patch-baixando');
        await emit(page, 'progresso-patch-jogo', { arquivo_atual: 5, fase: 'extraindo', porcentagem: 62, total_arquivos: 8 });
        await page.getByText('Extracting files · 5/8').waitFor();
        await app.screenshot('gamebar-patch-extraindo');
        world.gates.patch.resolve();
        await barState(page, 'jogando');
        await page.getByText('Game running...').waitFor();
        await app.screenshot('gamebar-jogando');
        assert.equal(world.config.versao_patch, '1.2');
        assert.deepEqual(app.commands('iniciar_jogo').map((c) => c.args), [
          { pastaJogo: GAME, exe: 'Wow.exe', realmlist: 'set realmlist logon.corvanta.gg', idioma: 'pt' },
        ]);
        world.running = false;
        await barState(page, 'pronto');
        const states = app.commands('atualizar_presenca').map((c) => c.args.estado);
        assert.deepEqual(states, ['launcher', 'jogando', 'launcher']);

        // A failed launch: the hostile error text stays text.
        world.launchError = '<img src=x onerror="window.__xss=1">Erro ao iniciar o jogo';
        await page.getByTestId('main-button').click();
        await barState(page, 'erro');
        await page.getByText('<img src=x onerror="window.__xss=1">Erro ao iniciar o jogo').waitFor();
        assert.equal(await page.evaluate(() => window.__xss), undefined);
        assert.equal(await page.locator('[data-testid="game-bar"] img').count(), 0);
        await app.screenshot('gamebar-erro');
      });
    } finally {
      portal.gamePatch = null;
    }
  });
});

describe('settings screen', () => {
  it('changes realm list, language and executable, checks and applies a patch, cleans the cache, resets', async () => {
    portal.gamePatch = { versao: '2.0', url: 'http://127.0.0.1:9/corvanta-patch-2.0.zip', notas: 'Nova raide\nCorreções <script>x</script>' };
    const world = gameWorld({ installed: new Set([GAME]), gates: { patch: deferred() } });
    world.config = { ...world.config, pasta_jogo: GAME, exe_selecionado: 'Wow.exe', versao_patch: '1.0' };
    try {
      await withApp(world, { viewport: { width: 1280, height: 1000 } }, async (app) => {
        const { page } = app;
        await barState(page, 'pronto');
        await page.locator('[data-nav="config"]').click();
        await page.getByTestId('settings-page').getByText('Game detected').waitFor();
        assert.equal(await page.getByTestId('exe-choice').count(), 2);
        await page.getByTestId('version-line').getByText('Launcher version 0.3.18 · Cliente 5.4.8 (build 18414)').waitFor();
        await app.screenshot('settings');

        await page.getByTestId('realmlist-input').fill('  Meu.Realm.GG  ');
        await page.waitForFunction(() => document.querySelector('[data-testid="realmlist-input"]').value === 'meu.realm.gg');
        await page.getByTestId('exe-choice').first().click();
        await page.getByTestId('exe-choice').first().and(page.locator('[aria-checked="true"]')).waitFor();
        assert.equal(world.config.realmlist, 'set realmlist meu.realm.gg');
        assert.equal(world.config.exe_selecionado, 'Wow-64.exe');

        await page.getByRole('button', { name: 'Check for game updates' }).click();
        await page.getByTestId('settings-message').getByText('Game patch available: 2.0 (local: 1.0)').waitFor();
        await page.getByTestId('patch-notes').getByText('Correções <script>x</script>', { exact: false }).waitFor();
        await page.getByTestId('settings-patch-card').scrollIntoViewIfNeeded();
        await app.screenshot('settings-patch-card');
        await page.getByRole('button', { name: 'Download and apply patch' }).click();
        await emit(page, 'progresso-patch-jogo', { baixado: 1 * MB, estado: 'pausado', porcentagem: 20, total: 5 * MB, velocidade: 0 });
        await page.getByTestId('settings-patch-label').getByText('Download paused · 1.0 MB / 5.0 MB').waitFor();
        await page.getByTestId('settings-patch-progress').scrollIntoViewIfNeeded();
        await app.screenshot('settings-patch-progress');
        // A realm-list save during the patch run keeps the version the patch writes.
        world.gates.patch.resolve();
        await page.getByTestId('settings-message').getByText('Patch applied successfully!').waitFor();
        assert.equal(world.config.versao_patch, '2.0');
        await page.getByTestId('realmlist-input').fill('outro.realm');
        await page.waitForFunction(() => document.querySelector('[data-testid="realmlist-input"]').value === 'outro.realm');
        await page.waitForTimeout(100);
        assert.equal(world.config.versao_patch, '2.0');
        assert.equal(world.config.realmlist, 'set realmlist outro.realm');

        await page.getByRole('button', { name: 'Clear cache (WDB / Cache)' }).click();
        await page.getByTestId('settings-message').getByText('Cache cleared successfully!').waitFor();

        await page.getByTestId('language-select').selectOption('de');
        await page.getByRole('heading', { name: 'Einstellungen' }).waitFor();
        assert.deepEqual(app.commands('definir_idioma_jogo').map((c) => c.args), [{ pastaJogo: GAME, idioma: 'de' }]);
        await app.screenshot('settings-de');
        assert.equal(world.config.idioma, 'de');

        await page.getByRole('button', { name: 'Launcher-Einstellungen zurücksetzen' }).click();
        await page.getByText('Kein Ordner ausgewählt').waitFor();
        await barState(page, 'nao_instalado');
        await app.screenshot('settings-reset');
      });
    } finally {
      portal.gamePatch = null;
    }
  });
});

// Where the window's frame leaves the window or cuts a text: every box
// outside the page area must lie inside the window, a box that clips its
// text must carry the whole text as its tooltip, and the page area never
// scrolls sideways.
function frameFaults() {
  const W = innerWidth;
  const H = innerHeight;
  const faults = [];
  const area = document.querySelector('[data-testid="page-area"]');
  const name = (el) => `${el.tagName.toLowerCase()}${el.dataset.testid ? `[${el.dataset.testid}]` : ''} "${(el.textContent ?? '').trim().slice(0, 60)}"`;
  for (const el of document.querySelectorAll('#root *')) {
    if (area.contains(el)) continue;
    const r = el.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) continue;
    if (r.left < -1 || r.right > W + 1 || r.top < -1 || r.bottom > H + 1) faults.push(`${name(el)} leaves the window`);
    const style = getComputedStyle(el);
    const clips = style.overflowX !== 'visible' || el.tagName === 'BUTTON';
    if (clips && el.scrollWidth > el.clientWidth + 1 && el.title !== (el.textContent ?? '').trim()) faults.push(`${name(el)} is cut`);
  }
  if (area.scrollWidth > area.clientWidth + 1) faults.push(`the page area scrolls sideways by ${area.scrollWidth - area.clientWidth}px`);
  for (const el of area.querySelectorAll('[data-testid="settings-message"], [data-testid="settings-patch-progress"], [data-testid="settings-patch-card"]')) {
    const a = area.getBoundingClientRect();
    const r = el.getBoundingClientRect();
    if (r.left < a.left - 1 || r.right > a.right + 1) faults.push(`${name(el)} leaves the page area`);
  }
  return faults;
}

describe('game bar and settings messages in the smallest window', () => {
  const LONG_ERROR =
    'Download falhou após 8 tentativas: error sending request for url (https://armazenamento.corvanta.gg/corvanta/cliente/Corvanta-MoP-5.4.8-cliente-completo.zip): Couldn\'t connect to server';
  const LONG_PROBLEM = 'Realmlist incorreto em /home/jogador/Jogos/Corvanta/Data/enUS/realmlist.wtf (esperado: set realmlist logon.corvanta.gg)';
  const GB = 1024 * MB;

  for (const locale of ['pt', 'en', 'es', 'de', 'ru']) {
    it(`no state of the bar and no settings message leaves an 800x600 window (${locale})`, async () => {
      portal.gamePatch = { versao: '5.4.8.18414-hotfix-complementar-2', url: 'http://127.0.0.1:9/p.zip', notas: 'Notas '.repeat(40) };
      const world = gameWorld({ gates: { load: deferred(), download: deferred(), extract: deferred(), patch: deferred() } });
      world.commands.baixar_cliente = async () => {
        await world.gates.download.promise;
        if (world.downloadError) throw world.downloadError;
        return null;
      };
      world.commands.verificar_integridade = () => (world.problems ? { ok: false, problemas: world.problems } : { ok: true, problemas: [] });
      world.commands.limpar_cache = () => ({ ok: false, mensagem: `Erro ao limpar cache: Permissão negada em ${'/home/jogador/Jogos/Corvanta/'.repeat(3)}WDB`, removidos: [] });
      try {
        await withApp(world, { locale, viewport: { width: 800, height: 600 } }, async (app) => {
         try {
          const { page } = app;
          const bar = page.getByTestId('game-bar');
          const check = async (what) => {
            const faults = await page.evaluate(frameFaults);
            if (faults.length) await app.screenshot(`fit-${locale}-${what}`);
            assert.deepEqual(faults, [], `${what} (${locale})`);
          };
          const payload = (over) => ({ baixado: 1023.9 * MB, total: 15.2 * GB, porcentagem: 6.58, velocidade: 1023.9 * 1024, estado: 'baixando', ...over });

          await barState(page, 'carregando');
          await check('carregando');
          world.gates.load.resolve();
          await barState(page, 'nao_instalado');
          await check('nao_instalado');
          await page.getByTestId('main-button').click();
          await barState(page, 'escolha');
          await check('escolha');
          await bar.locator('button').nth(1).click(); // download now
          await barState(page, 'instalando');
          await check('instalando-preparando');
          for (const estado of ['baixando', 'pausado', 'retentando']) {
            await emit(page, 'progresso-download', payload({ estado }));
            await page.locator(`[data-testid="game-bar"][data-fase="${estado}"]`).waitFor();
            await check(`instalando-${estado}`);
          }
          world.downloadError = LONG_ERROR;
          world.gates.download.resolve();
          await barState(page, 'erro');
          await bar.getByTestId('error-text').getByText(LONG_ERROR).waitFor();
          await check('erro');
          await app.screenshot(`gamebar-erro-800-${locale}`);

          // Continue the download; this time it ends and the client is extracted.
          world.downloadError = null;
          await bar.locator('button').first().click();
          await barState(page, 'instalando');
          world.gates.load = deferred();
          world.gates.load.resolve();
          await page.locator('[data-testid="game-bar"][data-fase="extraindo"]').waitFor();
          await emit(page, 'progresso-extracao', { extraidos: 123456, porcentagem: 99.9, total: 123457 });
          await check('instalando-extraindo');
          world.problems = [LONG_PROBLEM, 'Executável Wow-64.exe sem permissão de execução'];
          world.gates.extract.resolve();
          await barState(page, 'pronto');
          // The settings screen's announcement reloads the bar: integrity warnings and the patch banner.
          await page.evaluate(() => window.dispatchEvent(new Event('corvanta:config-jogo-atualizada')));
          await bar.getByTestId('patch-banner').waitFor();
          await bar.getByTestId('integrity-warnings').waitFor();
          await check('pronto-avisos-banner');

          await page.getByTestId('main-button').click();
          await bar.getByTestId('patch-panel').waitFor();
          for (const p of [payload({ estado: 'retentando' }), payload({ estado: 'retomando' }), payload({}), { arquivo_atual: 123456, fase: 'extraindo', porcentagem: 99, total_arquivos: 123457 }]) {
            await emit(page, 'progresso-patch-jogo', p);
            await check(`patch-${p.estado ?? p.fase}`);
          }
          world.gates.patch.resolve();
          await barState(page, 'jogando');
          await check('jogando');

          // The settings messages, with the bar still on screen.
          await page.locator('[data-nav="config"]').click();
          const maintenance = page.getByTestId('section-maintenance');
          const action = (i) => maintenance.locator('.grid > button').nth(i);
          await action(0).click();
          await page.locator('[data-testid="settings-message"][data-tipo="erro"]').waitFor();
          await check('settings-integridade');
          await action(2).click();
          await page.getByTestId('settings-message').getByText('Permissão negada', { exact: false }).waitFor();
          await check('settings-cache');
          portal.gamePatch = { ...portal.gamePatch, versao: '5.4.8.18414-hotfix-complementar-3' };
          await action(1).click();
          await page.locator('[data-testid="settings-message"][data-tipo="info"]').waitFor();
          await page.getByTestId('settings-patch-card').waitFor();
          await check('settings-patch-card');
          world.gates.patch = deferred();
          await page.getByTestId('settings-patch-card').locator('button').click();
          await page.getByTestId('settings-patch-progress').waitFor();
          await emit(page, 'progresso-patch-jogo', payload({ estado: 'retentando' }));
          await check('settings-patch-progress');
          world.gates.patch.resolve();
         } finally {
          openGates(world);
         }
        });
      } finally {
        portal.gamePatch = null;
      }
    });
  }
});

describe('patch progress in agreement', () => {
  // The fill's share of its track in a progress panel, one frame after a payload.
  const share = (page, panel) =>
    page.evaluate(
      (p) =>
        new Promise((resolve) =>
          requestAnimationFrame(() => {
            const track = document.querySelector(`[data-testid="${p}"] .bg-muted`);
            const fill = track?.firstElementChild;
            resolve(fill ? Math.round((100 * fill.getBoundingClientRect().width) / track.getBoundingClientRect().width) : null);
          }),
        ),
      panel,
    );

  it('the bar stands where the figures say, to the end; while a patch runs the bar does not say ready to play', async () => {
    portal.gamePatch = { versao: '1.2', url: 'http://127.0.0.1:9/corvanta-patch-1.2.zip', notas: '' };
    const world = gameWorld({ installed: new Set([GAME]), gates: { patch: deferred() } });
    world.config = { ...world.config, pasta_jogo: GAME, exe_selecionado: 'Wow.exe', versao_patch: '1.1' };
    try {
      await withApp(world, { locale: 'pt' }, async (app) => {
       try {
        const { page } = app;
        await barState(page, 'pronto');
        await page.getByText('Pronto para jogar').waitFor();
        await page.getByTestId('main-button').click();
        await page.getByTestId('patch-panel').waitFor();
        const size = 66048; // 64.5 KB
        await emit(page, 'progresso-patch-jogo', { baixado: size, estado: 'concluido', porcentagem: 100, total: size, velocidade: 0 });
        assert.equal(await share(page, 'patch-panel'), 100);
        await page.getByText('Baixando patch · 64.5 KB / 64.5 KB · 100%').waitFor();
        assert.equal(await page.getByText('Pronto para jogar').count(), 0, 'ready to play while the patch runs');
        await emit(page, 'progresso-patch-jogo', { baixado: 0, estado: 'extraindo', fase: 'extraindo', porcentagem: 0, total: 0, velocidade: 0 });
        assert.equal(await share(page, 'patch-panel'), 0);
        for (const [n, pct] of [[1, 33], [2, 66], [3, 100]]) {
          await emit(page, 'progresso-patch-jogo', { arquivo_atual: n, fase: 'extraindo', porcentagem: pct, total_arquivos: 3 });
          assert.equal(await share(page, 'patch-panel'), pct);
          await page.getByText(`Extraindo arquivos · ${n}/3`).waitFor();
        }
        world.gates.patch.resolve();
        await barState(page, 'jogando');

        // The settings screen's panel, the same way.
        world.gates.patch = deferred();
        portal.gamePatch = { versao: '1.3', url: 'http://127.0.0.1:9/corvanta-patch-1.3.zip', notas: '' };
        await page.locator('[data-nav="config"]').click();
        await page.getByRole('button', { name: 'Verificar atualizações do jogo' }).click();
        await page.getByRole('button', { name: 'Baixar e aplicar patch' }).click();
        await page.getByTestId('settings-patch-progress').waitFor();
        await emit(page, 'progresso-patch-jogo', { baixado: size, estado: 'concluido', porcentagem: 100, total: size, velocidade: 0 });
        assert.equal(await share(page, 'settings-patch-progress'), 100);
        await emit(page, 'progresso-patch-jogo', { arquivo_atual: 2, fase: 'extraindo', porcentagem: 66, total_arquivos: 3 });
        assert.equal(await share(page, 'settings-patch-progress'), 66);
        world.gates.patch.resolve();
        await page.getByText('Patch aplicado com sucesso!').waitFor();
       } finally {
        openGates(world);
       }
      });
    } finally {
      portal.gamePatch = null;
    }
  });
});
