import { fireEvent, render, screen } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { getLocale, setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import { GameBar } from './GameBar';
import { gameConfigDefaults, gameConfigEventName, type GameConfig } from './game';
import type { InfoPatch } from './patch';
import { SettingsPage } from './SettingsPage';

let fake: FakeBridge;
let saved: GameConfig;
let installed: Set<string>;
const GAME = '/home/eu/Jogos/WoW';

const commands = (name: string) => fake.calls.filter((c) => c.command === name);
const settle = () => flush(40);
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const message = () => screen.getByTestId('settings-message');
const info = (over: Partial<InfoPatch>): InfoPatch => ({
  versao_remota: '1.1',
  versao_local: '1.0',
  patch_disponivel: true,
  pode_reaplicar: false,
  url_download: 'http://127.0.0.1:9/p.zip',
  notas: '',
  ...over,
});

beforeEach(() => {
  fake = installBridge();
  setLocale('en');
  saved = { ...gameConfigDefaults, pasta_jogo: GAME, exe_selecionado: 'Wow.exe', versao_patch: '1.0' };
  installed = new Set([GAME]);
  fake.on('carregar_config_jogo', () => ({ ...saved }));
  fake.on('salvar_config_jogo', (a) => {
    saved = { ...(a.config as GameConfig) };
    return null;
  });
  fake.on('verificar_jogo_instalado', (a) => installed.has(a.pastaJogo as string));
  fake.on('listar_exes', (a) => (installed.has(a.pastaJogo as string) ? ['Wow-64.exe', 'Wow.exe', 'WowClassic32.exe'] : []));
  fake.on('verificar_integridade', () => ({ ok: true, problemas: [] }));
  fake.on('limpar_cache', () => ({ mensagem: '0 pasta(s) de cache removida(s)', ok: true, removidos: [] }));
  fake.on('redefinir_config', () => ({ ...gameConfigDefaults }));
  fake.on('definir_idioma_jogo', () => null);
  fake.on('selecionar_pasta_jogo', () => null);
  fake.on('verificar_patch_jogo', () => info({}));
  fake.on('baixar_e_aplicar_patch', () => null);
  fake.on('controlar_download', () => null);
});

async function mount() {
  render(() => <SettingsPage />);
  await settle();
}

describe('SettingsPage', () => {
  it('loads: spinner first, then the sections, the executables and the version line', async () => {
    const load = deferred();
    fake.on('carregar_config_jogo', () => load.promise);
    render(() => <SettingsPage />);
    expect(screen.getByTestId('settings-loading')).toHaveTextContent('Loading settings...');
    load.resolve({ ...saved });
    await settle();
    expect(screen.getByRole('heading', { name: 'Settings' })).toBeInTheDocument();
    expect(screen.getByTestId('folder-input')).toHaveValue(GAME);
    expect(screen.getByTestId('folder-status')).toHaveTextContent('Game detected');
    const choices = screen.getAllByTestId('exe-choice');
    expect(choices.map((c) => c.textContent)).toEqual(['Wow-64.exe64 bits', 'Wow.exeExecutable', 'WowClassic32.exe32 bits']);
    expect(choices[1]).toHaveAttribute('aria-checked', 'true');
    expect(screen.getByTestId('version-line')).toHaveTextContent('Launcher version 0.3.18 · Cliente 5.4.8 (build 18414)');
  });

  it('shows "?" when the version query fails, and the folder hints without a game', async () => {
    fake.bridge.app.getVersion = () => Promise.reject('x');
    installed.clear();
    await mount();
    expect(screen.getByTestId('version-line')).toHaveTextContent('Launcher version ? · Cliente');
    expect(screen.getByTestId('folder-status')).toHaveTextContent('Ready to install — use Install in the bottom bar');
    expect(screen.getByText('Folder without the game. Click Install in the bottom bar to download the client here.')).toBeInTheDocument();
  });

  it.each([
    ['  MEU.Realm.COM  ', 'set realmlist meu.realm.com', 'meu.realm.com'],
    ['set realmlist Outro.Host', 'set realmlist outro.host', 'outro.host'],
    ['SET  REALMLIST Host', 'set realmlist set  realmlist host', 'set  realmlist host'],
    ['', 'set realmlist ', ''],
  ])('the realm-list field saves %j as %j and shows %j', async (typed, line, shown) => {
    await mount();
    const field = screen.getByTestId('realmlist-input') as HTMLInputElement;
    expect(field.value).toBe('logon.corvanta.gg');
    fireEvent.input(field, { target: { value: typed } });
    await settle();
    expect(saved.realmlist).toBe(line);
    expect(field.value).toBe(shown);
  });

  it('saves each change onto the record on disk, so a patch version written meanwhile survives', async () => {
    await mount();
    saved = { ...saved, versao_patch: '2.0' }; // a patch run saved while the screen was open
    fireEvent.input(screen.getByTestId('folder-input'), { target: { value: '/outra/pasta' } });
    await settle();
    expect(commands('salvar_config_jogo')).toHaveLength(0); // typing alone saves nothing
    fireEvent.input(screen.getByTestId('realmlist-input'), { target: { value: 'novo.host' } });
    await settle();
    expect(saved).toEqual({ pasta_jogo: '/outra/pasta', exe_selecionado: 'Wow.exe', realmlist: 'set realmlist novo.host', idioma: 'pt', versao_patch: '2.0' });
    fireEvent.click(screen.getAllByTestId('exe-choice')[0]);
    await settle();
    expect(saved.exe_selecionado).toBe('Wow-64.exe');
    expect(saved.versao_patch).toBe('2.0');
  });

  it('does not save when the current record cannot be read, and says why', async () => {
    await mount();
    fake.on('carregar_config_jogo', () => {
      throw 'Erro ao parsear config: trailing characters at line 1 column 3';
    });
    fireEvent.click(screen.getAllByTestId('exe-choice')[0]);
    await settle();
    expect(commands('salvar_config_jogo')).toHaveLength(0);
    expect(message()).toHaveAttribute('data-tipo', 'erro');
    expect(message()).toHaveTextContent('Erro ao parsear config: trailing characters');
    expect(screen.queryByTestId('saving')).toBeNull();
  });

  it('picking "de" switches the interface, writes the client locale and saves idioma', async () => {
    await mount();
    fireEvent.change(screen.getByTestId('language-select'), { target: { value: 'de' } });
    await settle();
    expect(getLocale()).toBe('de');
    expect(commands('definir_idioma_jogo')[0].args).toEqual({ pastaJogo: GAME, idioma: 'de' });
    expect(saved.idioma).toBe('de');
    expect(screen.getByRole('heading', { name: 'Einstellungen' })).toBeInTheDocument();
  });

  it('a closed folder dialog changes nothing; a chosen folder is saved and announced', async () => {
    const announced = vi.fn();
    window.addEventListener(gameConfigEventName, announced);
    try {
      await mount();
      click('Select folder');
      await settle();
      expect(commands('salvar_config_jogo')).toHaveLength(0);
      expect(screen.queryByTestId('settings-message')).toBeNull();
      expect(announced).not.toHaveBeenCalled();

      fake.on('selecionar_pasta_jogo', () => '/nova');
      installed.add('/nova');
      click('Select folder');
      await settle();
      expect(saved).toMatchObject({ pasta_jogo: '/nova', exe_selecionado: 'Wow-64.exe', versao_patch: '1.0' });
      expect(announced).toHaveBeenCalledTimes(1);

      fake.on('selecionar_pasta_jogo', () => '/vazia');
      click('Select folder');
      await settle();
      expect(saved).toMatchObject({ pasta_jogo: '/vazia', exe_selecionado: null });
      expect(screen.queryAllByTestId('exe-choice')).toHaveLength(0);
      expect(announced).toHaveBeenCalledTimes(2);
    } finally {
      window.removeEventListener(gameConfigEventName, announced);
    }
  });

  it.each<[string, () => void, string, string, string]>([
    ['integrity without an executable', () => (saved.exe_selecionado = null), 'Verify file integrity', 'erro', 'Select the game folder first.'],
    ['integrity ok', () => {}, 'Verify file integrity', 'ok', 'All files are correct!'],
    ['integrity problems', () => fake.on('verificar_integridade', () => ({ ok: false, problemas: ['A', 'B'] })), 'Verify file integrity', 'erro', 'Issues found: A, B'],
    ['integrity command failure', () => fake.on('verificar_integridade', () => { throw 'x'; }), 'Verify file integrity', 'erro', 'Issues found: Erro ao verificar integridade'],
    ['cache without a folder', () => (saved.pasta_jogo = null), 'Clear cache (WDB / Cache)', 'erro', 'Select the game folder first.'],
    ['cache that removed nothing', () => {}, 'Clear cache (WDB / Cache)', 'ok', 'Cache cleared successfully!'],
    ['cache failure', () => fake.on('limpar_cache', () => ({ mensagem: 'Pasta do jogo não encontrada', ok: false, removidos: [] })), 'Clear cache (WDB / Cache)', 'erro', 'Pasta do jogo não encontrada'],
    ['patch check without a folder', () => (saved.pasta_jogo = null), 'Check for game updates', 'erro', 'Select the game folder first.'],
    ['patch available', () => {}, 'Check for game updates', 'info', 'Game patch available: 1.1 (local: 1.0)'],
    ['up to date', () => fake.on('verificar_patch_jogo', () => info({ patch_disponivel: false, pode_reaplicar: true, versao_local: '' })),
      'Check for game updates', 'ok', 'Game is up to date! (local: none · remote: 1.1)'],
    ['nothing published', () => fake.on('verificar_patch_jogo', () => info({ patch_disponivel: false, versao_remota: '', url_download: '' })),
      'Check for game updates', 'ok', 'No patch published at the moment.'],
    ['patch check failure', () => fake.on('verificar_patch_jogo', () => { throw 'Servidor de patches retornou status 500 Internal Server Error'; }),
      'Check for game updates', 'erro', 'Erro desconhecido'],
  ])('maintenance: %s', async (_n, arrange, button, tipo, text) => {
    arrange();
    await mount();
    click(button);
    await settle();
    expect(message()).toHaveAttribute('data-tipo', tipo);
    expect(message().textContent).toBe(text);
  });

  it('checks integrity against the realm host the native side is configured with', async () => {
    fake.on('obter_host_realm', () => 'realm.teste.local');
    await mount();
    click('Verify file integrity');
    await settle();
    expect(commands('verificar_integridade').map((c) => c.args.realmlistEsperado)).toEqual(['set realmlist realm.teste.local']);
  });

  it('a reset empties the list, shows no folder, and makes the game bar reload into nao_instalado', async () => {
    fake.on('verificar_patch_jogo', () => info({ patch_disponivel: false }));
    render(() => (
      <>
        <SettingsPage />
        <GameBar />
      </>
    ));
    await settle();
    expect(screen.getByTestId('game-bar')).toHaveAttribute('data-estado', 'pronto');
    fake.on('redefinir_config', () => {
      saved = { ...gameConfigDefaults };
      return { ...saved };
    });
    click('Reset launcher settings');
    await settle();
    expect(screen.queryAllByTestId('exe-choice')).toHaveLength(0);
    expect(screen.getByTestId('folder-status')).toHaveTextContent('No folder selected');
    expect(message().textContent).toBe('Settings reset!');
    expect(screen.getByTestId('game-bar')).toHaveAttribute('data-estado', 'nao_instalado');
  });
});

describe('SettingsPage follows what the game bar changes', () => {
  it('an install that fails shows the folder it named; one that finishes shows the game and its executables', async () => {
    saved = { ...gameConfigDefaults };
    const NEW = '/somente-leitura/WoW';
    fake.on('selecionar_pasta_jogo', () => NEW);
    fake.on('baixar_cliente', () => {
      throw 'Erro ao criar arquivo: Permission denied';
    });
    fake.on('extrair_cliente', () => {
      installed.add(NEW);
      return null;
    });
    fake.on('atualizar_presenca', () => null);
    render(() => (
      <>
        <SettingsPage />
        <GameBar />
      </>
    ));
    await settle();
    expect(screen.getByTestId('folder-status')).toHaveTextContent('No folder selected');
    const bar = screen.getByTestId('game-bar');

    fireEvent.click(screen.getByTestId('main-button'));
    click('No, download now');
    await settle();
    expect(bar).toHaveAttribute('data-estado', 'erro');
    expect(saved.pasta_jogo).toBe(NEW);
    expect(screen.getByTestId('folder-input')).toHaveValue(NEW);
    expect(screen.getByTestId('folder-status')).toHaveTextContent('Ready to install — use Install in the bottom bar');

    fake.on('baixar_cliente', () => null);
    click('Continue download');
    await settle();
    expect(bar).toHaveAttribute('data-estado', 'pronto');
    expect(screen.getByTestId('folder-status')).toHaveTextContent('Game detected');
    const choices = screen.getAllByTestId('exe-choice');
    expect(choices).toHaveLength(3);
    expect(choices[0]).toHaveAttribute('aria-checked', 'true'); // the bar picked the first "wow"
  });

  it('a folder the player is typing stays in the field when the record is loaded again', async () => {
    await mount();
    fireEvent.input(screen.getByTestId('folder-input'), { target: { value: '/digitando' } });
    window.dispatchEvent(new Event(gameConfigEventName));
    await settle();
    expect(screen.getByTestId('folder-input')).toHaveValue('/digitando');
  });
});

describe('SettingsPage patch card', () => {
  it('applies the patch with progress, then reloads the config', async () => {
    const run = deferred();
    fake.on('baixar_e_aplicar_patch', () => run.promise);
    fake.on('verificar_patch_jogo', () => info({ notas: 'Linha 1\n<b>Linha 2</b>' }));
    await mount();
    click('Check for game updates');
    await settle();
    const card = screen.getByTestId('settings-patch-card');
    expect(card).toHaveTextContent('Game patch available: 1.1');
    expect(screen.getByTestId('patch-notes').textContent).toBe('Linha 1\n<b>Linha 2</b>');
    expect(card.querySelector('b')).toBeNull();
    click('Download and apply patch');
    await settle();
    expect(screen.queryByTestId('settings-patch-card')).toBeNull();
    expect(screen.getByTestId('settings-patch-label')).toHaveTextContent('Downloading patch...');
    const MB = 1024 * 1024;
    fake.emit('progresso-patch-jogo', { baixado: MB, estado: 'baixando', porcentagem: 25, total: 4 * MB, velocidade: 2048 });
    await settle();
    expect(screen.getByTestId('settings-patch-label')).toHaveTextContent('Downloading patch... 1.0 MB / 4.0 MB · 2.0 KB/s');
    fake.emit('progresso-patch-jogo', { baixado: 0, estado: 'retentando', porcentagem: 0, total: 0, velocidade: 0 });
    await settle();
    expect(screen.getByTestId('settings-patch-label')).toHaveTextContent('Connection interrupted · retrying... · 1.0 MB / 4.0 MB');
    expect(screen.getByTestId('settings-patch-row')).toHaveTextContent('25%25%');
    click('Cancel');
    await settle();
    expect(commands('controlar_download').at(-1)!.args).toEqual({ jobId: 'patch', acao: 'cancelar' });
    fake.emit('progresso-patch-jogo', { arquivo_atual: 1, fase: 'extraindo', porcentagem: 33, total_arquivos: 3 });
    await settle();
    expect(screen.getByTestId('settings-patch-label')).toHaveTextContent('Extracting files...');
    expect(screen.getByTestId('settings-patch-row')).toHaveTextContent('1 / 333%');
    expect(screen.queryByRole('button', { name: 'Pause' })).toBeNull();
    saved.versao_patch = '1.1';
    const loads = commands('carregar_config_jogo').length;
    run.resolve(null);
    await settle();
    expect(commands('carregar_config_jogo')).toHaveLength(loads + 1);
    expect(message().textContent).toBe('Patch applied successfully!');
    expect(fake.listeners('progresso-patch-jogo')).toBe(0);
    expect(screen.queryByTestId('settings-patch-progress')).toBeNull();
  });

  it.each([
    ['Download do patch cancelado pelo usuário.', 'info', 'Download cancelled. Partial progress was kept.'],
    ['Download falhou após 8 tentativas: x', 'erro', 'Download falhou após 8 tentativas: x — Click download again to continue where it left off.'],
  ])('a failed apply (%s) reports %s', async (failure, tipo, text) => {
    fake.on('baixar_e_aplicar_patch', () => {
      throw failure;
    });
    fake.on('verificar_patch_jogo', () => info({ patch_disponivel: false, pode_reaplicar: true }));
    await mount();
    click('Check for game updates');
    await settle();
    expect(screen.getByTestId('settings-patch-card')).toHaveTextContent('Reapply patch 1.1');
    expect(screen.getByText(/Already on this version/)).toBeInTheDocument();
    click('Reapply patch');
    await settle();
    expect(message()).toHaveAttribute('data-tipo', tipo);
    expect(message().textContent).toBe(text);
    expect(fake.listeners('progresso-patch-jogo')).toBe(0);
    expect(screen.getByTestId('settings-patch-card')).toBeInTheDocument();
  });
});
