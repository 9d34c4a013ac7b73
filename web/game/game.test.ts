import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import {
  checkIntegrity,
  clearCache,
  gameConfigDefaults,
  gameConfigEventName,
  isGameInstalled,
  isProcessRunning,
  joinWindowsPath,
  launchGame,
  listExes,
  loadGameConfig,
  loadRealmHost,
  listenGameConfig,
  notifyGameConfigChanged,
  pickExecutable,
  pickGameFolder,
  readGameConfig,
  resetGameConfig,
  saveGameConfig,
  setGameLanguage,
} from './game';
import { downloadClient, extractClient } from './client';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

const cfg = { pasta_jogo: '/jogos/wow', exe_selecionado: 'Wow.exe', realmlist: 'set realmlist x', idioma: 'en', versao_patch: '1.1' };

describe('game wrappers', () => {
  // [call, command, args sent, answer, what the wrapper answers, fallback on rejection]
  const rows: Array<[string, () => Promise<unknown>, string, Record<string, unknown>, unknown, unknown, unknown]> = [
    ['loadGameConfig', () => loadGameConfig(), 'carregar_config_jogo', {}, { pasta_jogo: '/j', versao_patch: 'v2' },
      { ...gameConfigDefaults, pasta_jogo: '/j', versao_patch: 'v2' }, { ...gameConfigDefaults }],
    ['listExes', () => listExes('/j'), 'listar_exes', { pastaJogo: '/j' }, ['Wow.exe'], ['Wow.exe'], []],
    ['isGameInstalled', () => isGameInstalled('/j'), 'verificar_jogo_instalado', { pastaJogo: '/j' }, true, true, false],
    ['checkIntegrity', () => checkIntegrity('/j', 'Wow.exe', 'set realmlist h'), 'verificar_integridade',
      { pastaJogo: '/j', exeSelecionado: 'Wow.exe', realmlistEsperado: 'set realmlist h' }, { ok: true, problemas: [] },
      { ok: true, problemas: [] }, { ok: false, problemas: ['Erro ao verificar integridade'] }],
    ['isProcessRunning', () => isProcessRunning(77), 'verificar_processo_ativo', { pid: 77 }, true, true, false],
    ['clearCache', () => clearCache('/j'), 'limpar_cache', { pastaJogo: '/j' }, { mensagem: '0 pasta(s) de cache removida(s)', ok: true, removidos: [] },
      { mensagem: '0 pasta(s) de cache removida(s)', ok: true, removidos: [] }, { ok: false, mensagem: 'Erro ao limpar cache', removidos: [] }],
    ['resetGameConfig', () => resetGameConfig(), 'redefinir_config', {}, { ...gameConfigDefaults }, { ...gameConfigDefaults }, { ...gameConfigDefaults }],
    ['loadRealmHost', () => loadRealmHost(), 'obter_host_realm', {}, '127.0.0.1', '127.0.0.1', 'logon.corvanta.gg'],
    ['setGameLanguage', () => setGameLanguage('/j', 'de'), 'definir_idioma_jogo', { pastaJogo: '/j', idioma: 'de' }, null, undefined, undefined],
  ];

  it.each(rows)('%s calls its command and answers', async (_n, call, command, args, answer, expected) => {
    fake.on(command, () => answer);
    await expect(call()).resolves.toEqual(expected);
    expect(fake.calls).toEqual([{ command, args }]);
  });

  it.each(rows)('%s falls back when the command fails', async (_n, call, command, _a, _answer, _expected, fallback) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    fake.on(command, () => {
      throw 'falhou';
    });
    await expect(call()).resolves.toEqual(fallback);
    if (command === 'definir_idioma_jogo') expect(log).toHaveBeenCalledWith('[CONFIG] Erro ao definir idioma do jogo:', 'falhou');
  });

  it('hands out a fresh defaults record each time, never the shared one', async () => {
    const a = await loadGameConfig();
    a.pasta_jogo = '/mudou';
    const b = await loadGameConfig();
    expect(b.pasta_jogo).toBeNull();
    expect(Object.isFrozen(gameConfigDefaults)).toBe(true);
  });

  it.each([
    ['saveGameConfig', () => saveGameConfig(cfg), 'salvar_config_jogo', { config: cfg }],
    ['pickGameFolder', () => pickGameFolder(), 'selecionar_pasta_jogo', {}],
    ['launchGame', () => launchGame('/j', 'Wow.exe', 'set realmlist h', 'en'), 'iniciar_jogo',
      { pastaJogo: '/j', exe: 'Wow.exe', realmlist: 'set realmlist h', idioma: 'en' }],
    ['readGameConfig', () => readGameConfig(), 'carregar_config_jogo', {}],
    ['downloadClient', () => downloadClient('/j/cliente.zip'), 'baixar_cliente', { caminhoDestino: '/j/cliente.zip' }],
    ['extractClient', () => extractClient('/j/cliente.zip', '/j'), 'extrair_cliente', { caminhoZip: '/j/cliente.zip', pastaDestino: '/j' }],
  ] as const)('%s passes the rejection on unchanged', async (_n, call, command, args) => {
    fake.on(command, () => {
      throw 'Erro ao salvar config: disco cheio';
    });
    await expect(call()).rejects.toBe('Erro ao salvar config: disco cheio');
    expect(fake.calls).toEqual([{ command, args }]);
  });

  it('pickGameFolder answers the path, and null for a closed dialog; launchGame answers the pid', async () => {
    fake.on('selecionar_pasta_jogo', () => '/home/eu/Jogos');
    await expect(pickGameFolder()).resolves.toBe('/home/eu/Jogos');
    fake.on('selecionar_pasta_jogo', () => null);
    await expect(pickGameFolder()).resolves.toBeNull();
    fake.on('iniciar_jogo', () => 4242);
    await expect(launchGame('/j', 'Wow.exe', 'r', 'pt')).resolves.toBe(4242);
  });
});

describe('helpers', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('listenGameConfig hears every announcement but its own, until off', () => {
    const bar = vi.fn();
    const settings = vi.fn();
    const a = listenGameConfig(bar);
    const b = listenGameConfig(settings);
    a.announce();
    expect([bar.mock.calls.length, settings.mock.calls.length]).toEqual([0, 1]);
    b.announce();
    notifyGameConfigChanged();
    expect([bar.mock.calls.length, settings.mock.calls.length]).toEqual([2, 2]);
    a.off();
    b.announce();
    expect(bar).toHaveBeenCalledTimes(2);
    b.off();
  });

  it('notifyGameConfigChanged dispatches the window event', () => {
    const seen = vi.fn();
    window.addEventListener(gameConfigEventName, seen);
    notifyGameConfigChanged();
    window.removeEventListener(gameConfigEventName, seen);
    expect(gameConfigEventName).toBe('corvanta:config-jogo-atualizada');
    expect(seen).toHaveBeenCalledTimes(1);
  });

  it.each([
    [['/home/eu/Jogos', 'cliente.zip'], '/home/eu/Jogos/cliente.zip'],
    [['/home/eu/Jogos///', 'cliente.zip'], '/home/eu/Jogos/cliente.zip'],
    [['/home/eu/Jogos\\/', '', 'sub/', 'cliente.zip'], '/home/eu/Jogos/sub/cliente.zip'],
    [['/', 'cliente.zip'], '/cliente.zip'],
    [['', 'cliente.zip'], 'cliente.zip'],
  ])('joinWindowsPath(%j) on this system gives %s', (parts, joined) => {
    expect(joinWindowsPath(...parts)).toBe(joined);
  });

  it('joinWindowsPath uses the backslash on Windows', () => {
    vi.stubGlobal('navigator', { platform: 'Win32', userAgent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)' });
    expect(joinWindowsPath('C:\\Jogos\\WoW\\', 'cliente.zip')).toBe('C:\\Jogos\\WoW\\cliente.zip');
    expect(joinWindowsPath('C:\\', 'cliente.zip')).toBe('C:\\cliente.zip');
  });

  it.each([
    [['Launcher.exe', 'WoW-64.exe', 'wow.exe'], 'WoW-64.exe'],
    [['Launcher.exe', 'Other.exe'], 'Launcher.exe'],
    [[], null],
  ])('pickExecutable(%j) is %s', (list, chosen) => {
    expect(pickExecutable(list)).toBe(chosen);
  });
});
