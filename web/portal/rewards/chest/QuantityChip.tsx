import { Show } from 'solid-js';
import Coins from 'lucide-solid/icons/coins';
import Package from 'lucide-solid/icons/package';
import type { ChestReward } from '../api';
import { ornatePalette } from './rarity';

/** "x" and the quantity, shown only above 1, after a coins (gold) or package icon. */
export function QuantityChip(props: { reward: ChestReward | null | undefined }) {
  const q = () => props.reward?.quantidade;
  return (
    <Show when={typeof q() === 'number' && (q() as number) > 1}>
      <span
        class="inline-flex items-center gap-1 rounded-full px-1.5 py-0.5 text-[10px] font-semibold tabular-nums"
        style={{ background: 'rgba(201,171,114,0.12)', color: ornatePalette.gold, border: '1px solid rgba(201,171,114,0.35)' }}
        data-testid="quantity-chip"
      >
        <Show when={props.reward?.tipo === 'gold'} fallback={<Package class="h-3 w-3" />}>
          <Coins class="h-3 w-3" />
        </Show>
        {`x${q()}`}
      </span>
    </Show>
  );
}
