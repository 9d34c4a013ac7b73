// The footer of the main window: the install and play roads of the game,
// one status area on the left and the main button on the right.
import { For, Match, onCleanup, onMount, Show, Switch } from 'solid-js';
import CircleCheck from 'lucide-solid/icons/circle-check';
import Download from 'lucide-solid/icons/download';
import FolderOpen from 'lucide-solid/icons/folder-open';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Pause from 'lucide-solid/icons/pause';
import Play from 'lucide-solid/icons/play';
import TriangleAlert from 'lucide-solid/icons/triangle-exclamation-point';
import { useT } from '../i18n';
import { createGameBarController } from './gameBarController';
import { GamePatchBanner } from './GamePatchBanner';
import { GamePatchPanel } from './GamePatchPanel';

const linkClass = 'text-xs font-semibold text-gold hover:underline';
const choiceClass =
  'flex items-center gap-1.5 rounded-md border border-border bg-secondary/60 px-3 py-1.5 text-xs font-semibold text-foreground hover:bg-secondary';

export function GameBar() {
  const t = useT();
  const bar = createGameBarController(t);
  onMount(() => bar.start());
  onCleanup(() => bar.dispose());

  const downloadControlsShown = () => {
    const f = bar.fase();
    return f === 'baixando' || f === 'pausado' || f === 'retentando';
  };
  const patchBannerShown = () => {
    const info = bar.patchInfo();
    return !!info && (info.patch_disponivel || info.pode_reaplicar) && !bar.checking() && !bar.applying();
  };
  const continueShown = () => !!(bar.installFolder() ?? bar.config()?.pasta_jogo);

  const mainButton = () => {
    const s = bar.estado();
    if (s === 'pronto') return { label: t()('action.jogar'), icon: 'play', disabled: bar.checking() || bar.applying() || bar.launching(), run: bar.play };
    if (s === 'jogando') return { label: t()('action.emExecucao'), icon: 'play', disabled: true, run: () => {} };
    if (s === 'instalando') return { label: `${t()('action.instalar')}...`, icon: 'spin', disabled: true, run: () => {} };
    if (s === 'carregando') return { label: t()('action.jogar'), icon: 'spin', disabled: true, run: () => {} };
    return { label: t()('action.instalar'), icon: 'download', disabled: s === 'escolha', run: bar.startInstall };
  };

  return (
    <footer
      class="relative flex min-h-16 shrink-0 items-center gap-4 border-t border-border/60 bg-background/85 px-4 py-2 backdrop-blur lg:px-6"
      data-testid="game-bar"
      data-estado={bar.estado()}
      data-fase={bar.fase() ?? ''}
    >
      <div class="flex min-w-0 flex-1 flex-col gap-1.5 text-sm">
        <Switch>
          <Match when={bar.estado() === 'carregando'}>
            <div class="flex items-center gap-2 text-muted-foreground">
              <LoaderCircle class="h-4 w-4 animate-spin" />
              <span>{t()('action.verificando')}</span>
            </div>
          </Match>
          <Match when={bar.estado() === 'escolha'}>
            <div class="flex flex-wrap items-center gap-2">
              <span class="font-semibold text-foreground">{t()('action.jaTemJogo')}</span>
              <button type="button" class={choiceClass} onClick={() => void bar.selectExisting()}>
                <FolderOpen class="h-3.5 w-3.5" />
                {t()('action.simSelecionar')}
              </button>
              <button type="button" class={choiceClass} onClick={() => void bar.downloadNow()}>
                <Download class="h-3.5 w-3.5" />
                {t()('action.naoBaixar')}
              </button>
              <button type="button" class="px-2 text-xs text-muted-foreground hover:text-foreground" onClick={() => bar.cancelChoice()}>
                {t()('action.cancelar')}
              </button>
            </div>
          </Match>
          <Match when={bar.estado() === 'nao_instalado'}>
            <div class="flex items-center gap-2 text-muted-foreground">
              <TriangleAlert class="h-4 w-4 shrink-0 text-gold" />
              <span>{bar.config()?.pasta_jogo ? t()('action.pastaProntaInstalar') : t()('action.naoInstalado')}</span>
            </div>
          </Match>
          <Match when={bar.estado() === 'instalando'}>
            <div class="flex items-center gap-2 text-foreground">
              <Show when={bar.fase() === 'pausado'} fallback={<Download class="h-4 w-4 shrink-0 text-gold" />}>
                <Pause class="h-4 w-4 shrink-0 text-gold" />
              </Show>
              <span class="min-w-0 flex-1 truncate" data-testid="status-text" title={bar.statusText()}>
                {bar.statusText()}
              </span>
              <span class="shrink-0 font-semibold tabular-nums" data-testid="progress-percent">
                {Math.floor(bar.progress())}%
              </span>
            </div>
            {/* The width is animated over 300 ms on the way, but not into its ends: at 0 and at
                100 the bar stands where the figures say at once, so it never lags the end. */}
            <div class="h-1.5 w-full overflow-hidden rounded-full bg-muted" data-testid="progress-track">
              <div
                class={`h-full rounded-full bg-gold${bar.progress() > 0 && bar.progress() < 100 ? ' transition-[width] duration-300' : ''}`}
                data-testid="progress-fill"
                style={{ width: `${bar.progress()}%` }}
              />
            </div>
            <Show when={downloadControlsShown()}>
              <div class="flex flex-wrap gap-x-3">
                <Show
                  when={bar.fase() === 'pausado'}
                  fallback={
                    <button type="button" class={linkClass} onClick={() => void bar.pauseDownload()}>
                      {t()('action.pausarDownload')}
                    </button>
                  }
                >
                  <button type="button" class={linkClass} onClick={() => void bar.resumeDownload()}>
                    {t()('action.retomarDownload')}
                  </button>
                </Show>
                <button type="button" class="text-xs font-semibold text-destructive hover:underline" onClick={() => void bar.cancelDownload()}>
                  {t()('action.cancelarDownload')}
                </button>
              </div>
            </Show>
          </Match>
          {/* While a patch is checked or applied its panel is the status: not yet ready to play. */}
          <Match when={bar.estado() === 'pronto' && !bar.checking() && !bar.applying()}>
            <div class="flex items-center gap-2 text-chart-4">
              <CircleCheck class="h-4 w-4 shrink-0" />
              <span>{t()('action.prontoJogar')}</span>
            </div>
          </Match>
          <Match when={bar.estado() === 'jogando'}>
            <div class="flex items-center gap-2 text-chart-4">
              <Play class="h-4 w-4 shrink-0" />
              <span>{t()('action.jogoExecutando')}</span>
            </div>
          </Match>
          <Match when={bar.estado() === 'erro'}>
            <div class="flex min-w-0 items-center gap-2 text-destructive">
              <TriangleAlert class="h-4 w-4 shrink-0" />
              <span class="min-w-0 truncate" data-testid="error-text" title={bar.errorText() ?? ''}>
                {bar.errorText() || t()('action.erroDesconhecido')}
              </span>
            </div>
            <div class="flex flex-wrap gap-x-3">
              <Show when={continueShown()}>
                <button type="button" class={linkClass} onClick={() => void bar.continueDownload()}>
                  {t()('action.continuarDownload')}
                </button>
              </Show>
              <button type="button" class={linkClass} onClick={() => void bar.load()}>
                {t()('action.tentarNovamente')}
              </button>
            </div>
          </Match>
        </Switch>
        <Show when={bar.problems().length > 0}>
          <div class="min-w-0 text-xs text-gold wrap-anywhere" data-testid="integrity-warnings">
            <span class="font-semibold">{t()('action.integridadeAvisos')}</span>
            <For each={bar.problems()}>{(p) => <span class="ml-2">· {p}</span>}</For>
          </div>
        </Show>
        <Show when={patchBannerShown() && bar.patchInfo()}>
          {(info) => <GamePatchBanner info={info()} onApply={() => void bar.applyFromBanner()} />}
        </Show>
        <Show when={bar.checking() || bar.applying()}>
          <GamePatchPanel checking={bar.checking()} applying={bar.applying()} progress={bar.patchProgress()} />
        </Show>
      </div>
      <button
        type="button"
        data-testid="main-button"
        class="flex h-11 shrink-0 items-center gap-2 rounded-md px-6 font-serif text-base font-bold uppercase tracking-wider transition-colors bg-gold text-background hover:bg-gold/90 disabled:cursor-not-allowed disabled:opacity-60"
        disabled={mainButton().disabled}
        onClick={() => void mainButton().run()}
      >
        <Switch>
          <Match when={mainButton().icon === 'play'}>
            <Play class="h-4 w-4 fill-current" />
          </Match>
          <Match when={mainButton().icon === 'download'}>
            <Download class="h-4 w-4" />
          </Match>
          <Match when={mainButton().icon === 'spin'}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Match>
        </Switch>
        {mainButton().label}
      </button>
    </footer>
  );
}
