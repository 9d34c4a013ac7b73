import { createSignal, For, Match, onMount, Show, Switch } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import Clock from 'lucide-solid/icons/clock';
import Clock3 from 'lucide-solid/icons/clock-3';
import Coins from 'lucide-solid/icons/coins';
import ExternalLink from 'lucide-solid/icons/external-link';
import Gift from 'lucide-solid/icons/gift';
import Info from 'lucide-solid/icons/info';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import User from 'lucide-solid/icons/user';
import UserCheck from 'lucide-solid/icons/user-check';
import { useT } from '../../i18n';
import { refreshBalance } from '../../shell/balance';
import { classNames } from '../../shell/classNames';
import { openUrl } from '../../shell/native';
import { claimRafReward, getRafStatus, type RafReward, type RafStatus } from './api';
import {
  friendProgress,
  oneDecimal,
  qualifiedCount,
  rafRewardBody,
  rafRewardLink,
  rafRewardSubtitle,
  rafRewardTitle,
  rafThreshold,
} from './format';
import { useLiveGuard } from './live';

/** Recruit-a-friend: recruited friends, their progress and the rewards to claim. */
export function RecruitAFriendTab() {
  const t = useT();
  const alive = useLiveGuard();
  const [status, setStatus] = createSignal<RafStatus | null>(null);
  const [loading, setLoading] = createSignal(true);
  const [erro, setErro] = createSignal<string | null>(null);
  const [claiming, setClaiming] = createSignal<RafReward['id'] | null>(null);
  const [mensagem, setMensagem] = createSignal<{ texto: string; sucesso: boolean } | null>(null);
  const [tooltip, setTooltip] = createSignal(false);

  async function load(): Promise<void> {
    setLoading(true);
    setErro(null);
    try {
      const s = await getRafStatus();
      if (!alive()) return;
      setStatus(s && typeof s === 'object' ? s : null);
    } catch {
      if (alive()) setErro(t()('rev.erroRaf'));
    } finally {
      if (alive()) setLoading(false);
    }
  }

  onMount(() => void load());

  async function claim(id: RafReward['id']): Promise<void> {
    // One claim at a time: a second click, on this card or another, sends nothing.
    if (claiming() !== null) return;
    setClaiming(id);
    setMensagem(null);
    try {
      const answer = await claimRafReward(id);
      refreshBalance();
      if (!alive()) return;
      setMensagem({ texto: answer?.mensagem || t()('rev.recompensaEnviada'), sucesso: true });
      void load();
    } catch {
      if (alive()) setMensagem({ texto: t()('rev.erroResgatar'), sucesso: false });
    } finally {
      if (alive()) setClaiming(null);
    }
  }

  const amigos = () => status()?.amigos ?? [];
  const recompensas = () => status()?.recompensas ?? [];

  return (
    <div class="flex flex-col gap-5" data-testid="raf-tab">
      <div>
        <div class="relative flex items-center gap-2">
          <p class="text-xs font-semibold uppercase tracking-[0.2em] text-gold">{t()('rev.rafKicker')}</p>
          <button
            type="button"
            class="text-muted-foreground transition-colors hover:text-gold"
            aria-label={t()('rev.comoFunciona')}
            aria-expanded={tooltip()}
            onClick={() => setTooltip((v) => !v)}
            onBlur={() => setTooltip(false)}
          >
            <Info class="h-4 w-4" />
          </button>
          <Show when={tooltip()}>
            <div role="tooltip" class="absolute left-0 top-full z-20 mt-2 w-80 rounded-lg border border-border/60 bg-popover p-4 text-sm shadow-xl">
              <p class="font-semibold text-foreground">{t()('rev.tooltipTitle')}</p>
              <p class="mt-1 text-muted-foreground">{t()('rev.tooltipIntro')}</p>
              <ul class="mt-2 list-disc pl-5 text-muted-foreground">
                <li>{t()('rev.requisito1')}</li>
                <li>{t()('rev.requisito2')}</li>
              </ul>
              <p class="mt-2 text-muted-foreground">{t()('rev.rafExemplo')}</p>
            </div>
          </Show>
        </div>
        <h2 class="mt-1 font-serif text-2xl font-bold text-foreground">{t()('rev.rafTitle')}</h2>
      </div>

      <Show when={mensagem()}>
        {(m) => (
          <div
            role="status"
            data-testid="raf-message"
            data-sucesso={String(m().sucesso)}
            class={classNames(
              'rounded-md border px-4 py-3 text-sm',
              m().sucesso ? 'border-emerald-500/40 bg-emerald-500/10 text-emerald-300' : 'border-red-500/40 bg-red-500/10 text-red-300',
            )}
          >
            {m().texto}
          </div>
        )}
      </Show>

      <Switch
        fallback={
          <p class="text-sm text-muted-foreground" data-testid="raf-empty">
            {t()('rev.nenhumDado')}
          </p>
        }
      >
        <Match when={loading()}>
          <p class="flex items-center gap-2 text-sm text-muted-foreground">
            <LoaderCircle class="h-5 w-5 animate-spin text-gold" />
            {t()('rev.carregando')}
          </p>
        </Match>
        <Match when={erro()}>
          <div class="flex flex-wrap items-center gap-3 rounded-md border border-red-500/40 bg-red-500/10 px-4 py-3 text-sm text-red-300" data-testid="raf-error">
            <CircleAlert class="h-4 w-4 shrink-0" />
            <span>{erro()}</span>
            <button type="button" class="rounded-md border border-red-400/50 px-3 py-1 text-xs font-semibold hover:bg-red-500/20" onClick={() => void load()}>
              {t()('rev.tentarNovamente')}
            </button>
          </div>
        </Match>
        <Match when={status()}>
          {(s) => (
            <div class="flex flex-col gap-5">
              <div class="grid gap-3 sm:grid-cols-2">
                <div class="flex items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-4">
                  <UserCheck class="h-6 w-6 text-gold" />
                  <div>
                    <p class="text-xs text-muted-foreground">{t()('rev.amigosRecrutados')}</p>
                    <p class="text-xl font-bold text-foreground" data-testid="raf-friends">
                      {s().quantidadeAmigos}
                    </p>
                  </div>
                </div>
                <div class="flex items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-4">
                  <Clock3 class="h-6 w-6 text-gold" />
                  <div>
                    <p class="text-xs text-muted-foreground">{t()('rev.diasJogadosTotal')}</p>
                    <p class="text-xl font-bold text-foreground" data-testid="raf-days">
                      {oneDecimal(s().diasJogadosTotal)}
                    </p>
                  </div>
                </div>
              </div>

              <div class="flex gap-3 rounded-lg border border-gold/40 bg-gold/10 p-4 text-sm">
                <Info class="h-5 w-5 shrink-0 text-gold" />
                <div>
                  <p class="font-semibold text-gold">{t()('rev.avisoTitulo')}</p>
                  <p class="text-muted-foreground">{t()('rev.avisoTexto')}</p>
                </div>
              </div>

              <Show when={amigos().length > 0}>
                <div>
                  <h3 class="mb-2 font-serif text-lg font-semibold text-foreground">{t()('rev.amigosRecrutadosLista')}</h3>
                  <ul class="divide-y divide-border/50 rounded-lg border border-border/60 bg-card/60">
                    <For each={amigos()}>
                      {(a) => {
                        const threshold = () => rafThreshold(s());
                        const p = () => friendProgress(a.diasJogados, threshold());
                        return (
                          <li class="flex flex-col gap-2 px-4 py-3" data-testid="raf-friend">
                            <div class="flex flex-wrap items-center gap-3 text-sm">
                              <User class="h-4 w-4 text-muted-foreground" />
                              <span class="font-semibold text-foreground">{a.nomeUsuario}</span>
                              <span class="text-muted-foreground" data-testid="raf-friend-days">
                                {`${oneDecimal(a.diasJogados)} / ${threshold()} ${t()('rev.dias')}`}
                              </span>
                              <span
                                class={classNames(
                                  'ml-auto inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-xs font-semibold',
                                  p().qualificado ? 'bg-emerald-500/15 text-emerald-300' : 'bg-yellow-500/15 text-yellow-300',
                                )}
                                data-testid="raf-friend-chip"
                              >
                                <Show when={p().qualificado} fallback={<Clock class="h-3 w-3" />}>
                                  <Check class="h-3 w-3" />
                                </Show>
                                {p().qualificado ? t()('rev.qualificado') : t()('rev.emProgresso')}
                              </span>
                            </div>
                            <div class="h-1.5 w-full overflow-hidden rounded-full bg-secondary">
                              <div
                                class={classNames('h-full rounded-full', p().qualificado ? 'bg-emerald-400' : 'bg-yellow-400')}
                                style={{ width: `${p().percent}%` }}
                                data-testid="raf-friend-bar"
                              />
                            </div>
                          </li>
                        );
                      }}
                    </For>
                  </ul>
                </div>
              </Show>

              <div>
                <h3 class="mb-2 font-serif text-lg font-semibold text-foreground">{t()('rev.recompensasDisponiveis')}</h3>
                <div class="grid gap-3 sm:grid-cols-2 xl:grid-cols-3">
                  <For each={recompensas()}>
                    {(r) => {
                      const have = () => s().quantidadeAmigos;
                      const qualified = () => qualifiedCount(s(), r.diasJogadosPorAmigo ?? 0);
                      const link = () => rafRewardLink(r);
                      return (
                        <a
                          href={link()}
                          target="_blank"
                          rel="noopener noreferrer"
                          data-testid="raf-reward"
                          data-id={String(r.id)}
                          class={classNames(
                            'group relative flex flex-col gap-2 rounded-lg border bg-card/70 p-4 transition-all',
                            r.resgatada ? 'border-emerald-500/50' : r.disponivel ? 'border-gold/60 hover:-translate-y-0.5' : 'border-border/60 opacity-70',
                          )}
                          onClick={(e) => {
                            e.preventDefault();
                            // A click on the claim button (even a disabled one) never follows the link.
                            if (e.target instanceof Element && e.target.closest('button')) return;
                            void openUrl(link()).catch(() => {});
                          }}
                        >
                          <ExternalLink class="absolute right-3 top-3 h-4 w-4 text-muted-foreground opacity-0 transition-opacity group-hover:opacity-100" />
                          <div class="flex items-center gap-3">
                            <span class="flex h-10 w-10 items-center justify-center rounded-full bg-gold/15 text-gold">
                              <Show when={r.tipo === 'gold'} fallback={<Gift class="h-5 w-5" />}>
                                <Coins class="h-5 w-5" />
                              </Show>
                            </span>
                            <div class="min-w-0">
                              <p class="truncate font-semibold text-foreground" data-testid="raf-reward-title">
                                {rafRewardTitle(r)}
                              </p>
                              <p class="truncate text-xs text-muted-foreground">{rafRewardSubtitle(r, t()('rev.recompensaGold'))}</p>
                            </div>
                          </div>
                          <p class="text-sm text-muted-foreground">{rafRewardBody(r)}</p>
                          <p class="text-xs text-muted-foreground">
                            {t()('rev.amigosNecessarios')}{' '}
                            <span class={have() >= r.quantidadeAmigos ? 'text-emerald-300' : 'text-red-300'} data-testid="raf-need">
                              {`${have()}/${r.quantidadeAmigos}`}
                            </span>
                          </p>
                          <p class="text-xs text-muted-foreground">
                            {t()('rev.diasPorAmigo')}{' '}
                            <span class={qualified() >= r.quantidadeAmigos ? 'text-emerald-300' : 'text-red-300'} data-testid="raf-qualified">
                              {`${qualified()}/${r.quantidadeAmigos} ${t()('rev.qualificados')}`}
                            </span>
                          </p>
                          <div class="mt-auto pt-2">
                            <Switch
                              fallback={
                                <span class="flex items-center justify-center gap-1.5 rounded-md bg-secondary px-3 py-2 text-xs text-muted-foreground">
                                  <Clock class="h-3.5 w-3.5" />
                                  {t()('rev.emProgresso')}
                                </span>
                              }
                            >
                              <Match when={r.resgatada}>
                                <span class="flex items-center justify-center gap-1.5 rounded-md bg-emerald-500/15 px-3 py-2 text-xs font-semibold text-emerald-300">
                                  <Check class="h-3.5 w-3.5" />
                                  {t()('rev.resgatada')}
                                </span>
                              </Match>
                              <Match when={r.disponivel}>
                                <button
                                  type="button"
                                  class="flex w-full items-center justify-center gap-1.5 rounded-md bg-gold px-3 py-2 text-xs font-bold text-gold-foreground transition-[filter] hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-60"
                                  disabled={claiming() !== null}
                                  data-testid="raf-claim"
                                  onClick={(e) => {
                                    e.preventDefault();
                                    e.stopPropagation();
                                    void claim(r.id);
                                  }}
                                >
                                  <Show when={claiming() === r.id} fallback={<Gift class="h-3.5 w-3.5" />}>
                                    <LoaderCircle class="h-3.5 w-3.5 animate-spin" />
                                  </Show>
                                  {t()('rev.resgatar')}
                                </button>
                              </Match>
                            </Switch>
                          </div>
                        </a>
                      );
                    }}
                  </For>
                </div>
              </div>
            </div>
          )}
        </Match>
      </Switch>
    </div>
  );
}
