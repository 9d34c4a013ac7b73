import X from 'lucide-solid/icons/x';
import { useT } from '../../i18n';

/** Thumbnail of the image about to be sent, with its remove button. */
export function AttachedImage(props: { src: string; onRemover: () => void }) {
  const t = useT();
  return (
    <div class="relative h-16 w-16 shrink-0 overflow-hidden rounded-md border border-border/60" data-testid="attached-image">
      <img src={props.src} alt="" class="h-full w-full object-cover" />
      <button
        type="button"
        aria-label={t()('admin.cancelar')}
        class="absolute right-0.5 top-0.5 rounded-full bg-background/80 p-0.5 text-foreground transition-colors hover:bg-destructive"
        onClick={() => props.onRemover()}
      >
        <X class="h-3 w-3" />
      </button>
    </div>
  );
}
