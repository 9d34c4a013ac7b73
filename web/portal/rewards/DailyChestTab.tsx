import { createEffect, createMemo, createSignal, Match, onCleanup, onMount, Show, Switch } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import Clock from 'lucide-solid/icons/clock';
import Gift from 'lucide-solid/icons/gift';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Lock from 'lucide-solid/icons/lock';
import { useT } from '../../i18n';
import { ApiError } from '../../shell/api';
import { refreshBalance, reportBalance } from '../../shell/balance';
import { DpIcon } from '../../shell/DpIcon';
import {
  deliverDailyReward,
  getDailyChest,
  openDailyChest,
  type ChestClaim,
  type ChestOpenResult,
  type DailyChestStatus,
} from './api';
import { CharacterChooser } from './chest/CharacterChooser';
import { ChestCatalogue } from './chest/ChestCatalogue';
import { FramedPanel } from './chest/FramedPanel';
import {
  catalogueFor,
  COUNTDOWN_STEP_MS,
  formatCountdown,
  REVEAL_DELAY_MS,
  secondsUntil,
  stateFromStatus,
  type ChestState,
} from './chest/logic';
import { LootHistory } from './chest/LootHistory';
import { OrnateButton } from './chest/OrnateButton';
import { OrnateDivider } from './chest/OrnateDivider';
import { normalizeRarity, ornatePalette, rarityColor, safeColor } from './chest/rarity';
import { RewardResultCard } from './chest/RewardResultCard';
import { formatDp } from './format';
import { useLiveGuard } from './live';

type ClaimId = ChestClaim['id'];

const wholeSeconds = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) && v > 0 ? Math.floor(v) : 0);

/** The daily chest: free and paid openings, the reveal, delivery, catalogue and loot history. */
export function DailyChestTab() {
  const t = useT();
  const alive = useLiveGuard();
  const [state, setState] = createSignal<ChestState>('carregando');
  const [status, setStatus] = createSignal<DailyChestStatus | null>(null);
  const [erro, setErro] = createSignal<string | null>(null);
  const [categoria, setCategoria] = createSignal('todas');
  const [page, setPage] = createSignal(0);
  const [segundos, setSegundos] = createSignal(0);
  const [resultado, setResultado] = createSignal<ChestOpenResult | null>(null);
  const [claimId, setClaimId] = createSignal<ClaimId | null>(null);
  const [chooserOpen, setChooserOpen] = createSignal(false);
  const [historyClaim, setHistoryClaim] = createSignal<ClaimId | null>(null);
  const [sending, setSending] = createSignal(false);
  const [chooserErro, setChooserErro] = createSignal<string | null>(null);

  // The free chest's deadline in wall-clock time: a tick that comes late (the
  // window hidden to the tray, a throttled timer) still shows the right time.
  let deadline = 0;
  let loads = 0;
  let revealTimer: ReturnType<typeof setTimeout> | undefined;
  onCleanup(() => clearTimeout(revealTimer));

  async function load(): Promise<void> {
    const mine = ++loads;
    setState('carregando');
    setErro(null);
    try {
      const s = await getDailyChest();
      if (!alive() || mine !== loads) return;
      const next = stateFromStatus(s);
      const secs = wholeSeconds(s.segundosAteProximoDia);
      deadline = Date.now() + secs * 1000;
      setSegundos(secs);
      setStatus(s);
      setState(next);
      reportBalance(s.saldoDp);
    } catch {
      if (!alive() || mine !== loads) return;
      setErro(t()('rev.erroAbrirCaixa'));
      setState('erro');
    }
  }

  onMount(() => void load());

  createEffect(() => {
    if (state() !== 'ja_resgatado') return;
    const id = setInterval(() => {
      const left = secondsUntil(deadline);
      setSegundos(left);
      if (left === 0) clearInterval(id);
    }, COUNTDOWN_STEP_MS);
    onCleanup(() => clearInterval(id));
  });

  async function open(paid: boolean): Promise<void> {
    const allowed = paid ? state() === 'ja_resgatado' && status()?.podeRetry === true : state() === 'pronto';
    if (!allowed) return;
    setState('ativando');
    let r: ChestOpenResult;
    try {
      r = (await openDailyChest()) ?? {};
      // A paid opening took DP; a free one may say the balance changed.
      if (paid) refreshBalance();
      else reportBalance(r.saldoDp);
    } catch (err) {
      if (!alive()) return;
      await load();
      if (!alive()) return;
      // The server's own reason (not enough DP, chest closed) says what happened.
      setErro(err instanceof ApiError ? err.message : t()('rev.erroAbrirCaixa'));
      return;
    }
    if (!alive()) return;
    setResultado(r);
    if (typeof r.saldoDp === 'number' && Number.isFinite(r.saldoDp)) {
      const saldo = r.saldoDp;
      setStatus((s) => (s ? { ...s, saldoDp: saldo } : s));
    }
    setClaimId(r.resgateId ?? null);
    revealTimer = setTimeout(() => {
      if (alive() && state() === 'ativando') setState('revelando');
    }, REVEAL_DELAY_MS);
  }

  function openChooserForHistory(claim: ChestClaim) {
    setHistoryClaim(claim.id);
    setChooserErro(null);
    setChooserOpen(true);
  }

  function openChooserForReveal() {
    setHistoryClaim(null);
    setChooserErro(null);
    setChooserOpen(true);
  }

  function closeChooser() {
    if (sending()) return;
    setHistoryClaim(null);
    setChooserErro(null);
    setChooserOpen(false);
  }

  async function deliver(characterId: number): Promise<void> {
    if (sending()) return;
    const fromHistory = historyClaim();
    const claim = fromHistory ?? claimId();
    if (claim === null || claim === undefined) return;
    setSending(true);
    setChooserErro(null);
    try {
      await deliverDailyReward(claim, characterId);
    } catch {
      if (!alive()) return;
      setSending(false);
      setChooserErro(t()('rev.erroResgatar'));
      return;
    }
    if (!alive()) return;
    setSending(false);
    setChooserOpen(false);
    if (fromHistory !== null) {
      setHistoryClaim(null);
      void load();
    } else {
      setState('entregue');
    }
  }

  async function finish(): Promise<void> {
    await load();
    if (!alive()) return;
    setResultado(null);
    setClaimId(null);
  }

  const catalogue = createMemo(() => catalogueFor(status()?.recompensasAtivas, categoria()));
  const historico = () => status()?.historico ?? [];
  const openPanel = () => ['pronto', 'ativando', 'revelando', 'entregue'].includes(state());
  const chestGlow = () => rarityColor(resultado()?.raridade);

  return (
    <div class="flex flex-col gap-5" data-testid="daily-chest" data-state={state()} style={{ color: ornatePalette.text }}>
      <header class="rounded-xl border px-6 py-5 text-center" style={{ 'border-color': ornatePalette.border, background: 'rgba(13,9,22,0.7)' }}>
        <p class="text-xs font-semibold uppercase tracking-[0.25em]" style={{ color: ornatePalette.gold }}>
          {t()('rev.subtituloDiaria')}
        </p>
        <h2 class="mt-1 font-serif text-2xl font-bold">{t()('rev.tituloTesouros')}</h2>
        <OrnateDivider color={ornatePalette.gold} class="mx-auto my-3 max-w-[240px]" />
        <p class="text-sm" style={{ color: ornatePalette.textMuted }}>
          {t()('rev.descricaoDiaria')}
        </p>
      </header>

      <FramedPanel class="px-6 py-8" testid="chest-panel">
        <Switch>
          <Match when={state() === 'carregando'}>
            <p class="flex items-center justify-center gap-2 py-8 text-sm" style={{ color: ornatePalette.textMuted }}>
              <LoaderCircle class="h-5 w-5 animate-spin" style={{ color: ornatePalette.gold }} />
              {t()('rev.carregando')}
            </p>
          </Match>
          <Match when={state() === 'erro'}>
            <div class="flex flex-col items-center gap-3 py-6 text-center">
              <CircleAlert class="h-8 w-8 text-red-400" />
              <p class="text-sm text-red-300" data-testid="chest-error">
                {erro()}
              </p>
              <OrnateButton onClick={() => void load()}>{t()('rev.tentarNovamente')}</OrnateButton>
            </div>
          </Match>
          <Match when={state() === 'inativo'}>
            <div class="flex flex-col items-center gap-3 py-6 text-center" data-testid="chest-inactive">
              <Lock class="h-8 w-8" style={{ color: ornatePalette.lavender }} />
              <p class="text-sm" style={{ color: ornatePalette.textMuted }}>
                {status()?.featureDesativada === true ? t()('rev.caixaDesabilitada') : t()('rev.caixaTemporaria')}
              </p>
            </div>
          </Match>
          <Match when={state() === 'ja_resgatado'}>
            <div class="mx-auto flex max-w-md flex-col items-center gap-4" data-testid="chest-claimed">
              <Show when={erro()}>
                <div role="alert" class="flex w-full items-center gap-2 rounded-md border border-red-500/50 bg-red-950/60 px-3 py-2 text-sm text-red-200" data-testid="chest-error">
                  <CircleAlert class="h-4 w-4 shrink-0" />
                  <span>{erro()}</span>
                </div>
              </Show>
              <Show
                when={status()?.resgateHoje?.recompensa}
                fallback={
                  <div class="flex h-16 w-16 items-center justify-center rounded-full text-3xl" style={{ background: ornatePalette.surface2, border: `1px solid ${ornatePalette.gold}` }}>
                    🎁
                  </div>
                }
              >
                <RewardResultCard
                  result={{
                    raridade: normalizeRarity(status()?.resgateHoje?.raridade),
                    cor: rarityColor(status()?.resgateHoje?.raridade),
                    recompensa: status()?.resgateHoje?.recompensa,
                  }}
                />
              </Show>
              <div class="flex items-center gap-2 rounded-md px-4 py-2 text-sm" style={{ background: ornatePalette.surface, border: `1px solid ${ornatePalette.border}` }}>
                <Clock class="h-4 w-4" style={{ color: ornatePalette.gold }} />
                <span>{t()('rev.proximaCaixa')}:</span>
                <span class="font-mono font-semibold tabular-nums" data-testid="chest-countdown">
                  {formatCountdown(segundos())}
                </span>
              </div>
              <Show when={status()?.podeRetry === true}>
                <div class="flex w-full flex-col gap-3 rounded-md p-4" style={{ background: ornatePalette.surface, border: `1px solid ${ornatePalette.border}` }}>
                  <OrnateDivider />
                  <p class="text-center text-sm">{t()('rev.abrirNovamenteAgora')}</p>
                  <p class="text-center text-xs" style={{ color: ornatePalette.textMuted }}>
                    {t()('rev.saldoDp')}: <b style={{ color: ornatePalette.text }} data-testid="chest-balance">{formatDp(status()?.saldoDp)}</b>
                  </p>
                  <OrnateButton class="w-full" onClick={() => void open(true)} testid="chest-paid-open">
                    <DpIcon size={18} />
                    {`${t()('rev.abrirPor')} ${status()?.custoRetryDp} DP`}
                  </OrnateButton>
                </div>
              </Show>
            </div>
          </Match>
          <Match when={openPanel()}>
            <div class="flex flex-col items-center gap-5">
              <div class="flex items-center gap-3">
                <span class="h-px w-10" style={{ background: ornatePalette.gold }} />
                <h3 class="font-serif text-lg font-semibold uppercase tracking-[0.2em]" style={{ color: ornatePalette.gold }}>
                  {t()('rev.legado')}
                </h3>
                <span class="h-px w-10" style={{ background: ornatePalette.gold }} />
              </div>
              <Show when={state() !== 'revelando'}>
                <button
                  type="button"
                  class="group flex h-36 w-36 items-center justify-center rounded-xl transition-transform disabled:cursor-default"
                  style={{
                    background: 'linear-gradient(145deg, #352640, #140f1f)',
                    border: `2px solid ${ornatePalette.gold}`,
                    'box-shadow': `0 0 28px ${chestGlow()}`,
                  }}
                  disabled={state() !== 'pronto'}
                  aria-label={t()('rev.abrirBauDiario')}
                  data-testid="chest-button"
                  onClick={() => void open(false)}
                >
                  <Gift
                    class={`h-12 w-12 transition-transform group-enabled:group-hover:scale-110 ${state() === 'ativando' ? 'animate-pulse' : ''}`}
                    style={{ color: ornatePalette.gold }}
                  />
                </button>
              </Show>
              <Show when={state() === 'pronto'}>
                <span class="rounded-full px-3 py-1 text-xs font-semibold" style={{ background: 'rgba(201,171,114,0.14)', color: ornatePalette.gold }}>
                  {t()('rev.gratuito')}
                </span>
              </Show>
              <Switch>
                <Match when={state() === 'pronto'}>
                  <OrnateButton primary class="h-14 w-full max-w-sm" onClick={() => void open(false)} testid="chest-open">
                    <Gift class="h-5 w-5" />
                    {t()('rev.abrirBauDiario')}
                  </OrnateButton>
                </Match>
                <Match when={state() === 'ativando'}>
                  <p class="text-sm" style={{ color: ornatePalette.textMuted }} data-testid="chest-activating">
                    {t()('rev.ativando')}
                  </p>
                </Match>
                <Match when={state() === 'revelando'}>
                  <div class="relative flex flex-col items-center gap-5">
                    <div
                      aria-hidden="true"
                      class="pointer-events-none absolute -inset-10"
                      style={{
                        background: `radial-gradient(circle, ${safeColor(resultado()?.cor, resultado()?.raridade)} 0%, transparent 65%)`,
                        opacity: 0.3,
                      }}
                    />
                    <RewardResultCard result={resultado() ?? {}} />
                    <OrnateButton primary onClick={openChooserForReveal} testid="chest-claim">
                      <Gift class="h-4 w-4" />
                      {t()('rev.reclamarRecompensa')}
                    </OrnateButton>
                  </div>
                </Match>
                <Match when={state() === 'entregue'}>
                  <div class="flex flex-col items-center gap-3 text-center" data-testid="chest-delivered">
                    <div class="flex h-14 w-14 items-center justify-center rounded-full border-2 border-emerald-400/70 bg-emerald-500/10">
                      <Check class="h-7 w-7 text-emerald-400" />
                    </div>
                    <h3 class="font-serif text-lg font-semibold">{t()('rev.recompensaEntregueTitulo')}</h3>
                    <p class="text-sm" style={{ color: ornatePalette.textMuted }}>
                      {t()('rev.recompensaEntregueTexto')}
                    </p>
                    <OrnateButton onClick={() => void finish()}>{t()('rev.concluir')}</OrnateButton>
                  </div>
                </Match>
              </Switch>
            </div>
          </Match>
        </Switch>
      </FramedPanel>

      <Show when={status() && state() !== 'carregando' && state() !== 'erro'}>
        <div class="grid gap-5 lg:grid-cols-[minmax(0,1fr)_minmax(280px,360px)]">
          <ChestCatalogue
            rewards={catalogue()}
            categoria={categoria()}
            onCategoria={(c) => {
              setCategoria(c);
              setPage(0);
            }}
            page={page()}
            onPage={(step) => setPage(step)}
          />
          <Show when={historico().length > 0}>
            <LootHistory claims={historico()} onClaim={openChooserForHistory} />
          </Show>
        </div>
      </Show>

      <Show when={chooserOpen()}>
        <CharacterChooser
          sending={sending()}
          error={chooserErro()}
          canSend={historyClaim() !== null || claimId() !== null}
          onConfirm={(id) => void deliver(id)}
          onClose={closeChooser}
        />
      </Show>
    </div>
  );
}
