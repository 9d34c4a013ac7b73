import { Show } from 'solid-js';
import Eye from 'lucide-solid/icons/eye';
import EyeOff from 'lucide-solid/icons/eye-off';
import Globe from 'lucide-solid/icons/globe';
import Newspaper from 'lucide-solid/icons/newspaper';
import Pencil from 'lucide-solid/icons/pencil';
import Trash2 from 'lucide-solid/icons/trash';
import { getLocale, useT } from '../i18n';
import { classNames } from '../shell/classNames';
import type { AdminNewsRecord } from './newsApi';
import { localDate } from './texts';

export interface NewsRowProps {
  item: AdminNewsRecord;
  /** An action on this item runs: its buttons wait. */
  busy: boolean;
  onTogglePublish: () => void;
  onEdit: () => void;
  onDelete: () => void;
  onMenu: (x: number, y: number) => void;
}

/** One news item of the admin list. */
export function NewsRow(props: NewsRowProps) {
  const t = useT();
  const btn = 'rounded-md p-2 transition-colors disabled:cursor-not-allowed disabled:opacity-50';
  return (
    <li
      class="flex items-center gap-4 rounded-lg border border-border/60 bg-card/60 p-3 backdrop-blur"
      data-news-id={String(props.item.id)}
      onContextMenu={(e) => {
        e.preventDefault();
        props.onMenu(e.clientX, e.clientY);
      }}
    >
      <div class="flex h-14 w-20 shrink-0 items-center justify-center overflow-hidden rounded-md bg-secondary">
        <Show when={props.item.imagemUrl} fallback={<Newspaper class="h-6 w-6 text-muted-foreground" />}>
          {(src) => <img src={src()} alt="" class="h-full w-full object-cover" />}
        </Show>
      </div>
      <div class="min-w-0 flex-1">
        <p class="flex items-center gap-2 truncate font-semibold text-foreground">
          <span class="truncate">{props.item.titulo}</span>
          <Show when={props.item.tituloEn}>
            <Globe class="h-3.5 w-3.5 shrink-0 text-muted-foreground" aria-label="EN" />
          </Show>
        </p>
        <p class="mt-0.5 truncate text-xs text-muted-foreground">
          <span class="font-mono">{props.item.slug}</span> · {localDate(props.item.criadoEm, getLocale() === 'pt' ? 'pt-BR' : 'en-US')}
        </p>
      </div>
      <button
        type="button"
        disabled={props.busy}
        data-action="toggle-publish"
        title={t()(props.item.publicado ? 'admin.despublicar' : 'admin.publicar')}
        class={classNames(
          'flex items-center gap-1.5 rounded-md px-2.5 py-1.5 text-xs font-medium transition-colors disabled:cursor-not-allowed disabled:opacity-50',
          props.item.publicado ? 'bg-chart-4/15 text-chart-4 hover:bg-chart-4/25' : 'bg-secondary text-muted-foreground hover:text-foreground',
        )}
        onClick={() => props.onTogglePublish()}
      >
        <Show when={props.item.publicado} fallback={<EyeOff class="h-3.5 w-3.5" />}>
          <Eye class="h-3.5 w-3.5" />
        </Show>
        {t()(props.item.publicado ? 'admin.publicado' : 'admin.rascunho')}
      </button>
      <button
        type="button"
        disabled={props.busy}
        data-action="edit"
        title={t()('admin.editar')}
        aria-label={t()('admin.editar')}
        class={classNames(btn, 'text-muted-foreground hover:bg-secondary hover:text-foreground')}
        onClick={() => props.onEdit()}
      >
        <Pencil class="h-4 w-4" />
      </button>
      <button
        type="button"
        disabled={props.busy}
        data-action="delete"
        title={t()('menu.excluirNoticia')}
        aria-label={t()('menu.excluirNoticia')}
        class={classNames(btn, 'text-muted-foreground hover:bg-destructive/10 hover:text-destructive')}
        onClick={() => props.onDelete()}
      >
        <Trash2 class="h-4 w-4" />
      </button>
    </li>
  );
}
