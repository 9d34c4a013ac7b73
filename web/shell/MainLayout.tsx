import { createEffect, createSignal, ErrorBoundary, on, onMount, Show, Suspense } from 'solid-js';
import { Dynamic } from 'solid-js/web';
import { getLocale } from '../i18n';
import { HomeHero } from './HomeHero';
import { LatestNews } from './LatestNews';
import { GameBar } from '../game/GameBar';
import { useAuth } from './auth';
import { lazyScreen, type LazyScreen } from './lazyScreen';
import { ScreenLoadError } from './ScreenLoadError';
import { ScreenLoading } from './ScreenLoading';
import { updatePresence } from './presence';
import { SidebarNav, type PageId } from './SidebarNav';
import { UserWidget } from './UserWidget';
import { WindowTitleBar } from './WindowTitleBar';

/**
 * Screen of every page id but the home page. Each one is a chunk of its own,
 * fetched when its page is first opened (or earlier, by the idle prefetch), so
 * the start loads only the frame and the home screen.
 */
export const screens: Record<Exclude<PageId, 'inicio'>, LazyScreen> = {
  raides: lazyScreen(() => import('../portal/raids/RaidsPage').then((m) => m.RaidsPage)),
  recompensas: lazyScreen(() => import('../portal/rewards/RewardsPage').then((m) => m.RewardsPage)),
  noticias: lazyScreen(() => import('../portal/news/NewsPage').then((m) => m.NewsPage)),
  comunidade: lazyScreen(() => import('../portal/community/CommunityPage').then((m) => m.CommunityPage)),
  download: lazyScreen(() => import('../portal/download/DownloadInfoPage').then((m) => m.DownloadInfoPage)),
  suporte: lazyScreen(() => import('../portal/support/SupportPage').then((m) => m.SupportPage)),
  config: lazyScreen(() => import('../game/SettingsPage').then((m) => m.SettingsPage)),
  admin: lazyScreen(() => import('../admin/AdminPanel').then((m) => m.AdminPanel)),
};

/**
 * One screen in the page area: a quiet stand-in while its chunk loads, and a
 * message with a retry when it cannot be loaded, so the area never stays blank.
 */
function ScreenSlot(props: { page: Exclude<PageId, 'inicio'> }) {
  return (
    <ErrorBoundary
      fallback={(err, reset) => {
        console.error('[PAGINA] Falha ao carregar a página:', err);
        return <ScreenLoadError onRetry={reset} />;
      }}
    >
      <Suspense fallback={<ScreenLoading />}>
        <Dynamic component={screens[props.page]} />
      </Suspense>
    </ErrorBoundary>
  );
}

/** The page area: the home screen, or the one screen of the page id in its scroll container. */
function PageArea(props: { page: PageId; setPage: (id: PageId) => void }) {
  // The container stays from one screen to the next; a newly shown screen
  // starts at its top, not at the scroll position of the one before.
  let scroller: HTMLDivElement | undefined;
  createEffect(
    on(
      () => props.page,
      () => {
        if (scroller) scroller.scrollTop = 0;
      },
      { defer: true },
    ),
  );
  return (
    <Show
      when={props.page === 'inicio'}
      fallback={
        <div ref={scroller} class="min-h-0 flex-1 overflow-y-auto p-4 lg:p-6" data-testid="page-area" data-page={props.page}>
          {/* Keyed on the page id: a new page gets a fresh boundary, never an earlier page's error. */}
          <Show when={props.page as Exclude<PageId, 'inicio'>} keyed>
            {(page) => <ScreenSlot page={page} />}
          </Show>
        </div>
      }
    >
      <div
        class="flex min-h-0 flex-1 flex-col gap-6 overflow-y-auto p-4 lg:flex-row lg:items-stretch lg:justify-between lg:p-6"
        data-testid="page-area"
        data-page="inicio"
      >
        <HomeHero />
        <LatestNews onVerTodas={() => props.setPage('noticias')} />
      </div>
    </Show>
  );
}

/** The main window's frame: title bar, rail, account row, page area and game bar. */
export function MainLayout() {
  const [page, setPage] = createSignal<PageId>('inicio');
  const auth = useAuth();

  // The admin panel is for staff only: when the user shown it stops being an
  // administrator (logout, another login), the home page replaces it.
  createEffect(() => {
    if (page() === 'admin' && !auth.isAdmin()) setPage('inicio');
  });

  onMount(() => {
    void updatePresence('launcher');
  });

  return (
    // The frame never scrolls: "clip" (unlike "hidden") leaves nothing that a
    // focus(), a scrollIntoView or a validation bubble could scroll, and
    // min-w-0 keeps a long text from widening a column past the window. Only
    // the page area scrolls.
    <div class="flex h-screen w-full flex-col overflow-clip bg-background" data-testid="app-root">
      <WindowTitleBar />
      <div class="flex min-h-0 flex-1 overflow-clip">
        <SidebarNav active={page()} onChange={setPage} />
        <main class="relative flex min-h-0 min-w-0 flex-1 flex-col overflow-clip">
          <div class="absolute inset-0">
            <img src="/pandaria-hero.png" alt="Paisagem de Pandária ao entardecer" class="h-full w-full object-cover" draggable={false} />
            <div class="absolute inset-0 bg-gradient-to-r from-background via-background/70 to-background/20" />
            <div class="absolute inset-0 bg-gradient-to-t from-background via-background/40 to-transparent" />
          </div>
          <div class="relative flex min-h-0 min-w-0 flex-1 flex-col overflow-clip">
            <div class="flex items-center justify-end px-4 pt-4 lg:px-6">
              <UserWidget />
            </div>
            {/* Keyed on the language: a change re-creates the page area, the frame stays. */}
            <Show when={{ locale: getLocale() }} keyed>
              {(_key) => <PageArea page={page()} setPage={setPage} />}
            </Show>
          </div>
          <GameBar />
        </main>
      </div>
    </div>
  );
}
