import X from 'lucide-solid/icons/x';
import { useT } from '../../i18n';

/** An attached image at up to the window's size; the backdrop or the button closes it. */
export function ImageViewer(props: { src: string; onFechar: () => void }) {
  const t = useT();
  return (
    <div
      class="fixed inset-0 z-[400] flex items-center justify-center bg-black/95 p-6"
      role="dialog"
      aria-modal="true"
      data-testid="image-viewer"
      onClick={() => props.onFechar()}
    >
      <button
        type="button"
        aria-label={t()('sup.fechar')}
        class="absolute right-4 top-4 rounded-md p-2 text-white/80 transition-colors hover:bg-white/10 hover:text-white"
        onClick={(e) => {
          e.stopPropagation();
          props.onFechar();
        }}
      >
        <X class="h-6 w-6" />
      </button>
      <img src={props.src} alt="" class="max-h-full max-w-full object-contain" onClick={(e) => e.stopPropagation()} />
    </div>
  );
}
