import { createSignal, onCleanup, onMount } from 'solid-js';
import Minus from 'lucide-solid/icons/minus';
import Square from 'lucide-solid/icons/square';
import X from 'lucide-solid/icons/x';
import { useT } from '../i18n';
import { appWindow, type Unlisten } from './native';

const BUTTON =
  'flex h-7 w-9 items-center justify-center rounded-sm text-muted-foreground transition-colors hover:text-foreground';

/** The frameless window's own title bar. The bar and its brand group are the drag region. */
export function WindowTitleBar() {
  const t = useT();
  const [maximizado, setMaximizado] = createSignal(false);

  // Answers apply in the order they arrive; a failed query keeps the last value.
  const consultar = () =>
    appWindow.isMaximized().then(
      (v) => setMaximizado(v === true),
      () => {},
    );

  let unlisten: Unlisten | undefined;
  let removido = false;
  onMount(() => {
    consultar();
    appWindow.onResized(() => void consultar()).then(
      (fn) => (removido ? fn() : (unlisten = fn)),
      () => {},
    );
  });
  onCleanup(() => {
    removido = true;
    unlisten?.();
  });

  const alternar = () =>
    appWindow.toggleMaximize().then(
      () => consultar(),
      () => {},
    );

  return (
    <header
      class="flex h-11 items-center justify-between border-b border-border/60 bg-background/80 px-3 backdrop-blur"
      data-corvanta-drag-region=""
      data-testid="title-bar"
    >
      <div class="pointer-events-none flex items-center gap-2.5" data-corvanta-drag-region="">
        <div class="flex h-6 w-6 items-center justify-center rounded-sm bg-gold/15 ring-1 ring-gold/40">
          <img src="/icon.svg" alt="Corvanta" width={16} height={16} class="h-4 w-4" draggable={false} />
        </div>
        <div class="flex items-baseline gap-2">
          <span class="font-serif text-sm font-semibold tracking-wide text-foreground">Corvanta</span>
          <span class="hidden text-[10px] font-medium uppercase tracking-[0.2em] text-muted-foreground sm:inline" data-testid="title-subtitle">
            Mists of Pandaria 5.4.8
          </span>
        </div>
      </div>
      <div class="flex items-center gap-1">
        <button type="button" class={`${BUTTON} hover:bg-secondary`} aria-label={t()('title.minimizar')} onClick={() => appWindow.minimize().catch(() => {})}>
          <Minus class="h-4 w-4" />
        </button>
        <button
          type="button"
          class={`${BUTTON} hover:bg-secondary`}
          aria-label={maximizado() ? t()('title.restaurar') : t()('title.maximizar')}
          data-maximized={maximizado() ? 'true' : 'false'}
          onClick={alternar}
        >
          <Square class="h-3.5 w-3.5" style={{ transform: maximizado() ? 'scale(0.8)' : undefined }} />
        </button>
        <button type="button" class={`${BUTTON} hover:bg-destructive`} aria-label={t()('title.fechar')} onClick={() => appWindow.close().catch(() => {})}>
          <X class="h-4 w-4" />
        </button>
      </div>
    </header>
  );
}
