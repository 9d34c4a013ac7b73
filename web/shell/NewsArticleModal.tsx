import { createSignal, onMount, Show } from 'solid-js';
import ArrowLeft from 'lucide-solid/icons/arrow-left';
import Calendar from 'lucide-solid/icons/calendar';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import X from 'lucide-solid/icons/x';
import { useT } from '../i18n';
import { formatLongDate, getNewsArticle, resolveImageUrl, type NewsRecord } from './news';

type Renderer = typeof import('./markdown').markdownToSafeHtml;

/** The article renderer's chunk (marked and DOMPurify), fetched with the first article or by the idle prefetch. */
export const markdownRenderer = { preload: () => import('./markdown') };

/** Full-window view of one news article. Only its two buttons close it. */
export function NewsArticleModal(props: { slug: string; onFechar: () => void }) {
  const t = useT();
  const slug = props.slug;
  const [carregando, setCarregando] = createSignal(true);
  const [erro, setErro] = createSignal(false);
  const [noticia, setNoticia] = createSignal<NewsRecord | null>(null);

  let markdownToSafeHtml: Renderer = () => '';

  // The Markdown renderer is a chunk of its own (the start does not load it);
  // it is asked for together with the article, and the article shows once both are here.
  onMount(async () => {
    try {
      const [artigo, renderer] = await Promise.all([getNewsArticle(slug), markdownRenderer.preload()]);
      markdownToSafeHtml = renderer.markdownToSafeHtml;
      setNoticia(artigo);
    } catch {
      setErro(true);
    } finally {
      setCarregando(false);
    }
  });

  return (
    <div class="fixed inset-0 z-50 flex items-center justify-center bg-background/80 p-4 backdrop-blur-sm" role="dialog" aria-modal="true">
      <div class="flex max-h-[90vh] w-full max-w-3xl flex-col overflow-hidden rounded-xl border border-border/60 bg-card shadow-2xl shadow-black/50">
        <div class="flex items-center justify-between border-b border-border/60 px-4 py-3">
          <button
            type="button"
            class="flex items-center gap-2 rounded-md px-2 py-1 text-sm text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
            onClick={() => props.onFechar()}
          >
            <ArrowLeft class="h-4 w-4" />
            {t()('news.voltar')}
          </button>
          <button
            type="button"
            aria-label={t()('title.fechar')}
            class="rounded-md p-1 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
            onClick={() => props.onFechar()}
          >
            <X class="h-5 w-5" />
          </button>
        </div>
        <div class="min-h-0 flex-1 overflow-y-auto">
          <Show when={!carregando()} fallback={
            <div class="flex items-center justify-center gap-2 p-10 text-sm text-muted-foreground">
              <LoaderCircle class="h-5 w-5 animate-spin" />
              {t()('news.carregandoNoticia')}
            </div>
          }>
            <Show when={!erro() && noticia()} fallback={<p class="p-10 text-center text-sm text-destructive">{t()('news.erroNoticia')}</p>}>
              {(n) => (
                <article data-testid="news-article">
                  <Show when={resolveImageUrl(n().imagemUrl)}>
                    {(src) => (
                      <div class="relative h-56 w-full sm:h-72">
                        <img src={src()} alt={n().titulo} class="h-full w-full object-cover" />
                        <div class="absolute inset-0 bg-gradient-to-t from-card via-card/20 to-transparent" />
                      </div>
                    )}
                  </Show>
                  <div class="p-6">
                    <p class="flex items-center gap-1.5 text-xs text-muted-foreground">
                      <Calendar class="h-3.5 w-3.5" />
                      {formatLongDate(n().criadoEm)}
                    </p>
                    <h2 class="mt-2 font-serif text-2xl font-black text-foreground sm:text-3xl">{n().titulo}</h2>
                    <Show when={n().resumo}>
                      <p class="mt-3 font-medium text-foreground/80">{n().resumo}</p>
                    </Show>
                    <div
                      class="news-body mt-4 whitespace-pre-wrap text-sm leading-relaxed text-foreground/85"
                      data-testid="news-body"
                      innerHTML={markdownToSafeHtml(typeof n().conteudo === 'string' ? n().conteudo : '')}
                    />
                  </div>
                </article>
              )}
            </Show>
          </Show>
        </div>
      </div>
    </div>
  );
}
