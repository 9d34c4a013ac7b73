import { Show } from 'solid-js';
import Package from 'lucide-solid/icons/package';
import Trash2 from 'lucide-solid/icons/trash';
import { formatPatchSize } from './patchUpload';
import type { PatchRecord } from './patches';
import { enPt, localDate } from './texts';
import { getLocale } from '../i18n';

/** One entry of the patch registry. */
export function PatchRow(props: { patch: PatchRecord; busy: boolean; onDelete: () => void }) {
  const p = () => props.patch;
  return (
    <li class="flex items-start gap-4 rounded-lg border border-border/60 bg-card/60 p-3 backdrop-blur" data-patch-id={String(p().id)}>
      <div class="flex h-10 w-10 shrink-0 items-center justify-center rounded-md bg-accent/15 text-accent">
        <Package class="h-5 w-5" />
      </div>
      <div class="min-w-0 flex-1">
        <p class="font-semibold text-foreground">
          {enPt('Version', 'Versão')} {p().versao}
        </p>
        <p class="mt-0.5 truncate text-xs text-muted-foreground">
          {p().nome_arquivo} · {formatPatchSize(p().tamanho_bytes)} · {localDate(p().criado_em, getLocale() === 'en' ? 'en-US' : 'pt-BR')} ·{' '}
          {p().downloads} downloads
        </p>
        <Show when={p().notas}>
          <p class="mt-1 line-clamp-2 whitespace-pre-line text-sm text-foreground/80" data-testid="patch-notes">
            {p().notas}
          </p>
        </Show>
      </div>
      <button
        type="button"
        disabled={props.busy}
        data-action="delete-patch"
        aria-label={enPt('Delete', 'Excluir')}
        title={enPt('Delete', 'Excluir')}
        class="rounded-md p-2 text-muted-foreground transition-colors hover:bg-destructive/10 hover:text-destructive disabled:cursor-not-allowed disabled:opacity-50"
        onClick={() => props.onDelete()}
      >
        <Trash2 class="h-4 w-4" />
      </button>
    </li>
  );
}
