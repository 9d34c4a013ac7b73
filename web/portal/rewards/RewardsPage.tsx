import { createEffect, createSignal, For, Match, on, Show, Switch, type Component } from 'solid-js';
import Gift from 'lucide-solid/icons/gift';
import LogIn from 'lucide-solid/icons/log-in';
import UserPlus from 'lucide-solid/icons/user-plus';
import Vote from 'lucide-solid/icons/vote';
import { useT } from '../../i18n';
import { useAuth } from '../../shell/auth';
import { classNames } from '../../shell/classNames';
import { LoginModal } from '../../shell/LoginModal';
import { DailyChestTab } from './DailyChestTab';
import { RecruitAFriendTab } from './RecruitAFriendTab';
import { VotingTab } from './VotingTab';

export type RewardsTab = 'raf' | 'diaria' | 'votacao';

const TABS: ReadonlyArray<{ id: RewardsTab; labelKey: string; icon: Component<{ class?: string }> }> = [
  { id: 'raf', labelKey: 'nav.raf', icon: UserPlus },
  { id: 'diaria', labelKey: 'nav.recompensaDiaria', icon: Gift },
  { id: 'votacao', labelKey: 'nav.votacao', icon: Vote },
];

/** The rewards page: login gate, tab bar and the chosen tab. */
export function RewardsPage() {
  const t = useT();
  const auth = useAuth();
  const [tab, setTab] = createSignal<RewardsTab>('raf');
  const [loginAberto, setLoginAberto] = createSignal(false);

  // Every user starts on the first tab.
  createEffect(on(auth.usuario, () => setTab('raf'), { defer: true }));

  return (
    <div class="mx-auto flex w-full max-w-6xl flex-col gap-6" data-testid="rewards-page">
      <header>
        <p class="text-xs font-semibold uppercase tracking-[0.25em] text-gold">{t()('recompensas.subtitulo')}</p>
        <h1 class="mt-1 font-serif text-3xl font-bold text-foreground">{t()('recompensas.titulo')}</h1>
      </header>

      <Switch>
        <Match when={auth.carregando()}>
          <div class="rounded-lg border border-border/60 bg-card/60 p-6 text-sm text-muted-foreground">{t()('rev.carregando')}</div>
        </Match>
        <Match when={!auth.usuario()}>
          <div class="flex flex-col items-center gap-4 rounded-lg border border-gold/40 bg-gold/10 p-8 text-center" data-testid="rewards-login">
            <LogIn class="h-8 w-8 text-gold" />
            <p class="text-sm text-foreground">{t()('recompensas.precisaLogin')}</p>
            <button
              type="button"
              class="flex items-center gap-2 rounded-md bg-gold px-4 py-2 text-sm font-semibold text-gold-foreground transition-[filter] hover:brightness-110"
              onClick={() => setLoginAberto(true)}
            >
              <LogIn class="h-4 w-4" />
              {t()('login.titulo')}
            </button>
          </div>
        </Match>
        <Match when={auth.usuario()} keyed>
          {(_user) => (
            <>
              <div class="flex flex-wrap gap-2" role="tablist">
                <For each={TABS}>
                  {(item) => (
                    <button
                      type="button"
                      role="tab"
                      aria-selected={tab() === item.id}
                      data-tab={item.id}
                      class={classNames(
                        'flex items-center gap-2 rounded-md border px-4 py-2 text-sm font-medium transition-colors',
                        tab() === item.id
                          ? 'border-gold/60 bg-gold/15 text-gold'
                          : 'border-border/60 bg-background/40 text-muted-foreground hover:bg-secondary hover:text-foreground',
                      )}
                      onClick={() => setTab(item.id)}
                    >
                      <item.icon class="h-4 w-4" />
                      {t()(item.labelKey)}
                    </button>
                  )}
                </For>
              </div>
              <div role="tabpanel">
                <Switch>
                  <Match when={tab() === 'raf'}>
                    <RecruitAFriendTab />
                  </Match>
                  <Match when={tab() === 'diaria'}>
                    <DailyChestTab />
                  </Match>
                  <Match when={tab() === 'votacao'}>
                    <VotingTab />
                  </Match>
                </Switch>
              </div>
            </>
          )}
        </Match>
      </Switch>

      <Show when={loginAberto()}>
        <LoginModal onFechar={() => setLoginAberto(false)} />
      </Show>
    </div>
  );
}
