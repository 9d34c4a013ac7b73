import { createSignal, For, Match, onMount, Show, Switch, type Component, type JSX } from 'solid-js';
import Clock from 'lucide-solid/icons/clock';
import ExternalLink from 'lucide-solid/icons/external-link';
import Gauge from 'lucide-solid/icons/gauge';
import Globe from 'lucide-solid/icons/globe';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import MessageCircle from 'lucide-solid/icons/message-circle';
import Swords from 'lucide-solid/icons/swords';
import Tv from 'lucide-solid/icons/tv';
import Users from 'lucide-solid/icons/users';
import Wifi from 'lucide-solid/icons/wifi';
import { loadRealmHost, realmlistFor } from '../../game/game';
import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { openUrl } from '../../shell/native';
import { currentStats, getStats } from '../../shell/news';
import { checkServerStatus, type StatusServidores } from '../status';
import { discordInviteUrl } from '../support/api';
import { GuildRankingRow } from './GuildRankingRow';
import { PlayerRankingRow } from './PlayerRankingRow';
import { RankingEmpty } from './RankingEmpty';
import { formatPlaytime, getRankings, rankings, rankingsLoading } from './rankings';

/** Address of the community's YouTube channel. */
export const youtubeChannelUrl = 'https://www.youtube.com/@corvanta';

type RankingTab = 'playtime' | 'kills' | 'guildas';

const tabs: ReadonlyArray<{ id: RankingTab; key: string }> = [
  { id: 'playtime', key: 'comunidade.playtime' },
  { id: 'kills', key: 'comunidade.kills' },
  { id: 'guildas', key: 'comunidade.guildas' },
];

function Spinner() {
  return <LoaderCircle class="h-5 w-5 animate-spin text-muted-foreground" />;
}

function FigureCard(props: { icon: Component<{ class?: string }>; label: string; testId: string; children: JSX.Element }) {
  const Icon = props.icon;
  return (
    <div class="flex items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-4 backdrop-blur">
      <span class="flex h-10 w-10 shrink-0 items-center justify-center rounded-md bg-gold/10 text-gold">
        <Icon class="h-5 w-5" />
      </span>
      <div class="min-w-0">
        <div class="flex h-7 items-center text-xl font-bold text-foreground" data-testid={props.testId}>
          {props.children}
        </div>
        <div class="text-[11px] uppercase tracking-wider text-muted-foreground">{props.label}</div>
      </div>
    </div>
  );
}

function LinkCard(props: { href: string; icon: Component<{ class?: string }>; title: string; desc: string; testId: string }) {
  const Icon = props.icon;
  return (
    <a
      href={props.href}
      target="_blank"
      rel="noopener noreferrer"
      data-testid={props.testId}
      class="group flex items-center gap-4 rounded-lg border border-border/60 bg-card/60 p-4 backdrop-blur transition-colors hover:border-gold/40 hover:bg-card/80"
      onClick={(e) => {
        // The system browser opens it; the launcher's page never navigates away.
        e.preventDefault();
        void openUrl(props.href).catch(() => {});
      }}
    >
      <span class="flex h-10 w-10 shrink-0 items-center justify-center rounded-md bg-arcane/15 text-arcane">
        <Icon class="h-5 w-5" />
      </span>
      <div class="min-w-0 flex-1">
        <p class="font-semibold text-foreground">{props.title}</p>
        <p class="text-xs text-muted-foreground">{props.desc}</p>
      </div>
      <ExternalLink class="h-4 w-4 text-muted-foreground transition-colors group-hover:text-gold" />
    </a>
  );
}

function InfoRow(props: { label: string; children: JSX.Element }) {
  return (
    <div class="flex items-center justify-between gap-4 border-b border-border/40 py-2.5 last:border-b-0">
      <span class="text-sm text-muted-foreground">{props.label}</span>
      <span class="text-right text-sm font-medium text-foreground">{props.children}</span>
    </div>
  );
}

/** The community page: live figures, links, realm facts and the rankings. */
export function CommunityPage() {
  const t = useT();
  const [status, setStatus] = createSignal<StatusServidores | null>(null);
  const [tab, setTab] = createSignal<RankingTab>('playtime');
  // The error box shows only once a rankings request has failed, never
  // before the first one has started.
  const [rankingsFailed, setRankingsFailed] = createSignal(false);
  // Whether the statistics request has ended: without a figure by then the
  // card shows a dash instead of a spinner that never stops.
  const [statsEnded, setStatsEnded] = createSignal(false);
  // The realm-list line of the host the native side writes into the client.
  const [realmHost, setRealmHost] = createSignal<string | null>(null);

  onMount(() => {
    void checkServerStatus().then(setStatus);
    void loadRealmHost().then(setRealmHost);
    void (async () => {
      if (currentStats() === null) await getStats().catch(() => {});
      setStatsEnded(true);
      if (rankings() === null) {
        try {
          await getRankings();
        } catch {
          setRankingsFailed(true);
        }
      }
    })();
  });

  const jogadores = () => {
    const n = currentStats()?.jogadoresOnline;
    return typeof n === 'number' && Number.isFinite(n) ? String(n) : '—';
  };
  const latencia = () => {
    const ms = status()?.latencia_ms;
    return typeof ms === 'number' && Number.isFinite(ms) ? ms : null;
  };

  return (
    <div class="mx-auto flex max-w-6xl flex-col gap-8" data-testid="community-page">
      <header>
        <p class="font-serif text-sm uppercase tracking-[0.3em] text-gold">{t()('comunidade.junteSe')}</p>
        <h1 class="mt-1 font-serif text-4xl font-black text-foreground">{t()('comunidade.titulo')}</h1>
      </header>

      <div class="relative h-48 overflow-hidden rounded-xl border border-border/60 sm:h-56">
        <img src="/community-banner.png" alt="Heróis reunidos em uma taverna de Pandária" class="h-full w-full object-cover object-[center_20%]" />
        <div class="absolute inset-0 bg-gradient-to-t from-background via-background/50 to-transparent" />
        <div class="absolute bottom-0 left-0 p-6">
          <h2 class="font-serif text-2xl font-bold text-foreground">{t()('comm.tituloAtiva')}</h2>
          <p class="mt-1 text-sm text-foreground/80">{t()('comm.suporteDedicado')}</p>
        </div>
      </div>

      <div class="grid grid-cols-2 gap-4 lg:grid-cols-4">
        <FigureCard icon={Users} label={t()('comm.jogadoresOnline')} testId="figura-jogadores">
          <Show when={currentStats() !== null || statsEnded()} fallback={<Spinner />}>
            {jogadores()}
          </Show>
        </FigureCard>
        <FigureCard icon={Wifi} label={t()('comunidade.latencia')} testId="figura-latencia">
          {/* An offline realm answers without a latency: a dash, not a spinner. */}
          <Show when={status() !== null} fallback={<Spinner />}>
            {latencia() === null ? '—' : `${latencia()}ms`}
          </Show>
        </FigureCard>
        <FigureCard icon={Globe} label={t()('comm.tipoRealm')} testId="figura-realm">
          PvE / PvP
        </FigureCard>
        <FigureCard icon={Gauge} label={t()('hero.taxaXp')} testId="figura-xp">
          7x
        </FigureCard>
      </div>

      <div class="grid gap-6 lg:grid-cols-2">
        <section class="flex flex-col gap-3">
          <h2 class="font-serif text-xl font-bold text-foreground">{t()('comm.conecteSe')}</h2>
          <LinkCard
            href={discordInviteUrl}
            icon={MessageCircle}
            title={t()('comunidade.discord')}
            desc={t()('comunidade.discordDesc')}
            testId="link-discord"
          />
          <LinkCard
            href={youtubeChannelUrl}
            icon={Tv}
            title={t()('comunidade.youtube')}
            desc={t()('comunidade.youtubeDesc')}
            testId="link-youtube"
          />
        </section>
        <section class="flex flex-col gap-3">
          <h2 class="font-serif text-xl font-bold text-foreground">{t()('comm.infoServidor')}</h2>
          <div class="rounded-lg border border-border/60 bg-card/60 px-4 py-1 backdrop-blur">
            <InfoRow label={t()('comunidade.realmlist')}>
              <Show when={realmHost()}>
                {(host) => (
                  <code class="rounded bg-secondary px-2 py-0.5 font-mono text-xs text-gold" data-testid="realmlist-line">
                    {realmlistFor(host())}
                  </code>
                )}
              </Show>
            </InfoRow>
            <InfoRow label={t()('comm.versao')}>5.4.8 (Build 18414)</InfoRow>
            <InfoRow label={t()('comm.fuso')}>GMT-3 (Brasília)</InfoRow>
            <InfoRow label={t()('comm.uptime')}>99.9%</InfoRow>
          </div>
        </section>
      </div>

      <section class="flex flex-col gap-4" data-testid="rankings">
        <div class="flex flex-wrap items-center justify-between gap-3">
          <h2 class="font-serif text-xl font-bold text-foreground">{t()('comunidade.rankings')}</h2>
          <div class="flex flex-wrap gap-2" role="tablist">
            <For each={tabs}>
              {(item) => (
                <button
                  type="button"
                  role="tab"
                  aria-selected={tab() === item.id}
                  data-tab={item.id}
                  class={classNames(
                    'rounded-md border px-3 py-1.5 text-xs font-semibold uppercase tracking-wider transition-colors',
                    tab() === item.id
                      ? 'border-gold/60 bg-gold/15 text-gold'
                      : 'border-border/60 bg-card/60 text-muted-foreground hover:text-foreground',
                  )}
                  onClick={() => setTab(item.id)}
                >
                  {t()(item.key)}
                </button>
              )}
            </For>
          </div>
        </div>

        <Switch
          fallback={
            <div class="flex justify-center py-10" data-testid="rankings-loading">
              <Spinner />
            </div>
          }
        >
          <Match when={rankings()}>
            {(r) => (
              <Switch>
                <Match when={tab() === 'guildas'}>
                  <Show when={r().guildas.length > 0} fallback={<RankingEmpty />}>
                    <ol class="flex flex-col gap-2">
                      <For each={r().guildas}>{(g, i) => <GuildRankingRow guild={g} position={i() + 1} />}</For>
                    </ol>
                  </Show>
                </Match>
                <Match when={tab() === 'playtime' || tab() === 'kills'}>
                  {(() => {
                    const list = () => (tab() === 'kills' ? r().kills : r().playtime);
                    return (
                      <Show when={list().length > 0} fallback={<RankingEmpty />}>
                        <ol class="flex flex-col gap-2">
                          <For each={list()}>
                            {(p, i) => (
                              <PlayerRankingRow
                                player={p}
                                position={i() + 1}
                                valueText={tab() === 'kills' ? `${p.valor} HK` : formatPlaytime(p.valor)}
                                valueIcon={tab() === 'kills' ? Swords : Clock}
                              />
                            )}
                          </For>
                        </ol>
                      </Show>
                    );
                  })()}
                </Match>
              </Switch>
            )}
          </Match>
          <Match when={rankingsFailed() && !rankingsLoading()}>
            <div
              class="rounded-lg border border-destructive/30 bg-destructive/10 px-4 py-6 text-center text-sm text-destructive"
              data-testid="rankings-error"
            >
              {t()('comunidade.erroRankings')}
            </div>
          </Match>
        </Switch>
      </section>
    </div>
  );
}
