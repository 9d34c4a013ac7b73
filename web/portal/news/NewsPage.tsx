import { createEffect, createSignal, For, on, onMount, Show } from 'solid-js';
import ArrowRight from 'lucide-solid/icons/arrow-right';
import Calendar from 'lucide-solid/icons/calendar';
import ExternalLink from 'lucide-solid/icons/external-link';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Trash2 from 'lucide-solid/icons/trash';
import { deleteNews } from '../../admin/newsApi';
import { getLocale, useT } from '../../i18n';
import { useAuth } from '../../shell/auth';
import { ContextMenuPopup, type ContextMenuEntry } from '../../shell/ContextMenuPopup';
import { NewsArticleModal } from '../../shell/NewsArticleModal';
import { cachedNewsLocale, formatLongDate, getNews, newsList, newsLoading, resolveImageUrl, type NewsRecord } from '../../shell/news';

function Cover(props: { item: NewsRecord; class: string }) {
  return (
    <Show when={resolveImageUrl(props.item.imagemUrl)} fallback={<div class={`${props.class} bg-secondary`} />}>
      {(src) => (
        <div class={`${props.class} overflow-hidden`}>
          <img
            src={src()}
            alt={String(props.item.titulo ?? '')}
            class="h-full w-full object-cover transition-transform duration-500 group-hover:scale-105"
          />
        </div>
      )}
    </Show>
  );
}

function DateLine(props: { item: NewsRecord }) {
  return (
    <p class="flex items-center gap-1.5 text-xs text-muted-foreground">
      <Calendar class="h-3.5 w-3.5" />
      {formatLongDate(props.item.criadoEm)}
    </p>
  );
}

/** All news of the server: one featured item and a grid, with the article view. */
export function NewsPage() {
  const t = useT();
  const auth = useAuth();
  const [erro, setErro] = createSignal(false);
  const [slugAberto, setSlugAberto] = createSignal<string | null>(null);
  const [menu, setMenu] = createSignal<{ x: number; y: number; itens: ContextMenuEntry[] } | null>(null);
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

  async function excluir(item: NewsRecord) {
    try {
      await deleteNews(item.id);
      await getNews(true);
    } catch {
      setErro(true);
    }
  }

  function abrirMenu(e: MouseEvent, item: NewsRecord) {
    // Only staff get the page's menu; everyone else keeps the web view's own.
    if (!auth.isAdmin()) return;
    e.preventDefault();
    setMenu({
      x: e.clientX,
      y: e.clientY,
      itens: [
        { rotulo: t()('menu.abrirNoticia'), icone: ExternalLink, onClick: () => setSlugAberto(item.slug) },
        'separador',
        {
          rotulo: t()('menu.excluirNoticia'),
          rotuloConfirmacao: t()('menu.confirmarExclusao'),
          icone: Trash2,
          perigo: true,
          requerConfirmacao: true,
          onClick: () => void excluir(item),
        },
      ],
    });
  }

  const destaque = () => newsList()[0];
  const restantes = () => newsList().slice(1);

  return (
    <div class="mx-auto flex max-w-6xl flex-col gap-6" data-testid="news-page">
      <header>
        <p class="font-serif text-sm uppercase tracking-[0.3em] text-gold">{t()('news.fiquePorDentro')}</p>
        <h1 class="mt-1 font-serif text-4xl font-black text-foreground">{t()('news.titulo')}</h1>
      </header>

      <Show
        when={!newsLoading()}
        fallback={
          <div class="flex items-center justify-center gap-2 py-16 text-sm text-muted-foreground">
            <LoaderCircle class="h-5 w-5 animate-spin" />
            {t()('news.carregando')}
          </div>
        }
      >
        <Show when={!erro()} fallback={<p class="py-16 text-center text-sm text-destructive">{t()('news.erro')}</p>}>
          <Show
            when={destaque()}
            fallback={<p class="py-16 text-center text-sm text-muted-foreground">{t()('news.semNoticias')}</p>}
          >
            {(item) => (
              <>
                <article
                  class="group relative cursor-pointer overflow-hidden rounded-xl border border-border/60 bg-card/70 backdrop-blur transition-colors hover:border-gold/40"
                  data-testid="news-featured"
                  onClick={() => setSlugAberto(item().slug)}
                  onContextMenu={(e) => abrirMenu(e, item())}
                >
                  <div class="grid md:grid-cols-5">
                    <Cover item={item()} class="h-56 md:col-span-3 md:h-80" />
                    <div class="flex flex-col gap-3 p-6 md:col-span-2">
                      <span class="w-fit rounded-full border border-gold/40 bg-gold/15 px-2.5 py-0.5 text-[11px] font-semibold uppercase tracking-wider text-gold">
                        {t()('news.destaque')}
                      </span>
                      <h2 class="font-serif text-2xl font-black text-foreground">{String(item().titulo ?? '')}</h2>
                      <Show when={item().resumo}>
                        {(resumo) => <p class="text-sm leading-relaxed text-foreground/80">{String(resumo())}</p>}
                      </Show>
                      <DateLine item={item()} />
                      <button
                        type="button"
                        class="mt-auto flex w-fit items-center gap-2 rounded-md bg-gold/15 px-3 py-2 text-sm font-semibold text-gold transition-colors hover:bg-gold/25"
                        onClick={(e) => {
                          e.stopPropagation();
                          setSlugAberto(item().slug);
                        }}
                      >
                        {t()('news.lerCompleta')}
                        <ArrowRight class="h-4 w-4" />
                      </button>
                    </div>
                  </div>
                </article>

                <div class="grid grid-cols-1 gap-4 sm:grid-cols-2 xl:grid-cols-3" data-testid="news-grid">
                  <For each={restantes()}>
                    {(n) => (
                      <article
                        class="group cursor-pointer overflow-hidden rounded-xl border border-border/60 bg-card/60 backdrop-blur transition-colors hover:border-gold/40"
                        data-testid="news-card"
                        onClick={() => setSlugAberto(n.slug)}
                        onContextMenu={(e) => abrirMenu(e, n)}
                      >
                        <Cover item={n} class="h-40" />
                        <div class="flex flex-col gap-2 p-4">
                          <h3 class="font-serif text-lg font-bold text-foreground">{String(n.titulo ?? '')}</h3>
                          <Show when={n.resumo}>
                            {(resumo) => <p class="line-clamp-2 text-sm text-foreground/75">{String(resumo())}</p>}
                          </Show>
                          <DateLine item={n} />
                        </div>
                      </article>
                    )}
                  </For>
                </div>
              </>
            )}
          </Show>
        </Show>
      </Show>

      <Show when={menu()}>
        {(m) => <ContextMenuPopup x={m().x} y={m().y} itens={m().itens} onFechar={() => setMenu(null)} />}
      </Show>
      <Show when={slugAberto()}>
        {(slug) => <NewsArticleModal slug={slug()} onFechar={() => setSlugAberto(null)} />}
      </Show>
    </div>
  );
}
