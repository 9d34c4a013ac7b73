// The game bar's patch panel: shown while a patch check or a patch
// application runs, with the progress label, a bar and the download controls.
import { Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Pause from 'lucide-solid/icons/pause';
import { useT } from '../i18n';
import { cancelPatchDownload, pausePatchDownload, resumePatchDownload } from './download';
import type { PatchProgress } from './patch';
import { gameBarPatchLabel, patchControlsShown } from './patchLabels';

export function GamePatchPanel(props: { checking: boolean; applying: boolean; progress: PatchProgress | null }) {
  const t = useT();
  const paused = () => props.progress?.estado === 'pausado';
  const label = () => (props.checking ? t()('action.verificando') : gameBarPatchLabel(props.progress, t()));

  const control = (fn: () => Promise<void>, what: string) => () =>
    fn().catch((err) => console.error(`[PATCH] Falha ao ${what}:`, err));

  return (
    <div class="flex min-w-0 flex-col gap-1.5" data-testid="patch-panel">
      <div class="flex items-center gap-2 text-sm text-foreground">
        <Show when={paused()} fallback={<LoaderCircle class="h-4 w-4 shrink-0 animate-spin text-gold" />}>
          <Pause class="h-4 w-4 shrink-0 text-gold" />
        </Show>
        <span class="min-w-0 truncate" data-testid="patch-label" title={label()}>
          {label()}
        </span>
      </div>
      {/* No width animation: the bar stands where the label's figures say, also at the end. */}
      <div class="h-1.5 w-full overflow-hidden rounded-full bg-muted" data-testid="patch-track">
        <div class="h-full rounded-full bg-gold" data-testid="patch-fill" style={{ width: `${props.progress?.porcentagem ?? 0}%` }} />
      </div>
      <Show when={props.applying && patchControlsShown(props.progress)}>
        <div class="flex flex-wrap gap-x-2">
          <Show
            when={paused()}
            fallback={
              <button type="button" class="text-xs text-muted-foreground hover:text-foreground" onClick={control(pausePatchDownload, 'pausar')}>
                {t()('action.pausarDownload')}
              </button>
            }
          >
            <button type="button" class="text-xs text-muted-foreground hover:text-foreground" onClick={control(resumePatchDownload, 'retomar')}>
              {t()('action.retomarDownload')}
            </button>
          </Show>
          <button type="button" class="text-xs text-destructive hover:underline" onClick={control(cancelPatchDownload, 'cancelar')}>
            {t()('action.cancelarDownload')}
          </button>
        </div>
      </Show>
    </div>
  );
}
