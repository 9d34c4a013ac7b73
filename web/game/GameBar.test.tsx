import { fireEvent, render, screen } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import { GameBar } from './GameBar';
import { defaultRealmlist, gameConfigDefaults, gameConfigEventName, type GameConfig } from './game';
import type { InfoPatch } from './patch';

// A small game back end behind the bridge stand-in: a saved record, the
// folders that hold the game, a picker answer and switches for failures.
interface World {
  config: GameConfig;
  installed: Set<string>;
  exes: Record<string, string[]>;
  integrity: { ok: boolean; problemas: string[] };
  pick: string | null;
  patch: InfoPatch | null | 'falha';
  running: boolean;
  saveFails?: string;
  download?: Promise<unknown>;
  patchRun?: Promise<unknown>;
}

let fake: FakeBridge;
let world: World;
/** A rejection made only when awaited, so that no rejection sits unhandled in a table. */
const rejects = (text: string) => ({ then: (_ok: unknown, fail: (e: unknown) => void) => fail(text) }) as unknown as Promise<unknown>;
const GAME = '/home/eu/Jogos/WoW';
const NEW = '/home/eu/Novo';

function setWorld(over: Partial<World> = {}) {
  world = {
    config: { ...gameConfigDefaults },
    installed: new Set(),
    exes: {},
    integrity: { ok: true, problemas: [] },
    pick: null,
    patch: null,
    running: true,
    ...over,
  };
}
const installedGame = (over: Partial<GameConfig> = {}): Partial<World> => ({
  config: { ...gameConfigDefaults, pasta_jogo: GAME, exe_selecionado: 'Wow.exe', ...over },
  installed: new Set([GAME]),
  exes: { [GAME]: ['Launcher.exe', 'Wow.exe'] },
});

beforeEach(() => {
  fake = installBridge();
  setLocale('en');
  setWorld();
  fake.on('carregar_config_jogo', () => ({ ...world.config }));
  fake.on('salvar_config_jogo', (a) => {
    if (world.saveFails) throw world.saveFails;
    world.config = { ...(a.config as GameConfig) };
    return null;
  });
  fake.on('verificar_jogo_instalado', (a) => world.installed.has(a.pastaJogo as string));
  fake.on('listar_exes', (a) => world.exes[a.pastaJogo as string] ?? []);
  fake.on('verificar_integridade', () => world.integrity);
  fake.on('selecionar_pasta_jogo', () => world.pick);
  fake.on('baixar_cliente', () => world.download ?? null);
  fake.on('extrair_cliente', (a) => {
    world.installed.add(a.pastaDestino as string);
    world.exes[a.pastaDestino as string] = ['Wow-64.exe'];
    return null;
  });
  fake.on('verificar_patch_jogo', () => {
    if (world.patch === 'falha') throw 'Erro ao verificar patch do jogo: recusado';
    return world.patch ?? { versao_remota: '', versao_local: '', patch_disponivel: false, pode_reaplicar: false, url_download: '', notas: '' };
  });
  fake.on('baixar_e_aplicar_patch', async (a) => {
    await (world.patchRun ?? null);
    world.config.versao_patch = a.versaoPatch as string;
    return null;
  });
  fake.on('iniciar_jogo', () => 4242);
  fake.on('verificar_processo_ativo', () => world.running);
  fake.on('controlar_download', () => null);
});

afterEach(() => {
  vi.useRealTimers();
});

const bar = () => screen.getByTestId('game-bar');
const estado = () => bar().dataset.estado;
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const commands = (name: string) => fake.calls.filter((c) => c.command === name);
const presence = () => commands('atualizar_presenca').map((c) => [c.args.estado, c.args.progresso]);

async function settle() {
  await flush(40);
}

async function mount(): Promise<void> {
  render(() => <GameBar />);
  await settle();
}

const patch = (over: Partial<InfoPatch>): InfoPatch => ({
  versao_remota: '1.1',
  versao_local: '1.0',
  patch_disponivel: true,
  pode_reaplicar: false,
  url_download: 'http://127.0.0.1:9/p.zip',
  notas: '',
  ...over,
});

describe('GameBar transitions', () => {
  // One row per From / Event / To of the bar's table: the world to start
  // from, the presses that reach From and fire the event, the end state.
  type Row = [string, Partial<World>, Array<string | (() => void)>, string];
  const rows: Row[] = [
    ['(mount), no folder -> nao_instalado', {}, [], 'nao_instalado'],
    ['(mount), folder without the game -> nao_instalado', { config: { ...gameConfigDefaults, pasta_jogo: NEW } }, [], 'nao_instalado'],
    ['(mount), installed -> pronto', installedGame(), [], 'pronto'],
    ['nao_instalado + Install -> escolha', {}, ['Install'], 'escolha'],
    ['escolha + Cancel -> nao_instalado', {}, ['Install', 'Cancel'], 'nao_instalado'],
    ['escolha + Yes, select folder, closed dialog -> nao_instalado', {}, ['Install', 'Yes, select folder'], 'nao_instalado'],
    ['escolha + Yes, select folder, game there -> pronto', { installed: new Set([GAME]), exes: { [GAME]: ['Wow.exe'] }, pick: GAME },
      ['Install', 'Yes, select folder'], 'pronto'],
    ['escolha + Yes, select folder, no game there -> install road -> pronto', { pick: NEW }, ['Install', 'Yes, select folder'], 'pronto'],
    ['escolha + Yes, select folder, failure -> erro', { pick: GAME, installed: new Set([GAME]), saveFails: 'Erro ao salvar config: negado' },
      ['Install', 'Yes, select folder'], 'erro'],
    ['escolha + No, download now, closed dialog -> nao_instalado', {}, ['Install', 'No, download now'], 'nao_instalado'],
    ['escolha + No, download now -> pronto', { pick: NEW }, ['Install', 'No, download now'], 'pronto'],
    ['escolha + No, download now, cancelled -> nao_instalado', { pick: NEW, download: rejects('Download cancelado pelo usuário.') },
      ['Install', 'No, download now'], 'nao_instalado'],
    ['escolha + No, download now, failure -> erro', { pick: NEW, download: rejects('Download falhou após 8 tentativas: x') },
      ['Install', 'No, download now'], 'erro'],
    ['erro + Install -> escolha', { pick: NEW, download: rejects('falhou') }, ['Install', 'No, download now', 'Install'], 'escolha'],
    ['erro + Continue download -> pronto', { pick: NEW, download: rejects('falhou') },
      ['Install', 'No, download now', () => (world.download = undefined), 'Continue download'], 'pronto'],
    ['erro + Try again -> load -> nao_instalado', { pick: NEW, download: rejects('falhou') },
      ['Install', 'No, download now', 'Try again'], 'nao_instalado'],
    ['pronto + Play -> jogando', installedGame(), ['Play'], 'jogando'],
    ['pronto + Play, no folder any more -> nao_instalado', installedGame(), [() => (world.config = { ...gameConfigDefaults }), 'Play'], 'nao_instalado'],
    ['pronto + Play, no executable, game gone -> install road -> pronto', installedGame(),
      [() => { world.config.exe_selecionado = null; world.installed.clear(); }, 'Play'], 'pronto'],
    ['pronto + Play, launch fails -> erro', installedGame(), [() => fake.on('iniciar_jogo', () => { throw 'Erro ao iniciar o jogo: negado'; }), 'Play'], 'erro'],
  ];

  it.each(rows)('%s', async (_name, over, steps, to) => {
    setWorld(over);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await mount();
    for (const step of steps) {
      if (typeof step === 'function') step();
      else click(step);
      await settle();
    }
    expect(estado()).toBe(to);
  });

  it('jogando -> pronto when the poll finds the game ended, reporting "launcher"', async () => {
    vi.useFakeTimers();
    setWorld(installedGame());
    render(() => <GameBar />);
    await vi.advanceTimersByTimeAsync(0);
    click('Play');
    await vi.advanceTimersByTimeAsync(0);
    expect(estado()).toBe('jogando');
    expect(screen.getByRole('button', { name: 'Running' })).toBeDisabled();
    expect(screen.getByText('Game running...')).toBeInTheDocument();
    await vi.advanceTimersByTimeAsync(3000);
    expect(commands('verificar_processo_ativo').map((c) => c.args)).toEqual([{ pid: 4242 }]);
    expect(estado()).toBe('jogando');
    world.running = false;
    await vi.advanceTimersByTimeAsync(3000);
    expect(estado()).toBe('pronto');
    expect(presence()).toEqual([['jogando', null], ['launcher', null]]);
    await vi.advanceTimersByTimeAsync(9000);
    expect(commands('verificar_processo_ativo')).toHaveLength(2); // the timer stopped
  });

  it('the config-changed event reloads from pronto', async () => {
    setWorld(installedGame());
    await mount();
    world.config = { ...gameConfigDefaults };
    window.dispatchEvent(new Event(gameConfigEventName));
    await settle();
    expect(commands('carregar_config_jogo')).toHaveLength(2);
    expect(estado()).toBe('nao_instalado');
    expect(screen.getByText('Game not installed · click Install to begin')).toBeInTheDocument();
  });

  it.each<[string, Partial<World>, string[]]>([
    ['escolha', {}, ['Install']],
    ['instalando', { pick: NEW, download: new Promise(() => {}) }, ['Install', 'No, download now']],
    ['jogando', installedGame(), ['Play']],
  ])('the config-changed event does not reload in %s', async (state, over, steps) => {
    setWorld(over);
    await mount();
    for (const s of steps) {
      click(s);
      await settle();
    }
    expect(estado()).toBe(state);
    const loads = commands('carregar_config_jogo').length;
    window.dispatchEvent(new Event(gameConfigEventName));
    await settle();
    expect(commands('carregar_config_jogo')).toHaveLength(loads);
    expect(estado()).toBe(state);
  });
});

describe('GameBar install road', () => {
  it('downloads into a configured folder that lacks the game without asking, with the archive path of this system', async () => {
    setWorld({ config: { ...gameConfigDefaults, pasta_jogo: NEW, realmlist: 'set realmlist meu.realm', versao_patch: '9' } });
    await mount();
    expect(screen.getByText('Folder selected · click Install to download the client')).toBeInTheDocument();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    expect(commands('selecionar_pasta_jogo')).toHaveLength(0);
    expect(commands('baixar_cliente')[0].args).toEqual({ caminhoDestino: `${NEW}/cliente.zip` });
    expect(commands('extrair_cliente')[0].args).toEqual({ caminhoZip: `${NEW}/cliente.zip`, pastaDestino: NEW });
    // The saved record keeps the player's realm list and clears the patch version.
    expect(world.config).toEqual({ pasta_jogo: NEW, exe_selecionado: 'Wow-64.exe', realmlist: 'set realmlist meu.realm', idioma: 'pt', versao_patch: '' });
    expect(estado()).toBe('pronto');
    expect(presence()).toEqual([['baixando', 0], ['launcher', null]]);
  });

  it('asks for a folder when the configured one already holds the game', async () => {
    setWorld({ ...installedGame(), pick: NEW });
    // From "erro" (a failed launch) the install question is open again.
    fake.on('iniciar_jogo', () => {
      throw 'Erro ao iniciar o jogo: negado';
    });
    await mount();
    click('Play');
    await settle();
    expect(estado()).toBe('erro');
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    expect(commands('selecionar_pasta_jogo')).toHaveLength(1);
    expect(commands('baixar_cliente')[0].args).toEqual({ caminhoDestino: `${NEW}/cliente.zip` });
  });

  it('shows the progress events: download, pause in every language, retry, extraction', async () => {
    const download = deferred();
    setWorld({ pick: NEW, download: download.promise });
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    expect(screen.getByTestId('status-text')).toHaveTextContent('Downloading client...');
    const MB = 1024 * 1024;
    fake.emit('progresso-download', { baixado: 1.5 * MB, estado: 'baixando', porcentagem: 50.5, total: 3 * MB, velocidade: 1536 });
    await settle();
    expect(screen.getByTestId('status-text')).toHaveTextContent('Downloading client... · 1.5 MB de 3.0 MB · 1.5 KB/s');
    expect(screen.getByTestId('progress-percent')).toHaveTextContent('50%');
    expect(screen.getByRole('button', { name: 'Pause' })).toBeInTheDocument();

    fake.emit('progresso-download', { baixado: 1.5 * MB, estado: 'pausado', porcentagem: 50, total: 3 * MB, velocidade: 0 });
    await settle();
    expect(bar().dataset.fase).toBe('pausado');
    for (const [lang, text] of [
      ['pt', 'Download pausado · 1.5 MB de 3.0 MB'],
      ['de', 'Download pausiert · 1.5 MB de 3.0 MB'],
      ['ru', 'Загрузка на паузе · 1.5 MB de 3.0 MB'],
      ['es', 'Descarga en pausa · 1.5 MB de 3.0 MB'],
      ['en', 'Download paused · 1.5 MB de 3.0 MB'],
    ]) {
      setLocale(lang);
      fake.emit('progresso-download', { baixado: 1.5 * MB, estado: 'pausado', porcentagem: 50, total: 3 * MB, velocidade: 0 });
      await settle();
      expect(screen.getByTestId('status-text')).toHaveTextContent(text);
    }
    expect(screen.getByRole('button', { name: 'Resume' })).toBeInTheDocument();

    fake.emit('progresso-download', { baixado: 1.5 * MB, estado: 'retentando', porcentagem: 50, total: 3 * MB, velocidade: 0 });
    await settle();
    expect(bar().dataset.fase).toBe('retentando');
    expect(screen.getByTestId('status-text')).toHaveTextContent(/^Connection interrupted · retrying...$/);

    fake.emit('progresso-download', { baixado: 2 * MB, porcentagem: 66, total: 3 * MB, velocidade: 0 }); // no estado: "baixando"
    await settle();
    expect(bar().dataset.fase).toBe('baixando');

    fireEvent.click(screen.getByRole('button', { name: 'Pause' }));
    await settle();
    expect(commands('controlar_download').at(-1)!.args).toEqual({ jobId: 'cliente', acao: 'pausar' });
    expect(bar().dataset.fase).toBe('pausado');
    fireEvent.click(screen.getByRole('button', { name: 'Resume' }));
    await settle();
    expect(commands('controlar_download').at(-1)!.args).toEqual({ jobId: 'cliente', acao: 'retomar' });
    expect(bar().dataset.fase).toBe('baixando');

    download.resolve(null);
    await settle();
    fake.emit('progresso-extracao', { extraidos: 7, porcentagem: 35, total: 20 });
    await settle();
    expect(estado()).toBe('pronto'); // the stand-in extraction answered at once
  });

  it('shows the extraction progress while extracting', async () => {
    const extraction = deferred();
    setWorld({ pick: NEW });
    fake.on('extrair_cliente', () => extraction.promise);
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    expect(bar().dataset.fase).toBe('extraindo');
    expect(screen.getByTestId('status-text')).toHaveTextContent('Extracting client...');
    expect(screen.queryByRole('button', { name: 'Pause' })).toBeNull();
    fake.emit('progresso-extracao', { extraidos: 7, porcentagem: 35, total: 20 });
    await settle();
    expect(screen.getByTestId('status-text')).toHaveTextContent('Extracting client... · 7/20');
    expect(screen.getByTestId('progress-percent')).toHaveTextContent('35%');
  });

  it('cancel calls the client cancel; the cancelled download returns to nao_instalado quietly', async () => {
    const download = deferred();
    setWorld({ pick: NEW, download: download.promise });
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    await settle();
    expect(commands('controlar_download').at(-1)!.args).toEqual({ jobId: 'cliente', acao: 'cancelar' });
    download.reject('Download cancelado pelo usuário.');
    await settle();
    expect(estado()).toBe('nao_instalado');
    expect(screen.queryByTestId('error-text')).toBeNull();
  });

  it('a cancel on the "select folder" road ends in erro with the cancel text; Continue download resumes into the same folder', async () => {
    setWorld({ pick: NEW, download: rejects('Download cancelado pelo usuário.') });
    await mount();
    click('Install');
    await settle();
    click('Yes, select folder');
    await settle();
    expect(estado()).toBe('erro');
    expect(screen.getByTestId('error-text')).toHaveTextContent('Download cancelado pelo usuário.');
    world.download = undefined;
    click('Continue download');
    await settle();
    expect(commands('baixar_cliente').map((c) => c.args.caminhoDestino)).toEqual([`${NEW}/cliente.zip`, `${NEW}/cliente.zip`]);
    expect(estado()).toBe('pronto');
  });

  it('control failures are only logged', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    setWorld({ pick: NEW, download: new Promise(() => {}) });
    fake.on('controlar_download', () => {
      throw "Nenhum download ativo com id 'cliente'";
    });
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    for (const [button, text] of [['Pause', 'pausar'], ['Cancel', 'cancelar']]) {
      fireEvent.click(screen.getByRole('button', { name: button }));
      await settle();
      expect(log).toHaveBeenCalledWith(`[DOWNLOAD] Falha ao ${text}:`, "Nenhum download ativo com id 'cliente'");
    }
    expect(bar().dataset.fase).toBe('baixando');
    expect(estado()).toBe('instalando');
  });

  it('an install that finds no executable fails with the translated text', async () => {
    setWorld({ pick: NEW });
    fake.on('extrair_cliente', () => null);
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    expect(estado()).toBe('erro');
    expect(screen.getByTestId('error-text')).toHaveTextContent('No .exe found in the selected folder.');
  });

  it('reports "baixando" at most every 5 s from the progress events; the first event always reports', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(1_000_000);
    setWorld({ pick: NEW, download: new Promise(() => {}) });
    await mount();
    click('Install');
    await settle();
    click('No, download now');
    await settle();
    const ev = (porcentagem: number) => fake.emit('progresso-download', { baixado: 1, estado: 'baixando', porcentagem, total: 100, velocidade: 0 });
    ev(1.7);
    for (let i = 1; i <= 10; i++) {
      vi.setSystemTime(1_000_000 + i * 400);
      ev(2 + i);
    }
    vi.setSystemTime(1_000_000 + 5000);
    ev(20);
    vi.setSystemTime(1_000_000 + 5001);
    ev(21.9);
    await settle();
    expect(presence()).toEqual([['baixando', 0], ['baixando', 1], ['baixando', 21]]);
  });
});

describe('GameBar play road', () => {
  it('applies an available patch before the launch, showing the patch panel with merged progress', async () => {
    const run = deferred();
    setWorld({ ...installedGame(), patch: patch({}), patchRun: run.promise });
    await mount();
    click('Play');
    await settle();
    expect(screen.getByTestId('patch-label')).toHaveTextContent('Downloading patch');
    expect(screen.getByRole('button', { name: 'Play' })).toBeDisabled();
    const MB = 1024 * 1024;
    fake.emit('progresso-patch-jogo', { baixado: MB, estado: 'baixando', porcentagem: 40, total: 2.5 * MB, velocidade: 0 });
    fake.emit('progresso-patch-jogo', { baixado: 0, estado: 'retentando', porcentagem: 0, total: 0, velocidade: 0 });
    await settle();
    expect(screen.getByTestId('patch-label')).toHaveTextContent('Connection interrupted · retrying... · 1.0 MB / 2.5 MB · 40%');
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }));
    await settle();
    expect(commands('controlar_download').at(-1)!.args).toEqual({ jobId: 'patch', acao: 'pausar' });
    fake.emit('progresso-patch-jogo', { arquivo_atual: 1, fase: 'extraindo', porcentagem: 50, total_arquivos: 2 });
    await settle();
    expect(screen.getByTestId('patch-label')).toHaveTextContent('Extracting files · 1/2');
    expect(screen.queryByRole('button', { name: 'Pause' })).toBeNull();
    expect(commands('iniciar_jogo')).toHaveLength(0);
    run.resolve(null);
    await settle();
    const order = fake.calls.map((c) => c.command).filter((c) => c === 'baixar_e_aplicar_patch' || c === 'iniciar_jogo');
    expect(order).toEqual(['baixar_e_aplicar_patch', 'iniciar_jogo']);
    expect(commands('baixar_e_aplicar_patch')[0].args).toEqual({ urlDownload: 'http://127.0.0.1:9/p.zip', versaoPatch: '1.1', pastaJogo: GAME });
    expect(fake.listeners('progresso-patch-jogo')).toBe(0);
    expect(screen.queryByTestId('patch-panel')).toBeNull();
    expect(screen.queryByTestId('patch-banner')).toBeNull();
    expect(estado()).toBe('jogando');
    expect(commands('iniciar_jogo')[0].args).toEqual({ pastaJogo: GAME, exe: 'Wow.exe', realmlist: defaultRealmlist, idioma: 'pt' });
  });

  it.each<[string, Partial<World>, string, string | null]>([
    ['a failed patch check launches without a patch', { patch: 'falha' }, 'jogando', null],
    ['a re-applicable patch alone is not applied', { patch: patch({ patch_disponivel: false, pode_reaplicar: true }) }, 'jogando', null],
    ['a failed patch stops with the fixed prefix', { patch: patch({}), patchRun: rejects('Falha ao extrair o zip do patch') },
      'erro', 'Falha ao atualizar o jogo: Falha ao extrair o zip do patch'],
    ['a cancelled patch also stops', { patch: patch({}), patchRun: rejects('Download do patch cancelado pelo usuário.') },
      'erro', 'Falha ao atualizar o jogo: Download do patch cancelado pelo usuário.'],
    ['a missing executable stops with the fixed text', { integrity: { ok: false, problemas: ['Executável não encontrado: Wow.exe'] } },
      'erro', 'Executável do jogo não encontrado. Verifique a pasta de instalação nas configurações.'],
  ])('%s', async (_n, over, to, error) => {
    setWorld({ ...installedGame(), ...over });
    await mount();
    click('Play');
    await settle();
    expect(estado()).toBe(to);
    if (error) expect(screen.getByTestId('error-text').textContent).toBe(error);
    expect(commands('iniciar_jogo')).toHaveLength(to === 'jogando' ? 1 : 0);
    expect(commands('baixar_e_aplicar_patch')).toHaveLength(over.patchRun ? 1 : 0);
  });

  it('a realm-list problem only warns; the game starts', async () => {
    setWorld({ ...installedGame(), integrity: { ok: false, problemas: ['Realmlist incorreto — esperado: logon.corvanta.gg'] } });
    await mount();
    expect(screen.getByTestId('integrity-warnings')).toHaveTextContent('Integrity warnings:· Realmlist incorreto — esperado: logon.corvanta.gg');
    click('Play');
    await settle();
    expect(estado()).toBe('jogando');
    expect(screen.getByTestId('integrity-warnings')).toBeInTheDocument();
  });

  it('checks the realm list against the host the native side is configured with', async () => {
    fake.on('obter_host_realm', () => '127.0.0.1');
    setWorld(installedGame({ realmlist: 'set realmlist 127.0.0.1' }));
    await mount();
    click('Play');
    await settle();
    expect(estado()).toBe('jogando');
    // On load and on play: the expected line is that of the configured host, not a copy in the page.
    expect(commands('verificar_integridade').map((c) => c.args.realmlistEsperado)).toEqual([
      'set realmlist 127.0.0.1',
      'set realmlist 127.0.0.1',
    ]);
    expect(commands('iniciar_jogo')[0].args.realmlist).toBe('set realmlist 127.0.0.1');
  });

  it('a double click on Play starts the game once', async () => {
    const launched = deferred<number>();
    setWorld(installedGame());
    fake.on('iniciar_jogo', () => launched.promise);
    await mount();
    const button = screen.getByRole('button', { name: 'Play' });
    fireEvent.click(button);
    fireEvent.click(button);
    await settle();
    fireEvent.click(button);
    launched.resolve(4242);
    await settle();
    expect(commands('iniciar_jogo')).toHaveLength(1);
    expect(commands('carregar_config_jogo')).toHaveLength(2); // mount + one play
  });

  it('picks and saves an executable when none is configured', async () => {
    setWorld(installedGame({ exe_selecionado: null }));
    await mount();
    expect(world.config.exe_selecionado).toBe('Wow.exe'); // chosen on load
    world.config.exe_selecionado = null;
    click('Play');
    await settle();
    expect(commands('iniciar_jogo')[0].args.exe).toBe('Wow.exe');
  });
});

describe('GameBar failures and patch banner', () => {
  it('a failed save while loading ends in erro, not in carregando', async () => {
    setWorld({ ...installedGame({ exe_selecionado: null }), saveFails: 'Erro ao salvar config: Permission denied' });
    await mount();
    expect(estado()).toBe('erro');
    expect(screen.getByTestId('error-text')).toHaveTextContent('Erro ao salvar config: Permission denied');
  });

  it('a configuration that cannot be read ends in erro with its text, on load and on Play', async () => {
    setWorld(installedGame());
    await mount();
    fake.on('carregar_config_jogo', () => {
      throw 'Erro ao parsear config: expected value at line 1 column 1';
    });
    click('Play');
    await settle();
    expect(estado()).toBe('erro');
    expect(screen.getByTestId('error-text')).toHaveTextContent('Erro ao parsear config: expected value at line 1 column 1');
    click('Try again');
    await settle();
    expect(estado()).toBe('erro');
    expect(commands('iniciar_jogo')).toHaveLength(0);
  });

  it('a failed save when Play picks the executable ends in erro', async () => {
    setWorld(installedGame());
    await mount();
    world.config.exe_selecionado = null;
    world.saveFails = 'Erro ao salvar config: Read-only file system';
    click('Play');
    await settle();
    expect(estado()).toBe('erro');
    expect(commands('iniciar_jogo')).toHaveLength(0);
  });

  it('shows the banner after load and applies from it; a cancel is quiet, a failure is erro', async () => {
    setWorld({ ...installedGame(), patch: patch({ versao_remota: '2.0' }) });
    await mount();
    expect(screen.getByTestId('patch-banner')).toHaveTextContent('Patch 2.0 available');
    world.patchRun = rejects('Download do patch cancelado pelo usuário.');
    click('Apply');
    await settle();
    expect(estado()).toBe('pronto');
    expect(screen.queryByTestId('patch-panel')).toBeNull();
    expect(screen.getByTestId('patch-banner')).toBeInTheDocument();
    world.patchRun = rejects('Patch inválido (não é ZIP). Amostra: <html>');
    click('Apply');
    await settle();
    expect(estado()).toBe('erro');
    expect(screen.getByTestId('error-text').textContent).toBe('Patch inválido (não é ZIP). Amostra: <html>');
    world.patchRun = undefined;
    click('Apply');
    await settle();
    expect(screen.queryByTestId('patch-banner')).toBeNull();
    expect(world.config.versao_patch).toBe('2.0');
  });

  it('the banner offers a re-apply, and does nothing without an address', async () => {
    setWorld({ ...installedGame(), patch: patch({ patch_disponivel: false, pode_reaplicar: true, url_download: '' }) });
    await mount();
    expect(screen.getByTestId('patch-banner')).toHaveTextContent('Reapply patch 1.1 (files may be missing)');
    click('Reapply');
    await settle();
    expect(commands('baixar_e_aplicar_patch')).toHaveLength(0);
  });

  it('renders payload texts as text, never as markup', async () => {
    const hostile = '<img src=x onerror="window.__xss=1"><b>negrito</b>';
    setWorld({ ...installedGame(), patch: patch({ versao_remota: hostile }), integrity: { ok: false, problemas: [hostile] } });
    await mount();
    fake.on('iniciar_jogo', () => {
      throw hostile;
    });
    click('Play');
    await settle();
    expect(screen.getByTestId('error-text').textContent).toBe(hostile);
    expect(bar().querySelector('img, b')).toBeNull();
    expect((window as unknown as { __xss?: number }).__xss).toBeUndefined();
  });

  it('unmounting ends the subscriptions and the window listener', async () => {
    setWorld(installedGame());
    const { unmount } = render(() => <GameBar />);
    await settle();
    expect(fake.listeners('progresso-download')).toBe(1);
    expect(fake.listeners('progresso-extracao')).toBe(1);
    unmount();
    expect(fake.listeners('progresso-download')).toBe(0);
    expect(fake.listeners('progresso-extracao')).toBe(0);
    window.dispatchEvent(new Event(gameConfigEventName));
    await settle();
    expect(commands('carregar_config_jogo')).toHaveLength(1);
  });
});
