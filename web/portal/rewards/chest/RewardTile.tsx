import { Show } from 'solid-js';
import Sparkles from 'lucide-solid/icons/sparkles';
import { getLocale } from '../../../i18n';
import type { ChestReward } from '../api';
import { rewardName } from './logic';
import { QuantityChip } from './QuantityChip';
import { normalizeRarity, ornatePalette, rarityColor, rarityFrameStyle, rarityLabel } from './rarity';
import { RarityFrame } from './RarityFrame';

/** A catalogue card: framed icon, name, rarity and quantity. */
export function RewardTile(props: { reward: ChestReward; compact?: boolean }) {
  const raridade = () => normalizeRarity(props.reward.raridade);
  const nome = () => rewardName(props.reward, getLocale());
  return (
    <div
      class="flex flex-col items-center gap-1.5 rounded-md p-2 text-center"
      style={{ background: ornatePalette.surface, border: `1px solid ${ornatePalette.border}` }}
      title={nome()}
      data-testid="reward-tile"
      data-rarity={raridade()}
    >
      <RarityFrame raridade={raridade()} size={props.compact ? 40 : 52}>
        <Show when={props.reward.icone} fallback={<Sparkles class="h-5 w-5" style={{ color: rarityFrameStyle(raridade()).highlight }} />}>
          <img src={props.reward.icone!} alt="" class="h-full w-full object-cover" draggable={false} />
        </Show>
      </RarityFrame>
      <span class="line-clamp-2 text-[11px] font-medium leading-tight" style={{ color: ornatePalette.text }}>
        {nome()}
      </span>
      <span class="flex items-center gap-1 text-[10px] font-semibold" style={{ color: rarityFrameStyle(raridade()).highlight }}>
        <span class="inline-block rotate-45" style={{ width: '5px', height: '5px', background: rarityColor(raridade()) }} />
        {rarityLabel(raridade(), getLocale())}
      </span>
      <QuantityChip reward={props.reward} />
    </div>
  );
}
