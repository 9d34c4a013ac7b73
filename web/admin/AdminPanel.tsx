import { createSignal, For, Show, type Component } from 'solid-js';
import { Dynamic } from 'solid-js/web';
import LifeBuoy from 'lucide-solid/icons/life-buoy';
import Newspaper from 'lucide-solid/icons/newspaper';
import Package from 'lucide-solid/icons/package';
import Shield from 'lucide-solid/icons/shield';
import { useT } from '../i18n';
import { useAuth } from '../shell/auth';
import { classNames } from '../shell/classNames';
import { NewsManager } from './NewsManager';
import { PatchManager } from './PatchManager';
import { SupportManager } from './SupportManager';

export type AdminTabId = 'noticias' | 'patches' | 'suporte';

export interface AdminTab {
  id: AdminTabId;
  labelKey: string;
  icon: Component<{ class?: string }>;
  component: Component;
}

/** The panel's tabs, in display order. */
export const adminTabs: AdminTab[] = [
  { id: 'noticias', labelKey: 'admin.gerenciarNoticias', icon: Newspaper, component: NewsManager },
  { id: 'patches', labelKey: 'admin.gerenciarPatches', icon: Package, component: PatchManager },
  { id: 'suporte', labelKey: 'admin.gerenciarSuporte', icon: LifeBuoy, component: SupportManager },
];

/**
 * The staff's panel: a header and a tab bar over the three managers. Only the
 * active tab's manager is mounted, so leaving a tab discards its state. Nothing
 * is drawn for a user who is not an administrator (the web API checks every
 * call anyway; this keeps the staff tools off players' screens).
 */
export function AdminPanel() {
  const t = useT();
  const auth = useAuth();
  const [ativa, setAtiva] = createSignal<AdminTabId>('noticias');
  const atual = () => adminTabs.find((tab) => tab.id === ativa())!;

  return (
    <Show when={auth.isAdmin()}>
      <div class="mx-auto flex max-w-5xl flex-col gap-5" data-testid="admin-panel">
        <header>
          <p class="text-xs font-semibold uppercase tracking-[0.2em] text-gold">{t()('admin.painel')}</p>
          <h1 class="mt-1 flex items-center gap-3 font-serif text-3xl font-bold text-foreground">
            <Shield class="h-7 w-7 text-gold" />
            {t()('admin.painelTitulo')}
          </h1>
        </header>
        <nav class="flex gap-1 border-b border-border/60" role="tablist">
          <For each={adminTabs}>
            {(tab) => (
              <button
                type="button"
                role="tab"
                aria-selected={ativa() === tab.id}
                data-admin-tab={tab.id}
                class={classNames(
                  '-mb-px flex items-center gap-2 border-b-2 px-4 py-2.5 text-sm font-medium transition-colors',
                  ativa() === tab.id
                    ? 'border-accent text-accent'
                    : 'border-transparent text-muted-foreground hover:text-foreground',
                )}
                onClick={() => setAtiva(tab.id)}
              >
                <tab.icon class="h-4 w-4" />
                {t()(tab.labelKey)}
              </button>
            )}
          </For>
        </nav>
        <div role="tabpanel" data-admin-panel={ativa()}>
          <Dynamic component={atual().component} />
        </div>
      </div>
    </Show>
  );
}
