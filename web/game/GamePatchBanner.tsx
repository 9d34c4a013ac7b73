// The game bar's patch banner: a published patch to apply, or the applied
// one to apply again.
import { Show } from 'solid-js';
import Package from 'lucide-solid/icons/package';
import { fillPlaceholder, useT } from '../i18n';
import type { InfoPatch } from './patch';

export function GamePatchBanner(props: { info: InfoPatch; onApply: () => void }) {
  const t = useT();
  const text = () =>
    fillPlaceholder(t()(props.info.patch_disponivel ? 'action.patchDisponivel' : 'action.reaplicarPatch'), '{v}', props.info.versao_remota);
  return (
    <div class="flex min-w-0 items-center gap-2 rounded-md border border-gold/30 bg-gold/10 px-2 py-1 text-xs text-gold" data-testid="patch-banner">
      <Package class="h-3.5 w-3.5 shrink-0" />
      <span class="min-w-0 truncate" title={text()}>
        {text()}
      </span>
      <button
        type="button"
        class="ml-auto shrink-0 rounded bg-gold/20 px-2 py-0.5 font-semibold hover:bg-gold/30"
        onClick={() => props.onApply()}
      >
        <Show when={props.info.patch_disponivel} fallback={t()('action.reaplicar')}>
          {t()('action.aplicar')}
        </Show>
      </button>
    </div>
  );
}
