import RefreshCw from 'lucide-solid/icons/refresh-cw';
import { useT } from '../i18n';

/** Shown in the page area when a screen could not be loaded or drawn; the frame stays usable. */
export function ScreenLoadError(props: { onRetry: () => void }) {
  const t = useT();
  return (
    <div
      class="mx-auto mt-12 flex max-w-md flex-col items-center gap-4 rounded-xl border border-border/60 bg-card/60 p-6 text-center backdrop-blur"
      role="alert"
      data-testid="screen-load-error"
    >
      <p class="text-sm text-foreground">{t()('pagina.erroCarregar')}</p>
      <button
        type="button"
        class="flex items-center gap-2 rounded-md bg-gold/15 px-4 py-2 text-sm font-medium text-gold transition-colors hover:bg-gold/25"
        onClick={() => props.onRetry()}
      >
        <RefreshCw class="h-4 w-4" aria-hidden="true" />
        {t()('pagina.tentarNovamente')}
      </button>
    </div>
  );
}
