// The game wrappers: one small function per game command, each with the
// fallback its callers count on when the command fails, plus the constants
// and helpers shared by the game bar and the settings screen.
import { invoke } from '../shell/native';

/** The saved game configuration, as the native side keeps it. */
export interface GameConfig {
  pasta_jogo: string | null;
  exe_selecionado: string | null;
  realmlist: string;
  idioma: string;
  versao_patch: string;
}

export interface IntegrityResult {
  ok: boolean;
  problemas: string[];
}

export interface CacheCleanupResult {
  mensagem: string;
  ok: boolean;
  removidos: string[];
}

/** Host name of the realm server built into the page: used only when the native side cannot say. */
export const realmHost = 'logon.corvanta.gg';

/** The realm-list line for a host. */
export const realmlistFor = (host: string) => `set realmlist ${host}`;

/** The realm-list line of the built-in host (the fallback of `expectedRealmlist`). */
export const defaultRealmlist = realmlistFor(realmHost);

/**
 * The realm host the native side is configured with, so the page and the
 * files the launcher writes agree (one source); the built-in host when the
 * command fails.
 */
export async function loadRealmHost(): Promise<string> {
  try {
    const host = await invoke<unknown>('obter_host_realm', {});
    return typeof host === 'string' && host !== '' ? host : realmHost;
  } catch {
    return realmHost;
  }
}

/** The realm-list line the integrity check expects: that of the configured host. */
export async function expectedRealmlist(): Promise<string> {
  return realmlistFor(await loadRealmHost());
}

/** Window event announcing a changed game configuration. */
export const gameConfigEventName = 'corvanta:config-jogo-atualizada';

/** File name of the client archive inside the chosen game folder. */
export const clientZipName = 'cliente.zip';

export const gameConfigDefaults: Readonly<GameConfig> = Object.freeze({
  pasta_jogo: null,
  exe_selecionado: null,
  realmlist: defaultRealmlist,
  idioma: 'pt',
  versao_patch: '',
});

function defaults(): GameConfig {
  return { ...gameConfigDefaults };
}

/** The saved configuration; the defaults when the command fails. */
export async function loadGameConfig(): Promise<GameConfig> {
  try {
    return await readGameConfig();
  } catch {
    return defaults();
  }
}

/**
 * The saved configuration, or the command's rejection. For callers that are
 * about to save: a record made from the defaults after a failed read would
 * overwrite what the file holds.
 */
export async function readGameConfig(): Promise<GameConfig> {
  const answer = await invoke<Partial<GameConfig> | null>('carregar_config_jogo', {});
  return { ...defaults(), ...(answer ?? {}) };
}

export async function saveGameConfig(config: GameConfig): Promise<void> {
  await invoke('salvar_config_jogo', { config });
}

/** The chosen folder, or null when the player closed the dialog. */
export async function pickGameFolder(): Promise<string | null> {
  const answer = await invoke<string | null>('selecionar_pasta_jogo', {});
  return answer ?? null;
}

export async function listExes(folder: string): Promise<string[]> {
  try {
    const answer = await invoke<string[]>('listar_exes', { pastaJogo: folder });
    return Array.isArray(answer) ? answer : [];
  } catch {
    return [];
  }
}

export async function isGameInstalled(folder: string): Promise<boolean> {
  try {
    return (await invoke<boolean>('verificar_jogo_instalado', { pastaJogo: folder })) === true;
  } catch {
    return false;
  }
}

export async function checkIntegrity(folder: string, exe: string, expectedLine: string): Promise<IntegrityResult> {
  try {
    return await invoke<IntegrityResult>('verificar_integridade', {
      pastaJogo: folder,
      exeSelecionado: exe,
      realmlistEsperado: expectedLine,
    });
  } catch {
    return { ok: false, problemas: ['Erro ao verificar integridade'] };
  }
}

/** Starts the game; answers its process id. */
export async function launchGame(folder: string, exe: string, realmlist: string, idioma: string): Promise<number> {
  return invoke<number>('iniciar_jogo', { pastaJogo: folder, exe, realmlist, idioma });
}

export async function isProcessRunning(pid: number): Promise<boolean> {
  try {
    return (await invoke<boolean>('verificar_processo_ativo', { pid })) === true;
  } catch {
    return false;
  }
}

export async function clearCache(folder: string): Promise<CacheCleanupResult> {
  try {
    return await invoke<CacheCleanupResult>('limpar_cache', { pastaJogo: folder });
  } catch {
    return { ok: false, mensagem: 'Erro ao limpar cache', removidos: [] };
  }
}

/** Resets the saved configuration; answers the defaults that were written. */
export async function resetGameConfig(): Promise<GameConfig> {
  try {
    const answer = await invoke<Partial<GameConfig> | null>('redefinir_config', {});
    return { ...defaults(), ...(answer ?? {}) };
  } catch {
    return defaults();
  }
}

/** Writes the client's locale; a failure is only logged. */
export async function setGameLanguage(folder: string, idioma: string): Promise<void> {
  try {
    await invoke('definir_idioma_jogo', { pastaJogo: folder, idioma });
  } catch (err) {
    console.error('[CONFIG] Erro ao definir idioma do jogo:', err);
  }
}

/** Tells the game bar and the settings screen that the saved configuration changed. */
export function notifyGameConfigChanged(): void {
  window.dispatchEvent(new Event(gameConfigEventName));
}

export interface GameConfigChannel {
  /** Announces a change this side made; its own listener does not hear it. */
  announce(): void;
  off(): void;
}

/**
 * Follows the config-changed event for one side (the game bar, the settings
 * screen): `onChange` runs for the announcements of every other side, and the
 * side announces its own changes through `announce`.
 */
export function listenGameConfig(onChange: () => void): GameConfigChannel {
  let announcing = false;
  const listener = () => {
    if (!announcing) onChange();
  };
  window.addEventListener(gameConfigEventName, listener);
  return {
    announce() {
      // The event is dispatched synchronously: the flag covers exactly this one.
      announcing = true;
      try {
        notifyGameConfigChanged();
      } finally {
        announcing = false;
      }
    },
    off: () => window.removeEventListener(gameConfigEventName, listener),
  };
}

/** Path separator of the system the launcher runs on. */
export function pathSeparator(): string {
  const nav = typeof navigator !== 'undefined' ? navigator : undefined;
  const platform = `${nav?.platform ?? ''} ${nav?.userAgent ?? ''}`;
  return /\bWin/i.test(platform) ? '\\' : '/';
}

/**
 * Joins path parts with the system's separator. Trailing separators of each
 * part are removed and parts left empty are dropped; a first part that is a
 * root folder ("/", "C:\") stays a root.
 */
export function joinWindowsPath(...parts: string[]): string {
  const sep = pathSeparator();
  const kept: string[] = [];
  parts.forEach((part, i) => {
    const trimmed = part.replace(/[\\/]+$/, '');
    if (trimmed) kept.push(trimmed);
    else if (i === 0 && part) kept.push(''); // the root folder itself
  });
  if (kept.length === 1 && kept[0] === '') return sep;
  return kept.join(sep);
}

/** The executable to use: the first whose name holds "wow", else the first. */
export function pickExecutable(exes: string[]): string | null {
  return exes.find((e) => e.toLowerCase().includes('wow')) ?? exes[0] ?? null;
}
