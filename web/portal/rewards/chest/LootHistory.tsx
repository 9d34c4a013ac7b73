import { createSignal, For, Match, Show, Switch } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import Coins from 'lucide-solid/icons/coins';
import Package from 'lucide-solid/icons/package';
import { getLocale, useT } from '../../../i18n';
import type { ChestClaim } from '../api';
import { createCarousel } from './carousel';
import { FramedPanel } from './FramedPanel';
import { formatClaimDay, HISTORY_PAGE_SIZE, pageCount, pageOf, rewardName } from './logic';
import { OrnateDivider } from './OrnateDivider';
import { PagerDots } from './PagerDots';
import { normalizeRarity, ornatePalette, rarityColor, rarityFrameStyle, rarityLabel } from './rarity';
import { RarityFrame } from './RarityFrame';

/** The player's claims, four per page, with re-delivery of pending and failed ones. */
export function LootHistory(props: { claims: ChestClaim[]; onClaim: (claim: ChestClaim) => void }) {
  const t = useT();
  const [page, setPage] = createSignal(0);
  const pages = () => pageCount(props.claims.length, HISTORY_PAGE_SIZE);
  const current = () => Math.min(page(), pages() - 1);
  const carousel = createCarousel(pages, (step) => setPage(step));

  return (
    <FramedPanel class="p-5" testid="loot-history">
      <div class="flex items-center justify-between gap-2">
        <h3 class="font-serif text-base font-semibold" style={{ color: ornatePalette.text }}>
          {t()('rev.diarioLoot')}
        </h3>
        <span
          class="rounded-full px-2 py-0.5 text-[11px] font-semibold"
          style={{ background: 'rgba(201,171,114,0.14)', color: ornatePalette.gold }}
        >
          {`${props.claims.length} ${t()('rev.itens')}`}
        </span>
      </div>
      <OrnateDivider class="my-3" />
      <div {...carousel.hoverHandlers}>
        <ul class="flex flex-col gap-2">
          <For each={pageOf(props.claims, HISTORY_PAGE_SIZE, current())}>
            {(claim) => {
              const raridade = () => normalizeRarity(claim.raridade);
              const q = () => claim.recompensa?.quantidade;
              return (
                <li
                  class="flex items-center gap-2.5 rounded-md py-2 pl-2.5 pr-2"
                  style={{ background: ornatePalette.surface, 'border-left': `3px solid ${rarityColor(raridade())}` }}
                  data-testid="loot-row"
                  data-status={claim.status}
                >
                  <RarityFrame raridade={raridade()} size={38}>
                    <Show when={claim.recompensa?.icone} fallback={<Package class="h-4 w-4" style={{ color: rarityFrameStyle(raridade()).highlight }} />}>
                      <img src={claim.recompensa!.icone!} alt="" class="h-full w-full object-cover" draggable={false} />
                    </Show>
                  </RarityFrame>
                  <div class="min-w-0 flex-1">
                    <p class="truncate text-xs font-semibold" style={{ color: ornatePalette.text }}>
                      {claim.recompensa ? rewardName(claim.recompensa, getLocale()) : '—'}
                    </p>
                    <p class="flex items-center gap-1 text-[10px]" style={{ color: ornatePalette.textMuted }}>
                      <span data-testid="loot-day">{formatClaimDay(claim.dia, getLocale())}</span>
                      <Show when={typeof q() === 'number' && (q() as number) > 1}>
                        <Coins class="h-3 w-3" />
                        {` x${q()}`}
                      </Show>
                    </p>
                    <span class="text-[10px] font-semibold" style={{ color: rarityFrameStyle(raridade()).highlight }}>
                      {rarityLabel(raridade(), getLocale())}
                    </span>
                  </div>
                  <div class="shrink-0 text-[11px] font-semibold">
                    <Switch>
                      <Match when={claim.status === 'entregue'}>
                        <span class="flex items-center gap-1 text-emerald-400">
                          <Check class="h-3.5 w-3.5" />
                          {t()('rev.entregue')}
                        </span>
                      </Match>
                      <Match when={claim.status === 'cancelado'}>
                        <span style={{ color: ornatePalette.textMuted }}>{t()('rev.cancelado')}</span>
                      </Match>
                      <Match when={claim.status === 'pendente'}>
                        <button
                          type="button"
                          class="rounded px-2 py-1 text-white transition-colors hover:brightness-110"
                          style={{ background: ornatePalette.violet }}
                          onClick={() => props.onClaim(claim)}
                        >
                          {t()('rev.resgatarDiario')}
                        </button>
                      </Match>
                      <Match when={claim.status === 'falhou'}>
                        <button
                          type="button"
                          class="rounded bg-red-600 px-2 py-1 text-white transition-colors hover:bg-red-500"
                          onClick={() => props.onClaim(claim)}
                        >
                          {t()('rev.tentarDeNovo')}
                        </button>
                      </Match>
                    </Switch>
                  </div>
                </li>
              );
            }}
          </For>
        </ul>
        <Show when={pages() > 1}>
          <div class="mt-2">
            <PagerDots count={pages()} current={current()} onChange={setPage} color={ornatePalette.violet} />
          </div>
        </Show>
      </div>
    </FramedPanel>
  );
}
