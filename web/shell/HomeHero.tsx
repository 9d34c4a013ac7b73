import { createSignal, For, onMount, Show, type JSX } from 'solid-js';
import Circle from 'lucide-solid/icons/circle';
import Gauge from 'lucide-solid/icons/gauge';
import Globe from 'lucide-solid/icons/globe';
import Users from 'lucide-solid/icons/users';
import { useT } from '../i18n';
import { invoke } from './native';
import { currentStats, getStats } from './news';

interface StatusServidores {
  login_online: boolean;
  server_online: boolean;
  latencia_ms: number | null;
}

const OFFLINE: StatusServidores = { login_online: false, server_online: false, latencia_ms: null };

const BADGE = 'flex items-center gap-1.5 rounded-full border px-3 py-1 text-xs font-semibold uppercase tracking-wider backdrop-blur';
const BADGE_ONLINE = `${BADGE} border-chart-4/30 bg-chart-4/10 text-chart-4`;
const BADGE_OFFLINE = `${BADGE} border-destructive/30 bg-destructive/10 text-destructive`;

function Badge(props: { online: boolean; children: JSX.Element }) {
  return (
    <span
      class={props.online ? BADGE_ONLINE : BADGE_OFFLINE}
      data-online={props.online ? 'true' : 'false'}
    >
      <Circle class="h-2 w-2 fill-current" />
      {props.children}
    </span>
  );
}

/** Title block of the home screen: server badges and the three figures. */
export function HomeHero() {
  const t = useT();
  const [status, setStatus] = createSignal<StatusServidores | null>(null);

  onMount(() => {
    invoke<StatusServidores>('verificar_status_servidores').then(
      (s) => setStatus(s ?? OFFLINE),
      () => setStatus(OFFLINE),
    );
    if (currentStats() === null) getStats().catch(() => {});
  });

  const jogadores = () => {
    const n = currentStats()?.jogadoresOnline;
    return typeof n === 'number' && Number.isFinite(n) ? String(n) : '—';
  };

  const figuras = [
    { id: 'jogadores', icon: Users, labelKey: 'hero.jogadores', value: jogadores },
    { id: 'realm', icon: Globe, labelKey: 'hero.realm', value: () => 'PvE / PvP' },
    { id: 'xp', icon: Gauge, labelKey: 'hero.taxaXp', value: () => '7x' },
  ];

  return (
    <section class="flex h-full flex-col justify-between gap-8" data-testid="home-hero">
      <div class="flex flex-wrap items-center gap-2" data-testid="status-badges">
        <Show
          when={status()}
          fallback={
            <span class="flex items-center gap-1.5 rounded-full border border-border/60 bg-background/50 px-3 py-1 text-xs font-semibold uppercase tracking-wider text-muted-foreground backdrop-blur">
              <Circle class="h-2 w-2 animate-pulse fill-current text-muted-foreground" />
              {t()('action.verificando')}
            </span>
          }
        >
          {(s) => (
            <>
              <Badge online={s().login_online}>{s().login_online ? t()('hero.loginOnline') : t()('hero.loginOffline')}</Badge>
              <Badge online={s().server_online}>
                {s().server_online ? t()('hero.serverOnline') : t()('hero.serverOffline')}
              </Badge>
            </>
          )}
        </Show>
      </div>

      <div class="max-w-xl">
        <p class="font-serif text-sm uppercase tracking-[0.3em] text-gold">World of Warcraft</p>
        <h1 class="mt-2 font-serif text-5xl font-black leading-none text-foreground drop-shadow-lg sm:text-6xl xl:text-7xl">
          Mists of Pandaria
        </h1>
        <p class="mt-4 max-w-md text-sm leading-relaxed text-foreground/80">{t()('hero.descricao')}</p>
        <div class="mt-6 flex flex-wrap gap-3">
          <For each={figuras}>
            {(f) => (
              <div class="flex items-center gap-2.5 rounded-md border border-border/60 bg-background/50 px-3 py-2 backdrop-blur">
                <f.icon class="h-4 w-4 text-gold" />
                <div class="leading-tight">
                  <div class="text-sm font-semibold text-foreground" data-testid={`figura-${f.id}`}>
                    {f.value()}
                  </div>
                  <div class="text-[10px] uppercase tracking-wider text-muted-foreground">{t()(f.labelKey)}</div>
                </div>
              </div>
            )}
          </For>
        </div>
      </div>
    </section>
  );
}
