import { Show } from 'solid-js';
import ImageUp from 'lucide-solid/icons/image-up';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../i18n';
import { markdownToSafeHtml } from '../shell/markdown';

export interface NewsLanguageFieldsProps {
  lang: 'pt' | 'en';
  titulo: string;
  resumo: string;
  conteudo: string;
  imagemUrl: string;
  onTitulo: (v: string) => void;
  onResumo: (v: string) => void;
  onConteudo: (v: string) => void;
  onImagemUrl: (v: string) => void;
  /** The Portuguese section has the slug. */
  slug?: string;
  onSlug?: (v: string) => void;
  preview: boolean;
  onTogglePreview: () => void;
  uploading: boolean;
  onUpload: () => void;
}

export const inputClass =
  'w-full rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground placeholder:text-muted-foreground/70 focus:border-accent focus:outline-none disabled:opacity-60';
const labelClass = 'mb-1 block text-xs font-medium text-muted-foreground';

/** One language's fields of the news form: title (and slug), summary, content with preview, image. */
export function NewsLanguageFields(props: NewsLanguageFieldsProps) {
  const t = useT();
  const pt = () => props.lang === 'pt';
  const star = () => (pt() ? ' *' : '');
  const id = (name: string) => `news-${props.lang}-${name}`;

  return (
    <section class="flex flex-col gap-3 rounded-lg border border-border/60 bg-card/40 p-4" data-news-lang={props.lang}>
      <h3 class="flex items-center gap-2 text-sm font-semibold text-foreground">
        <span class="rounded bg-accent/20 px-1.5 py-0.5 text-[10px] font-bold tracking-wide text-accent">{pt() ? 'PT-BR' : 'EN-US'}</span>
        {t()(pt() ? 'admin.versaoPortugues' : 'admin.versaoIngles')}
      </h3>
      <div class={pt() ? 'grid gap-3 md:grid-cols-2' : ''}>
        <div>
          <label class={labelClass} for={id('titulo')}>
            {t()('admin.titulo')}
            {star()}
          </label>
          <input
            id={id('titulo')}
            class={inputClass}
            value={props.titulo}
            placeholder={t()(pt() ? 'admin.phTituloPT' : 'admin.phTituloEN')}
            onInput={(e) => props.onTitulo(e.currentTarget.value)}
          />
        </div>
        <Show when={pt()}>
          <div>
            <label class={labelClass} for={id('slug')}>
              Slug *
            </label>
            <input
              id={id('slug')}
              class={inputClass + ' font-mono'}
              value={props.slug ?? ''}
              placeholder="url-da-noticia"
              onInput={(e) => props.onSlug?.(e.currentTarget.value)}
            />
          </div>
        </Show>
      </div>
      <div>
        <label class={labelClass} for={id('resumo')}>
          {t()('admin.resumo')}
        </label>
        <textarea
          id={id('resumo')}
          rows={2}
          class={inputClass}
          value={props.resumo}
          placeholder={t()(pt() ? 'admin.phResumoPT' : 'admin.phResumoEN')}
          onInput={(e) => props.onResumo(e.currentTarget.value)}
        />
      </div>
      <div>
        <div class="mb-1 flex items-center justify-between">
          <label class={labelClass + ' mb-0'} for={id('conteudo')}>
            {t()('admin.conteudo')}
            {star()}
          </label>
          <button
            type="button"
            data-action="toggle-preview"
            class="text-xs font-medium text-accent hover:underline"
            onClick={() => props.onTogglePreview()}
          >
            {t()(props.preview ? 'admin.editar' : 'admin.preview')}
          </button>
        </div>
        <Show
          when={props.preview}
          fallback={
            <textarea
              id={id('conteudo')}
              rows={8}
              class={inputClass + ' font-mono'}
              value={props.conteudo}
              placeholder={t()(pt() ? 'admin.phConteudoPT' : 'admin.phConteudoEN')}
              onInput={(e) => props.onConteudo(e.currentTarget.value)}
            />
          }
        >
          {/* The same sanitiser as the public news: staff Markdown never runs script here. */}
          <div
            class="news-body min-h-40 rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm leading-relaxed text-foreground/85"
            data-testid={`news-preview-${props.lang}`}
            innerHTML={markdownToSafeHtml(props.conteudo)}
          />
        </Show>
      </div>
      <div>
        <label class={labelClass} for={id('imagem')}>
          {t()('admin.imagemUrl')}
        </label>
        <div class="flex gap-2">
          <input
            id={id('imagem')}
            class={inputClass}
            value={props.imagemUrl}
            placeholder="Link"
            onInput={(e) => props.onImagemUrl(e.currentTarget.value)}
          />
          <button
            type="button"
            data-action="upload-image"
            disabled={props.uploading}
            class="flex shrink-0 items-center gap-1.5 rounded-md bg-secondary px-3 py-2 text-xs font-medium text-foreground transition-colors hover:bg-secondary/70 disabled:cursor-not-allowed disabled:opacity-60"
            onClick={() => props.onUpload()}
          >
            <Show when={props.uploading} fallback={<ImageUp class="h-4 w-4" />}>
              <LoaderCircle class="h-4 w-4 animate-spin" />
            </Show>
            {t()('admin.upload')}
          </button>
        </div>
        <p class="mt-1 text-[11px] text-muted-foreground">{t()('admin.imagemHint')}</p>
        <Show when={props.imagemUrl}>
          <img src={props.imagemUrl} alt={pt() ? 'Preview PT' : 'Preview EN'} class="mt-2 max-h-40 rounded-md border border-border/60 object-cover" />
        </Show>
      </div>
    </section>
  );
}
