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
