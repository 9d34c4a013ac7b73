import { For, Show } from 'solid-js';
import ChevronLeft from 'lucide-solid/icons/chevron-left';
import ChevronRight from 'lucide-solid/icons/chevron-right';
import { getLocale, useT } from '../../../i18n';
import type { ChestReward } from '../api';
import { createCarousel } from './carousel';
import { FramedPanel } from './FramedPanel';
import { CATALOGUE_PAGE_SIZE, pageCount, pageOf } from './logic';
import { OrnateDivider } from './OrnateDivider';
import { PagerDots } from './PagerDots';
import { categoryName, ornatePalette, rewardCategories } from './rarity';
import { RewardTile } from './RewardTile';

/** The rewards the chest can give, by category, in pages that turn by themselves. */
export function ChestCatalogue(props: {
  rewards: ChestReward[];
  categoria: string;
  onCategoria: (chave: string) => void;
  page: number;
  onPage: (step: (i: number) => number) => void;
}) {
  const t = useT();
  const pages = () => pageCount(props.rewards.length, CATALOGUE_PAGE_SIZE);
  const current = () => Math.min(props.page, pages() - 1);
  const carousel = createCarousel(pages, props.onPage);
  const step = (d: number) => props.onPage((i) => (Math.min(i, pages() - 1) + d + pages()) % pages());

  return (
    <FramedPanel class="p-5" testid="chest-catalogue">
      <div class="flex items-center justify-between gap-2">
        <h3 class="font-serif text-base font-semibold" style={{ color: ornatePalette.text }}>
          {t()('rev.possiveisRecompensas')}
        </h3>
        <span
          class="rounded-full px-2 py-0.5 text-[11px] font-semibold"
          style={{ background: 'rgba(201,171,114,0.14)', color: ornatePalette.gold }}
          data-testid="catalogue-count"
        >
          {`${props.rewards.length} ${t()('rev.itens')}`}
        </span>
      </div>
      <OrnateDivider class="my-3" />
      <div class="mb-3 flex flex-wrap gap-1.5">
        <For each={rewardCategories}>
          {(c) => {
            const on = () => props.categoria === c.chave;
            return (
              <button
                type="button"
                class="rounded-full px-3 py-1 text-xs font-medium transition-colors"
                style={{
                  background: on() ? 'rgba(201,171,114,0.18)' : ornatePalette.surface,
                  color: on() ? ornatePalette.gold : ornatePalette.textMuted,
                  border: `1px solid ${on() ? ornatePalette.gold : ornatePalette.border}`,
                }}
                aria-pressed={on()}
                onClick={() => props.onCategoria(c.chave)}
              >
                {categoryName(c, getLocale())}
              </button>
            );
          }}
        </For>
      </div>
      <div {...carousel.hoverHandlers} data-testid="catalogue-tiles">
        <Show
          when={props.rewards.length > 0}
          fallback={
            <p class="py-6 text-center text-sm" style={{ color: ornatePalette.textMuted }}>
              {t()('rev.nenhumaRecompensaCat')}
            </p>
          }
        >
          <div class="grid grid-cols-2 gap-2 min-[420px]:grid-cols-3 md:grid-cols-4 xl:grid-cols-6" data-page={current()}>
            <For each={pageOf(props.rewards, CATALOGUE_PAGE_SIZE, current())}>{(r) => <RewardTile reward={r} compact />}</For>
          </div>
        </Show>
        <Show when={pages() > 1}>
          <div class="mt-3 flex items-center justify-center gap-1">
            <button
              type="button"
              class="flex h-9 w-9 items-center justify-center rounded-md"
              style={{ color: ornatePalette.gold }}
              aria-label={t()('rev.paginaAnterior')}
              onClick={() => step(-1)}
            >
              <ChevronLeft class="h-4 w-4" />
            </button>
            <PagerDots count={pages()} current={current()} onChange={(i) => props.onPage(() => i)} />
            <button
              type="button"
              class="flex h-9 w-9 items-center justify-center rounded-md"
              style={{ color: ornatePalette.gold }}
              aria-label={t()('rev.proximaPagina')}
              onClick={() => step(1)}
            >
              <ChevronRight class="h-4 w-4" />
            </button>
          </div>
        </Show>
      </div>
    </FramedPanel>
  );
}
