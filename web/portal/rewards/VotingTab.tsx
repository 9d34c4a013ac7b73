import { createSignal, For, Match, onMount, Show, Switch } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import ExternalLink from 'lucide-solid/icons/external-link';
import Gift from 'lucide-solid/icons/gift';
import Info from 'lucide-solid/icons/info';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import RefreshCw from 'lucide-solid/icons/refresh-cw';
import Timer from 'lucide-solid/icons/timer';
import Vote from 'lucide-solid/icons/vote';
import { useT } from '../../i18n';
import { ApiError } from '../../shell/api';
import { refreshBalance, reportBalance } from '../../shell/balance';
import { classNames } from '../../shell/classNames';
import { DpIcon } from '../../shell/DpIcon';
import { openUrl } from '../../shell/native';
import { claimVoteReward, getVotingStatus, type VoteSite, type VotingStatus } from './api';
import { formatDp, formatVoteWait, isWebAddress, voteNotice } from './format';
import { useLiveGuard } from './live';

/** Voting: the ranking sites, their wait times, vote links and claims. */
export function VotingTab() {
  const t = useT();
  const alive = useLiveGuard();
  const [status, setStatus] = createSignal<VotingStatus | null>(null);
  const [loading, setLoading] = createSignal(true);
  const [refreshing, setRefreshing] = createSignal(false);
  const [erro, setErro] = createSignal<string | null>(null);
  const [mensagem, setMensagem] = createSignal<{ texto: string; sucesso: boolean } | null>(null);
  const [claiming, setClaiming] = createSignal<string | null>(null);
  const [opened, setOpened] = createSignal<ReadonlySet<string>>(new Set());
  let loads = 0;

  async function load(full: boolean): Promise<void> {
    const mine = ++loads;
    if (full) setLoading(true);
    else setRefreshing(true);
    setErro(null);
    try {
      const s = await getVotingStatus();
      if (!alive() || mine !== loads) return;
      setStatus(s && typeof s === 'object' ? s : null);
      reportBalance(s?.saldoDp);
    } catch (err) {
      if (!alive() || mine !== loads) return;
      // The server's own reason when it refused; the tab's text otherwise.
      setErro(err instanceof ApiError && err.message ? err.message : t()('rev.erroVotacao'));
    } finally {
      if (alive() && mine === loads) {
        setLoading(false);
        setRefreshing(false);
      }
    }
  }

  onMount(() => void load(true));

  function vote(site: VoteSite) {
    if (isWebAddress(site.urlVoto)) void openUrl(site.urlVoto).catch(() => {});
    if (!site.verificado) setOpened((prev) => new Set(prev).add(site.site));
  }

  async function claim(site: VoteSite): Promise<void> {
    if (claiming() !== null || !site.podeVotar) return;
    setClaiming(site.site);
    setMensagem(null);
    try {
      const answer = await claimVoteReward(site.site);
      refreshBalance();
      if (!alive()) return;
      setMensagem({ texto: answer?.mensagem || t()('rev.recompensaEnviada'), sucesso: true });
      void load(true);
    } catch (err) {
      if (alive()) setMensagem({ texto: err instanceof Error && err.message ? err.message : t()('rev.erroResgatar'), sucesso: false });
    } finally {
      if (alive()) setClaiming(null);
    }
  }

  return (
    <div class="flex flex-col gap-5" data-testid="voting-tab">
      <div>
        <p class="text-xs font-semibold uppercase tracking-[0.2em] text-gold">{t()('rev.comoFunciona')}</p>
        <h2 class="mt-1 font-serif text-2xl font-bold text-foreground">{t()('rev.votarTitulo')}</h2>
      </div>

      <Show when={mensagem()}>
        {(m) => (
          <div
            role="status"
            data-testid="vote-message"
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

      <Switch>
        <Match when={loading()}>
          <p class="flex items-center gap-2 text-sm text-muted-foreground">
            <LoaderCircle class="h-5 w-5 animate-spin text-gold" />
            {t()('rev.carregando')}
          </p>
        </Match>
        <Match when={erro()}>
          <div class="flex flex-wrap items-center gap-3 rounded-md border border-red-500/40 bg-red-500/10 px-4 py-3 text-sm text-red-300" data-testid="vote-error">
            <CircleAlert class="h-4 w-4 shrink-0" />
            <span>{erro()}</span>
            <button type="button" class="rounded-md border border-red-400/50 px-3 py-1 text-xs font-semibold hover:bg-red-500/20" onClick={() => void load(true)}>
              {t()('rev.tentarNovamente')}
            </button>
          </div>
        </Match>
        <Match when={status()}>
          {(s) => (
            <div class="flex flex-col gap-5">
              <div class="grid gap-3 sm:grid-cols-2">
                <div class="flex items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-4">
                  <DpIcon size={24} />
                  <div>
                    <p class="text-xs text-muted-foreground">{t()('rev.saldoDp')}</p>
                    <p class="text-xl font-bold tabular-nums text-foreground" data-testid="vote-balance">
                      {formatDp(s().saldoDp)}
                    </p>
                  </div>
                </div>
                <div class="flex items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-4">
                  <Vote class="h-6 w-6 text-gold" />
                  <div>
                    <p class="text-xs text-muted-foreground">{t()('rev.recompensaPorVoto')}</p>
                    <p class="text-xl font-bold text-foreground">{`+${s().dpPorVoto} DP`}</p>
                  </div>
                </div>
              </div>

              <div class="flex gap-3 rounded-lg border border-gold/40 bg-gold/10 p-4 text-sm">
                <Info class="h-5 w-5 shrink-0 text-gold" />
                <div>
                  <p class="text-foreground" data-testid="vote-notice">
                    {voteNotice(t()('rev.votarAviso'), s().intervaloHoras, s().dpPorVoto)}
                  </p>
                  <p class="text-muted-foreground">{t()('rev.verificacaoAutomatica')}</p>
                </div>
              </div>

              <div class="flex items-center justify-between gap-3">
                <h3 class="font-serif text-lg font-semibold text-foreground">{t()('rev.sitesVotacao')}</h3>
                <button
                  type="button"
                  class="flex items-center gap-2 rounded-md border border-border/60 bg-background/60 px-3 py-1.5 text-sm text-foreground transition-colors hover:border-gold/50 disabled:cursor-not-allowed disabled:opacity-60"
                  disabled={refreshing()}
                  data-testid="vote-refresh"
                  onClick={() => void load(false)}
                >
                  <Show when={refreshing()} fallback={<RefreshCw class="h-4 w-4" />}>
                    <LoaderCircle class="h-4 w-4 animate-spin" />
                  </Show>
                  {t()('rev.verificarVoto')}
                </button>
              </div>

              <div class="grid gap-3 sm:grid-cols-2 xl:grid-cols-3">
                <For each={s().sites ?? []}>
                  {(site) => (
                    <div
                      class={classNames(
                        'flex flex-col gap-3 rounded-lg border border-border/60 bg-card/70 p-4 transition-all',
                        site.podeVotar ? 'hover:-translate-y-0.5 hover:border-gold/50' : 'opacity-80',
                      )}
                      data-testid="vote-site"
                      data-site={site.site}
                    >
                      <div class="flex items-center gap-3">
                        <span
                          class={classNames(
                            'flex h-10 w-10 items-center justify-center rounded-full',
                            site.podeVotar ? 'bg-gold/15 text-gold' : 'bg-secondary text-muted-foreground',
                          )}
                        >
                          <Vote class="h-5 w-5" />
                        </span>
                        <div class="min-w-0">
                          <p class="truncate font-semibold text-foreground">{site.nome}</p>
                          <p class="text-xs text-muted-foreground">
                            {`+${s().dpPorVoto} DP · ${site.verificado ? t()('rev.siteVerificado') : t()('rev.siteManual')}`}
                          </p>
                        </div>
                      </div>
                      <span
                        class={classNames(
                          'inline-flex w-fit items-center gap-1 rounded-full px-2 py-0.5 text-xs font-semibold',
                          site.podeVotar ? 'bg-emerald-500/15 text-emerald-300' : 'bg-yellow-500/15 text-yellow-300',
                        )}
                        data-testid="vote-chip"
                      >
                        <Show when={site.podeVotar} fallback={<Timer class="h-3 w-3" />}>
                          <Check class="h-3 w-3" />
                        </Show>
                        {site.podeVotar ? t()('rev.disponivel') : `${t()('rev.disponivelEm')} ${formatVoteWait(site.segundosRestantes)}`}
                      </span>
                      <p class="text-xs text-muted-foreground">
                        {site.verificado ? t()('rev.aposVotoAutomatico') : t()('rev.voteManualTexto')}
                      </p>
                      <a
                        href={isWebAddress(site.urlVoto) ? site.urlVoto : undefined}
                        target="_blank"
                        rel="noopener noreferrer"
                        class="flex items-center justify-center gap-2 rounded-md bg-gold px-3 py-2 text-sm font-bold text-gold-foreground transition-[filter] hover:brightness-110"
                        data-testid="vote-link"
                        onClick={(e) => {
                          e.preventDefault();
                          vote(site);
                        }}
                      >
                        <ExternalLink class="h-4 w-4" />
                        {t()('rev.votarAgora')}
                      </a>
                      <Show when={!site.verificado && opened().has(site.site)}>
                        <button
                          type="button"
                          class="flex items-center justify-center gap-2 rounded-md border border-gold/50 px-3 py-2 text-sm font-semibold text-gold transition-colors hover:bg-gold/10 disabled:cursor-not-allowed disabled:opacity-50"
                          disabled={!site.podeVotar || claiming() !== null}
                          data-testid="vote-claim"
                          onClick={() => void claim(site)}
                        >
                          <Show when={claiming() === site.site} fallback={<Gift class="h-4 w-4" />}>
                            <LoaderCircle class="h-4 w-4 animate-spin" />
                          </Show>
                          {`${t()('rev.resgatar')} +${s().dpPorVoto} DP`}
                        </button>
                      </Show>
                    </div>
                  )}
                </For>
              </div>
            </div>
          )}
        </Match>
      </Switch>
    </div>
  );
}
