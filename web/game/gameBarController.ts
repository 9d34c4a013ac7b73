// The game bar's state and its two roads (install and play), apart from the
// markup so that tests can drive every transition. One controller per
// mounted bar; `dispose` ends its subscriptions and timers.
import { batch, createSignal, type Accessor } from 'solid-js';
import type { Translate } from '../i18n';
import { listen, type Unlisten } from '../shell/native';
import { updatePresence } from '../shell/presence';
import { downloadClient, extractClient, type DownloadProgress, type ExtractionProgress } from './client';
import { cancelClientDownload, pauseClientDownload, resumeClientDownload } from './download';
import {
  checkIntegrity,
  clientZipName,
  expectedRealmlist,
  isGameInstalled,
  isProcessRunning,
  joinWindowsPath,
  launchGame,
  listenGameConfig,
  listExes,
  pickExecutable,
  pickGameFolder,
  readGameConfig,
  saveGameConfig,
  type GameConfig,
  type GameConfigChannel,
} from './game';
import {
  applyGamePatch,
  checkGamePatch,
  formatPatchBytes,
  mergePatchProgress,
  onGamePatchProgress,
  type InfoPatch,
  type PatchProgress,
} from './patch';

export type GameBarState = 'carregando' | 'nao_instalado' | 'escolha' | 'instalando' | 'pronto' | 'jogando' | 'erro';
export type InstallPhase = null | 'baixando' | 'pausado' | 'retentando' | 'extraindo';

/** Poll interval of a running game. */
export const GAME_POLL_MS = 3000;
/** Least spacing of two download reports to Discord. */
export const PRESENCE_THROTTLE_MS = 5000;

export const PATCH_FAILED_PREFIX = 'Falha ao atualizar o jogo: ';
export const EXE_MISSING_TEXT = 'Executável do jogo não encontrado. Verifique a pasta de instalação nas configurações.';

/** The text of a failure: an error's message, else the rejection itself as text. */
export function failureText(err: unknown): string {
  if (err instanceof Error) return err.message;
  return typeof err === 'string' ? err : String(err);
}

const isCancel = (text: string) => text.toLowerCase().includes('cancelado');

/** The bar's status line while downloading, from a "progresso-download" payload. */
export function downloadStatusText(p: DownloadProgress, t: Translate): { fase: InstallPhase; text: string } {
  const estado = p.estado ?? 'baixando';
  const amounts = `${formatPatchBytes(p.baixado)} de ${formatPatchBytes(p.total)}`;
  if (estado === 'pausado') return { fase: 'pausado', text: `${t('action.downloadPausado')} · ${amounts}` };
  if (estado === 'retentando') return { fase: 'retentando', text: t('action.downloadRetentando') };
  return { fase: 'baixando', text: `${t('action.baixando')} · ${amounts} · ${formatPatchBytes(p.velocidade)}/s` };
}

export interface GameBarController {
  estado: Accessor<GameBarState>;
  fase: Accessor<InstallPhase>;
  progress: Accessor<number>;
  statusText: Accessor<string>;
  errorText: Accessor<string | null>;
  problems: Accessor<string[]>;
  config: Accessor<GameConfig | null>;
  installFolder: Accessor<string | null>;
  patchInfo: Accessor<InfoPatch | null>;
  applying: Accessor<boolean>;
  checking: Accessor<boolean>;
  patchProgress: Accessor<PatchProgress | null>;
  gamePid: Accessor<number | null>;
  /** True from a press of Play until the game runs or the road ends. */
  launching: Accessor<boolean>;

  load(): Promise<void>;
  startInstall(): void;
  cancelChoice(): void;
  selectExisting(): Promise<void>;
  downloadNow(): Promise<void>;
  continueDownload(): Promise<void>;
  pauseDownload(): Promise<void>;
  resumeDownload(): Promise<void>;
  cancelDownload(): Promise<void>;
  play(): Promise<void>;
  applyFromBanner(): Promise<void>;
  /** Subscribes to the progress events and the config-changed event, then loads. */
  start(): void;
  dispose(): void;
}

export function createGameBarController(t: Accessor<Translate>): GameBarController {
  const [estado, setEstado] = createSignal<GameBarState>('carregando');
  const [fase, setFase] = createSignal<InstallPhase>(null);
  const [progress, setProgress] = createSignal(0);
  // The status line is kept as a function of the translation, so it follows a change of language.
  const [status, setStatusFn] = createSignal<() => string>(() => '');
  const [errorText, setErrorText] = createSignal<string | null>(null);
  const [problems, setProblems] = createSignal<string[]>([]);
  const [config, setConfig] = createSignal<GameConfig | null>(null);
  const [installFolder, setInstallFolder] = createSignal<string | null>(null);
  const [patchInfo, setPatchInfo] = createSignal<InfoPatch | null>(null);
  const [applying, setApplying] = createSignal(false);
  const [checking, setChecking] = createSignal(false);
  const [patchProgress, setPatchProgress] = createSignal<PatchProgress | null>(null);
  const [gamePid, setGamePid] = createSignal<number | null>(null);
  const [launching, setLaunching] = createSignal(false);

  const setStatusKey = (key: string) => setStatusFn(() => () => t()(key));
  const setStatusText = (text: string) => setStatusFn(() => () => text);
  const clearStatus = () => setStatusText('');

  let pollTimer: ReturnType<typeof setInterval> | undefined;
  let lastPresence = 0;
  let loadGeneration = 0;
  let disposed = false;
  const unlisteners: Unlisten[] = [];
  let patchUnlisten: Unlisten | null = null;
  let configChannel: GameConfigChannel | null = null;

  /** Saves the record and tells the other side (the settings screen, when open). */
  async function saveConfig(next: GameConfig): Promise<void> {
    await saveGameConfig(next);
    configChannel?.announce();
  }

  const fail = (text: string) =>
    batch(() => {
      setErrorText(text);
      setFase(null);
      setEstado('erro');
    });

  // ---- load ------------------------------------------------------------------

  async function load(): Promise<void> {
    const generation = ++loadGeneration;
    const current = () => generation === loadGeneration && !disposed;
    batch(() => {
      setEstado('carregando');
      setProblems([]);
    });
    try {
      // A record that cannot be read is an error to show, not a missing game.
      const cfg = await readGameConfig();
      if (!current()) return;
      setConfig(cfg);
      const folder = cfg.pasta_jogo;
      if (!folder || !(await isGameInstalled(folder))) {
        if (current()) setEstado('nao_instalado');
        return;
      }
      let exe = cfg.exe_selecionado;
      if (!exe) {
        exe = pickExecutable(await listExes(folder));
        if (exe) {
          const next = { ...cfg, exe_selecionado: exe };
          if (current()) setConfig(next);
          await saveConfig(next);
        }
      }
      if (exe) {
        const result = await checkIntegrity(folder, exe, await expectedRealmlist());
        if (!current()) return;
        if (!result.ok) setProblems(result.problemas);
      }
      if (!current()) return;
      setEstado('pronto');
      checkGamePatch().then(
        (info) => current() && setPatchInfo(info),
        () => current() && setPatchInfo(null),
      );
    } catch (err) {
      // A failed save must not leave the bar in "carregando".
      if (current()) fail(failureText(err));
    }
  }

  // ---- install road ----------------------------------------------------------

  /** The config to save for a folder and executable, built on what is saved now. */
  async function buildConfig(folder: string, exe: string | null, reset: boolean): Promise<GameConfig> {
    const base = await readGameConfig().catch(() => config());
    const next: GameConfig = {
      pasta_jogo: folder,
      exe_selecionado: exe,
      realmlist: base?.realmlist || (await expectedRealmlist()),
      idioma: base?.idioma || 'pt',
      versao_patch: reset ? '' : base?.versao_patch ?? '',
    };
    setConfig(next);
    return next;
  }

  async function saveBuilt(folder: string, exe: string | null, reset: boolean): Promise<void> {
    await saveConfig(await buildConfig(folder, exe, reset));
  }

  async function installInto(folder: string): Promise<void> {
    batch(() => {
      setErrorText(null);
      setEstado('instalando');
      setFase('baixando');
      setProgress(0);
      setStatusKey('action.preparando');
      setInstallFolder(folder);
    });
    void updatePresence('baixando', 0);
    const archive = joinWindowsPath(folder, clientZipName);
    await saveBuilt(folder, null, true);
    setStatusKey('action.baixando');
    await downloadClient(archive);
    batch(() => {
      setProgress(0);
      setFase('extraindo');
      setStatusKey('action.extraindo');
    });
    await extractClient(archive, folder);
    const exe = pickExecutable(await listExes(folder));
    if (!exe) throw t()('settings.semExePasta');
    await saveBuilt(folder, exe, true);
    batch(() => {
      clearStatus();
      setProgress(100);
      setFase(null);
      setInstallFolder(null);
      setEstado('pronto');
    });
    void updatePresence('launcher');
  }

  /** Failure rule of "download now", "continue download" and a play-road install. */
  function installFailed(err: unknown, clearStatusOnCancel: boolean) {
    const text = failureText(err);
    if (isCancel(text)) {
      batch(() => {
        setFase(null);
        setEstado('nao_instalado');
        if (clearStatusOnCancel) clearStatus();
      });
    } else {
      fail(text);
    }
  }

  function startInstall() {
    const s = estado();
    if (s !== 'nao_instalado' && s !== 'erro') return;
    batch(() => {
      setErrorText(null);
      setEstado('escolha');
    });
  }

  function cancelChoice() {
    if (estado() === 'escolha') setEstado('nao_instalado');
  }

  async function selectExisting() {
    if (estado() !== 'escolha') return;
    batch(() => {
      setErrorText(null);
      setEstado('instalando');
      setStatusKey('action.selecionandoPasta');
    });
    try {
      const folder = await pickGameFolder();
      if (!folder) {
        setEstado('nao_instalado');
        return;
      }
      if (!(await isGameInstalled(folder))) {
        await saveBuilt(folder, null, false);
        await installInto(folder);
        return;
      }
      const exe = pickExecutable(await listExes(folder));
      await saveBuilt(folder, exe, false);
      batch(() => {
        clearStatus();
        setProgress(100);
        setEstado('pronto');
      });
    } catch (err) {
      fail(failureText(err));
    }
  }

  async function downloadNow() {
    if (estado() !== 'escolha') return;
    batch(() => {
      setErrorText(null);
      setEstado('instalando');
      setProgress(0);
      setStatusKey('action.preparando');
    });
    try {
      const cfg = config();
      let folder: string | null = null;
      if (cfg?.pasta_jogo && !(await isGameInstalled(cfg.pasta_jogo))) {
        folder = cfg.pasta_jogo;
      } else {
        setStatusKey('action.selecionandoDestino');
        folder = await pickGameFolder();
      }
      if (!folder) {
        setEstado('nao_instalado');
        return;
      }
      await installInto(folder);
    } catch (err) {
      installFailed(err, true);
    }
  }

  async function continueDownload() {
    if (estado() !== 'erro') return;
    const folder = installFolder() ?? config()?.pasta_jogo ?? null;
    if (!folder) {
      setEstado('nao_instalado');
      return;
    }
    setErrorText(null);
    try {
      await installInto(folder);
    } catch (err) {
      installFailed(err, false);
    }
  }

  async function pauseDownload() {
    try {
      await pauseClientDownload();
      setFase('pausado');
    } catch (err) {
      console.error('[DOWNLOAD] Falha ao pausar:', err);
    }
  }

  async function resumeDownload() {
    try {
      await resumeClientDownload();
      setFase('baixando');
    } catch (err) {
      console.error('[DOWNLOAD] Falha ao retomar:', err);
    }
  }

  async function cancelDownload() {
    try {
      await cancelClientDownload();
    } catch (err) {
      console.error('[DOWNLOAD] Falha ao cancelar:', err);
    }
  }

  // ---- patches ---------------------------------------------------------------

  async function applyPatch(info: InfoPatch, folder: string): Promise<void> {
    batch(() => {
      setApplying(true);
      setPatchProgress(null);
      setErrorText(null);
    });
    try {
      patchUnlisten = await onGamePatchProgress((p) => setPatchProgress((prev) => mergePatchProgress(prev, p)));
      await applyGamePatch(info.url_download, info.versao_remota, folder);
      batch(() => {
        setPatchInfo(null);
        setPatchProgress(null);
        clearStatus();
      });
    } finally {
      patchUnlisten?.();
      patchUnlisten = null;
      batch(() => {
        setPatchProgress(null);
        setApplying(false);
      });
    }
  }

  async function applyFromBanner() {
    const info = patchInfo();
    const folder = config()?.pasta_jogo;
    if (applying() || checking()) return;
    if (!folder || !info || !info.url_download || !(info.patch_disponivel || info.pode_reaplicar)) return;
    try {
      await applyPatch(info, folder);
    } catch (err) {
      const text = failureText(err);
      if (isCancel(text)) {
        batch(() => {
          setPatchProgress(null);
          setApplying(false);
        });
      } else {
        fail(text);
      }
    }
  }

  // ---- play road -------------------------------------------------------------

  function stopPoll() {
    if (pollTimer !== undefined) clearInterval(pollTimer);
    pollTimer = undefined;
  }

  function startPoll() {
    stopPoll();
    pollTimer = setInterval(async () => {
      const pid = gamePid();
      if (pid == null) return;
      const running = await isProcessRunning(pid);
      if (running || disposed || gamePid() !== pid) return;
      batch(() => {
        setGamePid(null);
        stopPoll();
        setEstado('pronto');
      });
      void updatePresence('launcher');
    }, GAME_POLL_MS);
  }

  async function play() {
    // One press starts one game: presses while a launch is under way are ignored.
    if (launching() || estado() !== 'pronto' || checking() || applying()) return;
    setLaunching(true);
    try {
      const cfg = await readGameConfig();
      setConfig(cfg);
      const folder = cfg.pasta_jogo;
      if (!folder) {
        setEstado('nao_instalado');
        return;
      }
      let exe = cfg.exe_selecionado;
      if (!exe) {
        if (!(await isGameInstalled(folder))) {
          try {
            await installInto(folder);
          } catch (err) {
            installFailed(err, true);
          }
          return;
        }
        exe = pickExecutable(await listExes(folder));
        if (!exe) {
          fail(t()('settings.semExePasta'));
          return;
        }
        const next = { ...cfg, exe_selecionado: exe };
        setConfig(next);
        await saveConfig(next);
      }

      setChecking(true);
      let info: InfoPatch | null = null;
      try {
        info = await checkGamePatch();
      } catch {
        info = null;
      } finally {
        setChecking(false);
      }
      if (info) {
        setPatchInfo(info);
        if (info.patch_disponivel) {
          try {
            await applyPatch(info, folder);
          } catch (err) {
            fail(PATCH_FAILED_PREFIX + failureText(err));
            return;
          }
        }
      }

      const result = await checkIntegrity(folder, exe, await expectedRealmlist());
      if (result.ok) {
        setProblems([]);
      } else {
        setProblems(result.problemas);
        if (result.problemas.some((p) => p.includes('Executável não encontrado'))) {
          fail(EXE_MISSING_TEXT);
          return;
        }
      }
      setEstado('jogando');
      void updatePresence('jogando');
      const pid = await launchGame(folder, exe, cfg.realmlist, cfg.idioma);
      setGamePid(pid);
      startPoll();
    } catch (err) {
      fail(failureText(err));
    } finally {
      setLaunching(false);
    }
  }

  // ---- events ----------------------------------------------------------------

  function onDownloadProgress(p: DownloadProgress) {
    const { fase: next, text } = downloadStatusText(p, t());
    batch(() => {
      setFase(next);
      setStatusText(text);
      setProgress(p.porcentagem ?? 0);
    });
    const now = Date.now();
    if (lastPresence === 0 || now - lastPresence > PRESENCE_THROTTLE_MS) {
      lastPresence = now;
      void updatePresence('baixando', Math.floor(p.porcentagem ?? 0));
    }
  }

  function onExtractionProgress(p: ExtractionProgress) {
    batch(() => {
      setFase('extraindo');
      setProgress(p.porcentagem ?? 0);
      setStatusText(`${t()('action.extraindo')} · ${p.extraidos}/${p.total}`);
    });
  }

  const onConfigChanged = () => {
    const s = estado();
    if (s === 'instalando' || s === 'escolha' || s === 'jogando') return;
    void load();
  };

  function keep(p: Promise<Unlisten>) {
    p.then(
      (off) => (disposed ? off() : unlisteners.push(off)),
      (err) => console.error('[GAME] Falha ao assinar eventos:', err),
    );
  }

  function start() {
    keep(listen<DownloadProgress>('progresso-download', (e) => onDownloadProgress(e.payload)));
    keep(listen<ExtractionProgress>('progresso-extracao', (e) => onExtractionProgress(e.payload)));
    configChannel = listenGameConfig(onConfigChanged);
    void load();
  }

  function dispose() {
    disposed = true;
    for (const off of unlisteners.splice(0)) off();
    patchUnlisten?.();
    patchUnlisten = null;
    configChannel?.off();
    configChannel = null;
    stopPoll();
  }

  return {
    estado,
    fase,
    progress,
    statusText: () => status()(),
    errorText,
    problems,
    config,
    installFolder,
    patchInfo,
    applying,
    checking,
    patchProgress,
    gamePid,
    launching,
    load,
    startInstall,
    cancelChoice,
    selectExisting,
    downloadNow,
    continueDownload,
    pauseDownload,
    resumeDownload,
    cancelDownload,
    play,
    applyFromBanner,
    start,
    dispose,
  };
}
