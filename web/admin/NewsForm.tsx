import { createEffect, on, Show } from 'solid-js';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import X from 'lucide-solid/icons/x';
import { useT } from '../i18n';
import { classNames } from '../shell/classNames';
import { NewsLanguageFields } from './NewsLanguageFields';

/** The form's fields, as typed. */
export interface NewsFields {
  titulo: string;
  slug: string;
  resumo: string;
  conteudo: string;
  imagemUrl: string;
  publicado: boolean;
  tituloEn: string;
  resumoEn: string;
  conteudoEn: string;
  imagemUrlEn: string;
}

export interface NewsFormProps {
  fields: NewsFields;
  editing: boolean;
  saving: boolean;
  error: string | null;
  previewPt: boolean;
  previewEn: boolean;
  uploadingPt: boolean;
  uploadingEn: boolean;
  onTitulo: (v: string) => void;
  onSlug: (v: string) => void;
  onField: (name: Exclude<keyof NewsFields, 'titulo' | 'slug' | 'publicado'>, v: string) => void;
  onPublicado: (v: boolean) => void;
  onTogglePreview: (lang: 'pt' | 'en') => void;
  onUpload: (lang: 'pt' | 'en') => void;
  onSubmit: () => void;
  onClose: () => void;
}

/** The two-language news form (create or edit). */
export function NewsForm(props: NewsFormProps) {
  const t = useT();
  let errorBox: HTMLParagraphElement | undefined;
  // The submit button sits at the foot of a long form: a new error at its
  // head is brought into view, or it would go unseen.
  createEffect(
    on(
      () => props.error,
      (erro) => {
        if (erro) errorBox?.scrollIntoView?.({ block: 'nearest' });
      },
    ),
  );
  return (
    <form
      class="flex flex-col gap-4 rounded-xl border border-border/60 bg-card/60 p-5 backdrop-blur"
      data-testid="news-form"
      // Every check is the form's own, with its own messages; the browser's
      // validation bubbles stay out of it.
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        props.onSubmit();
      }}
    >
      <div class="flex items-center justify-between">
        <h2 class="font-serif text-xl font-bold text-foreground">{t()(props.editing ? 'admin.editarNoticia' : 'admin.novaNoticia')}</h2>
        <button
          type="button"
          aria-label={t()('admin.cancelar')}
          class="rounded-md p-1.5 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
          onClick={() => props.onClose()}
        >
          <X class="h-5 w-5" />
        </button>
      </div>
      <Show when={props.error}>
        {(erro) => (
          <p
            ref={errorBox}
            class="flex items-center gap-2 rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive"
            role="alert"
            data-testid="news-form-error"
          >
            <CircleAlert class="h-4 w-4 shrink-0" />
            {erro()}
          </p>
        )}
      </Show>
      <NewsLanguageFields
        lang="pt"
        titulo={props.fields.titulo}
        slug={props.fields.slug}
        resumo={props.fields.resumo}
        conteudo={props.fields.conteudo}
        imagemUrl={props.fields.imagemUrl}
        onTitulo={props.onTitulo}
        onSlug={props.onSlug}
        onResumo={(v) => props.onField('resumo', v)}
        onConteudo={(v) => props.onField('conteudo', v)}
        onImagemUrl={(v) => props.onField('imagemUrl', v)}
        preview={props.previewPt}
        onTogglePreview={() => props.onTogglePreview('pt')}
        uploading={props.uploadingPt}
        onUpload={() => props.onUpload('pt')}
      />
      <NewsLanguageFields
        lang="en"
        titulo={props.fields.tituloEn}
        resumo={props.fields.resumoEn}
        conteudo={props.fields.conteudoEn}
        imagemUrl={props.fields.imagemUrlEn}
        onTitulo={(v) => props.onField('tituloEn', v)}
        onResumo={(v) => props.onField('resumoEn', v)}
        onConteudo={(v) => props.onField('conteudoEn', v)}
        onImagemUrl={(v) => props.onField('imagemUrlEn', v)}
        preview={props.previewEn}
        onTogglePreview={() => props.onTogglePreview('en')}
        uploading={props.uploadingEn}
        onUpload={() => props.onUpload('en')}
      />
      {/* relative: the hidden checkbox is placed in the form, inside the page
          area that scrolls, not at the foot of a column that must not. */}
      <label class="relative flex cursor-pointer items-center gap-3 rounded-lg border border-border/60 bg-card/40 p-4">
        <input
          type="checkbox"
          role="switch"
          class="peer sr-only"
          checked={props.fields.publicado}
          data-testid="news-publish-switch"
          onChange={(e) => props.onPublicado(e.currentTarget.checked)}
        />
        <span
          class={classNames(
            'relative h-5 w-9 shrink-0 rounded-full transition-colors peer-focus-visible:ring-2 peer-focus-visible:ring-accent',
            props.fields.publicado ? 'bg-chart-4' : 'bg-secondary',
          )}
        >
          <span
            class={classNames(
              'absolute top-0.5 h-4 w-4 rounded-full bg-foreground transition-transform',
              props.fields.publicado ? 'translate-x-4' : 'translate-x-0.5',
            )}
          />
        </span>
        <span>
          <span class="block text-sm font-medium text-foreground">{t()('admin.publicar')}</span>
          <span class="block text-xs text-muted-foreground">{t()('admin.publicarDesc')}</span>
        </span>
      </label>
      <div class="flex justify-end gap-2">
        <button
          type="button"
          class="rounded-md px-4 py-2 text-sm font-medium text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
          onClick={() => props.onClose()}
        >
          {t()('admin.cancelar')}
        </button>
        <button
          type="submit"
          disabled={props.saving}
          data-action="save-news"
          class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85 disabled:cursor-not-allowed disabled:opacity-60"
        >
          <Show when={props.saving}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Show>
          {t()(props.editing ? 'admin.salvarAlteracoes' : 'admin.criarNoticia')}
        </button>
      </div>
    </form>
  );
}
