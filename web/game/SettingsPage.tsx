// The settings screen (page "config"): game folder, executable, language,
// realm list, the launcher-update block and the maintenance actions.
import { batch, createSignal, For, onCleanup, onMount, Show, type JSX } from 'solid-js';
import CircleCheck from 'lucide-solid/icons/circle-check';
import FolderOpen from 'lucide-solid/icons/folder-open';
import Globe from 'lucide-solid/icons/globe';
import Languages from 'lucide-solid/icons/languages';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import RefreshCw from 'lucide-solid/icons/refresh-cw';
import RotateCcw from 'lucide-solid/icons/rotate-ccw';
import Server from 'lucide-solid/icons/server';
import Settings from 'lucide-solid/icons/settings';
import ShieldCheck from 'lucide-solid/icons/shield-check';
import Trash from 'lucide-solid/icons/trash';
import TriangleExclamationPoint from 'lucide-solid/icons/triangle-exclamation-point';
import Wrench from 'lucide-solid/icons/wrench';
import { getLocale, setLocale, useT } from '../i18n';
import { classNames } from '../shell/classNames';
import { getVersion } from '../shell/native';
import { LauncherUpdateSection } from '../update/LauncherUpdateSection';
import { failureText } from './gameBarController';
import {
  checkIntegrity,
  clearCache,
  expectedRealmlist,
  isGameInstalled,
  listenGameConfig,
  listExes,
  loadGameConfig,
  pickExecutable,
  pickGameFolder,
  readGameConfig,
  resetGameConfig,
  saveGameConfig,
  setGameLanguage,
  type GameConfig,
} from './game';
import { applyGamePatch, checkGamePatch, mergePatchProgress, onGamePatchProgress, type InfoPatch, type PatchProgress } from './patch';
import {
  displayRealmlist,
  executableKind,
  gameLanguages,
  normalizeRealmlist,
  patchCheckMessage,
  type SettingsMessage,
} from './settings';
import { SettingsMessageBox } from './SettingsMessageBox';
import { SettingsPatchCard } from './SettingsPatchCard';
import { SettingsPatchProgress } from './SettingsPatchProgress';

const CLIENT_LINE = ' · Cliente 5.4.8 (build 18414)';

function Section(props: { title: string; icon: JSX.Element; children: JSX.Element; testid: string }) {
  return (
    <section class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/70 p-5 backdrop-blur" data-testid={props.testid}>
      <h2 class="flex items-center gap-2 font-serif text-lg font-bold text-foreground">
        {props.icon}
        {props.title}
      </h2>
      {props.children}
    </section>
  );
}

export function SettingsPage() {
  const t = useT();
  const [config, setConfig] = createSignal<GameConfig | null>(null);
  const [executables, setExecutables] = createSignal<string[]>([]);
  const [installed, setInstalled] = createSignal(false);
  const [saving, setSaving] = createSignal(false);
  const [busy, setBusy] = createSignal(false);
  const [message, setMessage] = createSignal<SettingsMessage | null>(null);
  const [version, setVersion] = createSignal('');
  const [patchInfo, setPatchInfo] = createSignal<InfoPatch | null>(null);
  const [checkingPatch, setCheckingPatch] = createSignal(false);
  const [applyingPatch, setApplyingPatch] = createSignal(false);
  const [patchProgress, setPatchProgress] = createSignal<PatchProgress | null>(null);
  // A folder typed into the field is saved with the next change that saves.
  let typedFolder: string | null | undefined;

  /**
   * Shows the saved record with its folder's install state. Run at mount and
   * whenever the game bar announces a change it made (an install started,
   * finished or failed, an executable picked), so the screen never shows a
   * folder or state the launcher has since changed. Only the latest load
   * applies; a folder the player is typing stays in the field.
   */
  let loads = 0;
  async function loadRecord() {
    const mine = ++loads;
    const cfg = await loadGameConfig();
    if (mine !== loads) return;
    if (!config()) setConfig(cfg);
    const ok = cfg.pasta_jogo ? await isGameInstalled(cfg.pasta_jogo) : false;
    const exes = ok && cfg.pasta_jogo ? await listExes(cfg.pasta_jogo) : [];
    if (mine !== loads) return;
    batch(() => {
      setConfig(typedFolder !== undefined ? { ...cfg, pasta_jogo: typedFolder } : cfg);
      setInstalled(ok);
      setExecutables(exes);
    });
  }

  const configChannel = listenGameConfig(() => void loadRecord());
  onCleanup(() => configChannel.off());

  onMount(() => {
    void loadRecord();
    getVersion().then(setVersion, () => setVersion('?'));
  });

  /**
   * Saves one change. The record saved is the one on disk now with this
   * change (and a typed folder) applied, so a value written meanwhile by
   * someone else (the patch's version) is never overwritten by a stale copy.
   */
  async function saveChange(change: Partial<GameConfig>, announce = false) {
    setConfig((c) => ({ ...(c ?? ({} as GameConfig)), ...change }));
    setSaving(true);
    try {
      const current = await readGameConfig();
      const pending = typedFolder !== undefined && !('pasta_jogo' in change) ? { pasta_jogo: typedFolder } : {};
      await saveGameConfig({ ...current, ...pending, ...change });
      typedFolder = undefined;
      if (announce) configChannel.announce();
    } catch (err) {
      setMessage({ tipo: 'erro', texto: failureText(err) });
    } finally {
      setSaving(false);
    }
  }

  async function chooseGameFolderInSettings() {
    let folder: string | null = null;
    try {
      folder = await pickGameFolder();
    } catch (err) {
      console.error('[CONFIG] Falha ao abrir o seletor de pasta:', err);
    }
    if (!folder) return;
    loads++; // the player's choice outranks a load still on its way
    const ok = await isGameInstalled(folder);
    setInstalled(ok);
    let exe: string | null = null;
    if (ok) {
      const list = await listExes(folder);
      setExecutables(list);
      exe = pickExecutable(list);
    } else {
      setExecutables([]);
    }
    typedFolder = undefined;
    await saveChange({ pasta_jogo: folder, exe_selecionado: exe }, true);
  }

  function typeFolder(value: string) {
    const folder = value === '' ? null : value;
    typedFolder = folder;
    setConfig((c) => (c ? { ...c, pasta_jogo: folder } : c));
  }

  async function changeLanguage(code: string) {
    const folder = config()?.pasta_jogo;
    setLocale(code);
    if (folder) await setGameLanguage(folder, code);
    await saveChange({ idioma: code });
  }

  function typeRealmlist(input: HTMLInputElement) {
    const line = normalizeRealmlist(input.value);
    input.value = displayRealmlist(line);
    void saveChange({ realmlist: line });
  }

  async function runIntegrityCheck() {
    const cfg = config();
    if (!cfg?.pasta_jogo || !cfg.exe_selecionado) {
      setMessage({ tipo: 'erro', texto: t()('config.semPasta') });
      return;
    }
    setBusy(true);
    setMessage(null);
    const r = await checkIntegrity(cfg.pasta_jogo, cfg.exe_selecionado, await expectedRealmlist());
    setMessage(
      r.ok
        ? { tipo: 'ok', texto: t()('config.integridadeOk') }
        : { tipo: 'erro', texto: `${t()('config.integridadeProblemas')} ${r.problemas.join(', ')}` },
    );
    setBusy(false);
  }

  async function checkPatchInSettings() {
    if (!config()?.pasta_jogo) {
      setMessage({ tipo: 'erro', texto: t()('config.semPasta') });
      return;
    }
    setCheckingPatch(true);
    setMessage(null);
    try {
      const info = await checkGamePatch();
      setPatchInfo(info);
      setMessage(patchCheckMessage(info, t()));
    } catch {
      setMessage({ tipo: 'erro', texto: 'Erro desconhecido' });
    } finally {
      setCheckingPatch(false);
    }
  }

  async function runCacheCleanup() {
    const folder = config()?.pasta_jogo;
    if (!folder) {
      setMessage({ tipo: 'erro', texto: t()('config.semPasta') });
      return;
    }
    setBusy(true);
    setMessage(null);
    const r = await clearCache(folder);
    setMessage(r.ok ? { tipo: 'ok', texto: t()('config.cacheLimpo') } : { tipo: 'erro', texto: r.mensagem });
    setBusy(false);
  }

  async function resetSettings() {
    setBusy(true);
    setMessage(null);
    typedFolder = undefined;
    loads++;
    setConfig(await resetGameConfig());
    setExecutables([]);
    setInstalled(false);
    configChannel.announce();
    setMessage({ tipo: 'ok', texto: t()('config.configRedefinida') });
    setBusy(false);
  }

  async function applyPatchInSettings() {
    const info = patchInfo();
    const folder = config()?.pasta_jogo;
    if (applyingPatch() || !folder || !info || !info.url_download || !info.versao_remota) return;
    if (!info.patch_disponivel && !info.pode_reaplicar) return;
    setApplyingPatch(true);
    setPatchProgress(null);
    setMessage(null);
    let off: (() => void) | null = null;
    try {
      off = await onGamePatchProgress((p) => setPatchProgress((prev) => mergePatchProgress(prev, p)));
      await applyGamePatch(info.url_download, info.versao_remota, folder);
      off();
      off = null;
      setConfig(await loadGameConfig());
      setPatchInfo(null);
      setPatchProgress(null);
      setMessage({ tipo: 'ok', texto: t()('config.patchAplicado') });
    } catch (err) {
      off?.();
      off = null;
      const text = failureText(err);
      setMessage(
        text.toLowerCase().includes('cancelado')
          ? { tipo: 'info', texto: t()('action.downloadCancelado') }
          : { tipo: 'erro', texto: `${text} — ${t()('action.continuarDownloadHint')}` },
      );
    } finally {
      setApplyingPatch(false);
    }
  }

  const actionsDisabled = () => busy() || checkingPatch() || applyingPatch();
  const patchCardShown = () => {
    const info = patchInfo();
    return !!info && (info.patch_disponivel || info.pode_reaplicar) && !applyingPatch();
  };
  const actionClass =
    'flex items-center gap-2 rounded-md border border-border bg-secondary/50 px-4 py-2.5 text-left text-sm font-semibold text-foreground transition-colors hover:bg-secondary disabled:cursor-not-allowed disabled:opacity-60';
  const spinnerOr = (spinning: boolean, icon: JSX.Element) =>
    spinning ? <LoaderCircle class="h-4 w-4 shrink-0 animate-spin" /> : icon;

  return (
    <div class="mx-auto flex w-full max-w-5xl flex-col gap-5" data-testid="settings-page">
      <header class="flex flex-col gap-1">
        <span class="text-xs font-semibold uppercase tracking-[0.2em] text-gold">{t()('config.subtitulo')}</span>
        <h1 class="flex items-center gap-2 font-serif text-3xl font-bold text-foreground">
          <Settings class="h-7 w-7 text-gold" />
          {t()('config.titulo')}
        </h1>
        <p class="text-sm text-muted-foreground">{t()('config.descricao')}</p>
      </header>

      <Show
        when={config()}
        fallback={
          <div class="flex items-center gap-2 text-muted-foreground" data-testid="settings-loading">
            <LoaderCircle class="h-5 w-5 animate-spin" />
            {t()('config.carregando')}
          </div>
        }
      >
        {(cfg) => (
          <>
            <div class="grid gap-5 lg:grid-cols-2">
              <Section title={t()('config.pastaJogo')} icon={<FolderOpen class="h-5 w-5 text-gold" />} testid="section-folder">
                <div class="flex gap-2">
                  <input
                    type="text"
                    data-testid="folder-input"
                    class="min-w-0 flex-1 rounded-md border border-border bg-background/70 px-3 py-2 text-sm text-foreground"
                    value={cfg().pasta_jogo ?? ''}
                    onInput={(e) => typeFolder(e.currentTarget.value)}
                  />
                  <button
                    type="button"
                    class="shrink-0 rounded-md bg-gold px-3 py-2 text-sm font-semibold text-background hover:bg-gold/90"
                    onClick={() => void chooseGameFolderInSettings()}
                  >
                    {t()('config.selecionarPasta')}
                  </button>
                </div>
                <div class="flex flex-wrap items-center gap-2 text-sm" data-testid="folder-status">
                  <Show
                    when={cfg().pasta_jogo}
                    fallback={
                      <span class="flex items-center gap-1.5 text-muted-foreground">
                        <TriangleExclamationPoint class="h-4 w-4 text-gold" />
                        {t()('settings.semPastaSelecionada')}
                      </span>
                    }
                  >
                    <Show
                      when={installed()}
                      fallback={
                        <span class="rounded-full border border-gold/40 bg-gold/10 px-2.5 py-0.5 text-xs font-semibold text-gold">
                          {t()('settings.prontaInstalar')}
                        </span>
                      }
                    >
                      <span class="flex items-center gap-1 rounded-full border border-chart-4/40 bg-chart-4/10 px-2.5 py-0.5 text-xs font-semibold text-chart-4">
                        <CircleCheck class="h-3.5 w-3.5" />
                        {t()('settings.jogoDetectado')}
                      </span>
                    </Show>
                  </Show>
                  <Show when={saving()}>
                    <span class="flex items-center gap-1 text-xs text-muted-foreground" data-testid="saving">
                      <LoaderCircle class="h-3.5 w-3.5 animate-spin" />
                      {t()('settings.salvando')}
                    </span>
                  </Show>
                </div>
              </Section>

              <Section title={t()('config.exe')} icon={<Wrench class="h-5 w-5 text-gold" />} testid="section-exe">
                <p class="text-sm text-muted-foreground">{t()('settings.escolhaExecutavel')}</p>
                <Show
                  when={executables().length > 0}
                  fallback={
                    <div class="rounded-md border border-dashed border-border px-3 py-4 text-center text-sm text-muted-foreground">
                      {cfg().pasta_jogo ? t()('settings.prontaInstalarHint') : t()('config.semPasta')}
                    </div>
                  }
                >
                  <div class="flex flex-col gap-2" role="radiogroup">
                    <For each={executables()}>
                      {(name) => {
                        const chosen = () => cfg().exe_selecionado === name;
                        return (
                          <button
                            type="button"
                            role="radio"
                            aria-checked={chosen()}
                            data-testid="exe-choice"
                            class={classNames(
                              'flex items-center gap-3 rounded-md border px-3 py-2 text-left text-sm',
                              chosen() ? 'border-gold/60 bg-gold/10' : 'border-border hover:bg-secondary/60',
                            )}
                            onClick={() => void saveChange({ exe_selecionado: name })}
                          >
                            <span
                              class={classNames('h-3.5 w-3.5 shrink-0 rounded-full border-2', chosen() ? 'border-gold bg-gold' : 'border-muted-foreground')}
                            />
                            <span class="flex flex-col">
                              <span class="font-semibold text-foreground">{name}</span>
                              <span class="text-xs text-muted-foreground">{executableKind(name, t())}</span>
                            </span>
                          </button>
                        );
                      }}
                    </For>
                  </div>
                </Show>
              </Section>

              <Section title={t()('config.idioma')} icon={<Languages class="h-5 w-5 text-gold" />} testid="section-language">
                <select
                  data-testid="language-select"
                  class="rounded-md border border-border bg-background/70 px-3 py-2 text-sm text-foreground"
                  value={getLocale()}
                  onChange={(e) => void changeLanguage(e.currentTarget.value)}
                >
                  <For each={gameLanguages}>{(l) => <option value={l.code}>{l.label}</option>}</For>
                </select>
              </Section>

              <Section title={t()('settings.conexao')} icon={<Globe class="h-5 w-5 text-gold" />} testid="section-connection">
                <label class="flex flex-col gap-1.5 text-sm">
                  <span class="font-semibold text-foreground">{t()('config.realmlist')}</span>
                  <span class="flex items-center gap-2">
                    <Server class="h-4 w-4 shrink-0 text-muted-foreground" />
                    <input
                      type="text"
                      data-testid="realmlist-input"
                      class="min-w-0 flex-1 rounded-md border border-border bg-background/70 px-3 py-2 text-sm text-foreground"
                      value={displayRealmlist(cfg().realmlist)}
                      onInput={(e) => typeRealmlist(e.currentTarget)}
                    />
                  </span>
                </label>
                <p class="text-xs text-muted-foreground">{t()('settings.realmlistAuto')}</p>
              </Section>
            </div>

            <LauncherUpdateSection />

            <Section title={t()('config.manutencao')} icon={<Wrench class="h-5 w-5 text-gold" />} testid="section-maintenance">
              <Show when={message()}>{(m) => <SettingsMessageBox message={m()} />}</Show>
              <div class="grid gap-2 sm:grid-cols-2">
                <button type="button" class={actionClass} disabled={actionsDisabled()} onClick={() => void runIntegrityCheck()}>
                  {spinnerOr(busy(), <ShieldCheck class="h-4 w-4 shrink-0 text-gold" />)}
                  {t()('config.verificarIntegridade')}
                </button>
                <button type="button" class={actionClass} disabled={actionsDisabled()} onClick={() => void checkPatchInSettings()}>
                  {spinnerOr(checkingPatch(), <RefreshCw class="h-4 w-4 shrink-0 text-gold" />)}
                  {t()('config.verificarPatchJogo')}
                </button>
                <button type="button" class={actionClass} disabled={actionsDisabled()} onClick={() => void runCacheCleanup()}>
                  {spinnerOr(busy(), <Trash class="h-4 w-4 shrink-0 text-gold" />)}
                  {t()('config.limparCache')}
                </button>
                <button
                  type="button"
                  class={classNames(actionClass, 'border-destructive/40 text-destructive hover:bg-destructive/10')}
                  disabled={actionsDisabled()}
                  onClick={() => void resetSettings()}
                >
                  {spinnerOr(busy(), <RotateCcw class="h-4 w-4 shrink-0" />)}
                  {t()('config.redefinir')}
                </button>
              </div>
              <Show when={patchCardShown() && patchInfo()}>
                {(info) => <SettingsPatchCard info={info()} disabled={actionsDisabled()} onApply={() => void applyPatchInSettings()} />}
              </Show>
              <Show when={applyingPatch()}>
                <SettingsPatchProgress progress={patchProgress()} />
              </Show>
              <p class="text-xs text-muted-foreground" data-testid="version-line">
                {t()('config.versaoLauncher')} {version()}
                {CLIENT_LINE}
              </p>
            </Section>
          </>
        )}
      </Show>
    </div>
  );
}
