// The maintenance card offering a published patch, or the applied one again.
import { Show } from 'solid-js';
import Package from 'lucide-solid/icons/package';
import { useT } from '../i18n';
import type { InfoPatch } from './patch';

export function SettingsPatchCard(props: { info: InfoPatch; disabled: boolean; onApply: () => void }) {
  const t = useT();
  const reapplyOnly = () => !props.info.patch_disponivel && props.info.pode_reaplicar;
  return (
    <div class="flex flex-col gap-2 rounded-lg border border-gold/30 bg-gold/5 p-4" data-testid="settings-patch-card">
      <div class="flex items-center gap-2 font-semibold text-gold">
        <Package class="h-4 w-4 shrink-0" />
        <span>
          {props.info.patch_disponivel ? t()('config.patchDisponivel') : t()('config.reaplicarPatchTitulo')} {props.info.versao_remota}
        </span>
      </div>
      <Show when={props.info.notas}>
        <p class="whitespace-pre-line break-words text-sm text-muted-foreground" data-testid="patch-notes">
          {props.info.notas}
        </p>
      </Show>
      <Show when={reapplyOnly()}>
        <p class="text-xs text-muted-foreground">{t()('config.reaplicarPatchHint')}</p>
      </Show>
      <button
        type="button"
        class="self-start rounded-md bg-gold px-4 py-2 text-sm font-semibold text-background hover:bg-gold/90 disabled:opacity-60"
        disabled={props.disabled}
        onClick={() => props.onApply()}
      >
        {props.info.patch_disponivel ? t()('config.baixarEAplicarPatch') : t()('config.reaplicarPatch')}
      </button>
    </div>
  );
}
