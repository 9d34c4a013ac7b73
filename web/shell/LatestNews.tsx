import { createEffect, createSignal, For, on, onMount, Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { getLocale, useT } from '../i18n';
import { NewsArticleModal } from './NewsArticleModal';
import { cachedNewsLocale, formatRelativeDay, getNews, newsList, newsLoading, resolveImageUrl } from './news';

/** The four newest news items of the home screen, with the article view. */
export function LatestNews(props: { onVerTodas: () => void }) {
  const t = useT();
  const [erro, setErro] = createSignal(false);
  const [slugAberto, setSlugAberto] = createSignal<string | null>(null);
  let idiomaCarregado = getLocale();

  function carregar() {
    setErro(false);
    getNews().catch(() => setErro(true));
  }

  onMount(() => {
    if (newsList().length === 0 || cachedNewsLocale() !== getLocale()) carregar();
    idiomaCarregado = getLocale();
  });

  createEffect(
    on(
      getLocale,
      (idioma) => {
        if (idioma === idiomaCarregado) return;
        idiomaCarregado = idioma;
        carregar();
      },
      { defer: true },
    ),
  );

  const itens = () => newsList().slice(0, 4);

  return (
    <section class="flex w-full flex-col gap-3 lg:w-80 xl:w-96" data-testid="latest-news">
      <div class="flex items-center justify-between">
        <h2 class="font-serif text-lg text-foreground">{t()('news.ultimas')}</h2>
        <button
          type="button"
          class="rounded-sm px-2 py-1 text-xs font-medium text-gold transition-colors hover:bg-secondary hover:text-gold/80"
          onClick={() => props.onVerTodas()}
        >
          {t()('news.verTodas')}
        </button>
      </div>

      <Show when={newsLoading()}>
        <div class="flex items-center gap-2 text-sm text-muted-foreground">
          <LoaderCircle class="h-4 w-4 animate-spin" />
          {t()('news.carregando')}
        </div>
      </Show>
      <Show when={erro() && !newsLoading()}>
        <p class="text-sm text-destructive">{t()('news.erro')}</p>
      </Show>
      <Show when={!newsLoading() && !erro() && newsList().length === 0}>
        <p class="text-sm text-muted-foreground">{t()('news.semNoticias')}</p>
      </Show>

      <ul class="flex flex-col gap-2">
        <For each={itens()}>
          {(item) => (
            <li>
              <button
                type="button"
                class="group flex w-full items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-2 text-left backdrop-blur transition-colors hover:border-gold/40 hover:bg-card/80"
                data-testid="news-item"
                onClick={() => setSlugAberto(item.slug)}
              >
                <Show when={resolveImageUrl(item.imagemUrl)} fallback={<div class="h-14 w-20 shrink-0 rounded-md bg-secondary" />}>
                  {(src) => (
                    <div class="h-14 w-20 shrink-0 overflow-hidden rounded-md">
                      <img src={src()} alt="" class="h-full w-full object-cover transition-transform duration-300 group-hover:scale-105" />
                    </div>
                  )}
                </Show>
                <div class="min-w-0 flex-1">
                  <p class="line-clamp-2 text-sm font-semibold text-foreground">{item.titulo}</p>
                  <p class="mt-0.5 text-xs text-muted-foreground">{formatRelativeDay(item.criadoEm)}</p>
                </div>
              </button>
            </li>
          )}
        </For>
      </ul>

      <Show when={slugAberto()}>
        {(slug) => <NewsArticleModal slug={slug()} onFechar={() => setSlugAberto(null)} />}
      </Show>
    </section>
  );
}
