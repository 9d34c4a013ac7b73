import { For, Show, type Component } from 'solid-js';
import Download from 'lucide-solid/icons/download';
import Gift from 'lucide-solid/icons/gift';
import House from 'lucide-solid/icons/house';
import Languages from 'lucide-solid/icons/languages';
import LifeBuoy from 'lucide-solid/icons/life-buoy';
import Settings from 'lucide-solid/icons/settings';
import Shield from 'lucide-solid/icons/shield';
import Swords from 'lucide-solid/icons/swords';
import Users from 'lucide-solid/icons/users';
import { getLocale, setLocale, uiLanguages, useT } from '../i18n';
import { useAuth } from './auth';

export type PageId =
  | 'inicio'
  | 'raides'
  | 'recompensas'
  | 'noticias'
  | 'comunidade'
  | 'download'
  | 'suporte'
  | 'config'
  | 'admin';

export interface NavItem {
  id: PageId;
  labelKey: string;
  icon: Component<{ class?: string }>;
}

export const navItems: NavItem[] = [
  { id: 'inicio', labelKey: 'nav.inicio', icon: House },
  { id: 'raides', labelKey: 'nav.raides', icon: Swords },
  { id: 'recompensas', labelKey: 'nav.recompensas', icon: Gift },
  { id: 'comunidade', labelKey: 'nav.comunidade', icon: Users },
  { id: 'download', labelKey: 'nav.download', icon: Download },
];

export const navItemsBottom: NavItem[] = [
  { id: 'suporte', labelKey: 'nav.suporte', icon: LifeBuoy },
  { id: 'config', labelKey: 'nav.config', icon: Settings },
];

const adminItem: NavItem = { id: 'admin', labelKey: 'nav.admin', icon: Shield };

// The item's classes: the base and, for the page shown, gold, else the idle
// colours. Written out whole (no utility of the base conflicts with either
// end), so the rail needs no class merging at start.
const ITEM_BASE =
  'group relative flex w-full items-center justify-center gap-3 rounded-md px-3 py-2.5 text-sm font-medium transition-colors lg:justify-start';
const ITEM_ACTIVE = `${ITEM_BASE} bg-gold/15 text-gold`;
const ITEM_IDLE = `${ITEM_BASE} text-muted-foreground hover:bg-secondary hover:text-foreground`;

/** The next language of the rail's cycle; from a language outside the list, Portuguese. */
export function nextLocale(current: string): string {
  const i = uiLanguages.findIndex((l) => l.code === current);
  return uiLanguages[(i + 1) % uiLanguages.length].code;
}

export function SidebarNav(props: { active: PageId; onChange: (id: PageId) => void }) {
  const t = useT();
  const auth = useAuth();

  const Item = (p: { item: NavItem }) => {
    const ativo = () => props.active === p.item.id;
    return (
      <button
        type="button"
        class={ativo() ? ITEM_ACTIVE : ITEM_IDLE}
        aria-current={ativo() ? 'page' : undefined}
        aria-label={t()(p.item.labelKey)}
        data-nav={p.item.id}
        onClick={() => props.onChange(p.item.id)}
      >
        <Show when={ativo()}>
          <span class="absolute left-0 top-1/2 h-6 w-0.5 -translate-y-1/2 rounded-r bg-gold" />
        </Show>
        <p.item.icon class="h-5 w-5 shrink-0" />
        <span class="hidden lg:inline">{t()(p.item.labelKey)}</span>
      </button>
    );
  };

  const rotuloIdioma = () => uiLanguages.find((l) => l.code === getLocale())?.label ?? 'English';

  // The window has no minimum size: when it is shorter than the rail's
  // items, the rail scrolls by itself (wheel, keyboard focus), so every item
  // stays reachable. Its scrollbar is thin, leaving the icons their room.
  return (
    <nav
      class="flex min-h-0 w-16 flex-col items-center justify-between overflow-y-auto overflow-x-hidden border-r border-border/60 bg-sidebar/70 py-4 lg:w-52 lg:items-stretch lg:px-3 [&::-webkit-scrollbar]:w-1 [&::-webkit-scrollbar-thumb]:border-0"
      data-testid="sidebar"
    >
      <ul class="flex w-full flex-col gap-1 px-2 lg:px-0">
        <For each={navItems}>{(item) => <li><Item item={item} /></li>}</For>
      </ul>
      <ul class="flex w-full flex-col gap-1 px-2 lg:px-0">
        <For each={navItemsBottom}>{(item) => <li><Item item={item} /></li>}</For>
        <Show when={auth.isAdmin()}>
          <li class="mt-1 border-t border-border/40 pt-1">
            <Item item={adminItem} />
          </li>
        </Show>
        <li class="mt-1 border-t border-border/40 pt-1">
          <button
            type="button"
            class="group relative flex w-full items-center justify-center gap-3 rounded-md px-3 py-2.5 text-sm font-medium text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground lg:justify-start"
            title={t()('idioma.titulo')}
            data-testid="language-button"
            onClick={() => setLocale(nextLocale(getLocale()))}
          >
            <Languages class="h-5 w-5 shrink-0" />
            <span class="hidden lg:inline">{rotuloIdioma()}</span>
          </button>
        </li>
      </ul>
    </nav>
  );
}
