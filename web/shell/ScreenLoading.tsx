import { createSignal, onCleanup, Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../i18n';

/** How long a screen may take to arrive before the spinner appears. */
export const screenLoadingDelayMs = 150;

/**
 * Stands in for a screen whose code is still loading. It stays empty for a
 * moment, so a screen that arrives at once does not flash a spinner.
 */
export function ScreenLoading() {
  const t = useT();
  const [shown, setShown] = createSignal(false);
  const timer = setTimeout(() => setShown(true), screenLoadingDelayMs);
  onCleanup(() => clearTimeout(timer));
  return (
    <div class="flex justify-center py-16" role="status" aria-busy="true" data-testid="screen-loading">
      <Show when={shown()}>
        <LoaderCircle class="h-6 w-6 animate-spin text-gold" aria-hidden="true" />
        <span class="sr-only">{t()('pagina.carregando')}</span>
      </Show>
    </div>
  );
}
