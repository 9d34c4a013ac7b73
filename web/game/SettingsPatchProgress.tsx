// The settings screen's patch progress panel, shown while a patch is applied.
import { Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Pause from 'lucide-solid/icons/pause';
import { useT } from '../i18n';
import { cancelPatchDownload, pausePatchDownload, resumePatchDownload } from './download';
import type { PatchProgress } from './patch';
import { isExtracting, patchControlsShown, settingsPatchLabel } from './patchLabels';

export function SettingsPatchProgress(props: { progress: PatchProgress | null }) {
  const t = useT();
  const paused = () => props.progress?.estado === 'pausado';
  const percent = () => props.progress?.porcentagem ?? 0;
  const control = (fn: () => Promise<void>, what: string) => () =>
    fn().catch((err) => console.error(`[PATCH] Falha ao ${what}:`, err));
  const buttonClass = 'rounded-md border border-border px-3 py-1 text-xs font-semibold hover:bg-secondary';

  return (
    <div class="flex flex-col gap-2 rounded-lg border border-border bg-secondary/30 p-4" data-testid="settings-patch-progress">
      <div class="flex items-center gap-2 text-sm">
        <Show when={paused()} fallback={<LoaderCircle class="h-4 w-4 shrink-0 animate-spin text-gold" />}>
          <Pause class="h-4 w-4 shrink-0 text-gold" />
        </Show>
        <span class="min-w-0 wrap-anywhere" data-testid="settings-patch-label">{settingsPatchLabel(props.progress, t())}</span>
      </div>
      <Show when={props.progress}>
        {(p) => (
          <>
            {/* No width animation: the bar stands where the figures say, also at the end. */}
            <div class="h-2 w-full overflow-hidden rounded-full bg-muted" data-testid="settings-patch-track">
              <div class="h-full rounded-full bg-gold" data-testid="settings-patch-fill" style={{ width: `${percent()}%` }} />
            </div>
            <div class="flex justify-between text-xs text-muted-foreground" data-testid="settings-patch-row">
              <span>{isExtracting(p()) ? `${p().arquivo_atual ?? 0} / ${p().total_arquivos ?? 0}` : `${percent()}%`}</span>
              <span>{percent()}%</span>
            </div>
          </>
        )}
      </Show>
      <Show when={patchControlsShown(props.progress)}>
        <div class="flex gap-2">
          <Show
            when={paused()}
            fallback={
              <button type="button" class={buttonClass} onClick={control(pausePatchDownload, 'pausar')}>
                {t()('action.pausarDownload')}
              </button>
            }
          >
            <button type="button" class={buttonClass} onClick={control(resumePatchDownload, 'retomar')}>
              {t()('action.retomarDownload')}
            </button>
          </Show>
          <button type="button" class={`${buttonClass} text-destructive`} onClick={control(cancelPatchDownload, 'cancelar')}>
            {t()('action.cancelarDownload')}
          </button>
        </div>
      </Show>
    </div>
  );
}
