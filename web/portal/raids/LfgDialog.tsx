import { Show, type JSX } from 'solid-js';
import X from 'lucide-solid/icons/x';
import { useT } from '../../i18n';

export const fieldClass =
  'w-full rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground outline-none focus:border-gold/50';
export const labelClass = 'mb-1 block text-xs font-medium text-muted-foreground';

/** A modal dialog of the group finder; it closes only through its own buttons. */
export function LfgDialog(props: { title: string; error: string | null; onClose: () => void; testid: string; children: JSX.Element }) {
  const t = useT();
  return (
    <div class="fixed inset-0 z-[200] flex items-center justify-center" role="dialog" aria-modal="true" data-testid={props.testid}>
      <div class="absolute inset-0 bg-background/80 backdrop-blur-sm" />
      <div class="relative z-10 mx-4 w-full max-w-md rounded-xl border border-border/60 bg-popover p-5 shadow-2xl shadow-black/50">
        <div class="mb-4 flex items-start justify-between gap-3">
          <h2 class="font-serif text-lg font-semibold text-foreground">{props.title}</h2>
          <button
            type="button"
            class="rounded-md p-1 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
            aria-label={t()('lfg.cancelar')}
            title={t()('lfg.cancelar')}
            data-testid="dialog-close"
            onClick={() => props.onClose()}
          >
            <X class="h-4 w-4" />
          </button>
        </div>
        <Show when={props.error}>
          <p class="mb-3 rounded-md border border-destructive/40 bg-destructive/10 p-2.5 text-sm text-destructive" data-testid="dialog-error">
            {props.error}
          </p>
        </Show>
        <div class="flex flex-col gap-3">{props.children}</div>
      </div>
    </div>
  );
}
