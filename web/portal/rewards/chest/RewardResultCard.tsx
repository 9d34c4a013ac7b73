import { Show } from 'solid-js';
import Sparkles from 'lucide-solid/icons/sparkles';
import { getLocale } from '../../../i18n';
import type { ChestReward } from '../api';
import { rewardDescription, rewardName } from './logic';
import { OrnateDivider } from './OrnateDivider';
import { QuantityChip } from './QuantityChip';
import { normalizeRarity, ornatePalette, rarityFrameStyle, rarityLabel, safeColor } from './rarity';
import { RarityFrame } from './RarityFrame';

export interface ResultLike {
  raridade?: string | null;
  cor?: string | null;
  recompensa?: ChestReward | null;
}

/** The revealed reward: rarity, name glowing in its colour, framed icon, description, category. */
export function RewardResultCard(props: { result: ResultLike }) {
  const raridade = () => normalizeRarity(props.result.raridade);
  const cor = () => safeColor(props.result.cor, raridade());
  const frame = () => rarityFrameStyle(raridade());
  const reward = () => props.result.recompensa ?? null;
  const descricao = () => rewardDescription(reward(), getLocale());
  return (
    <div class="relative mx-auto" style={{ width: '320px', 'max-width': '100%' }} data-testid="reward-result" data-rarity={raridade()}>
      <Show when={frame().animado}>
        <div
          aria-hidden="true"
          data-testid="result-glow"
          class="pointer-events-none absolute -inset-6 rounded-full"
          style={{ background: cor(), opacity: 0.28, filter: 'blur(36px)' }}
        />
      </Show>
      <div
        class="relative flex flex-col items-center gap-3 px-6 py-5 text-center"
        style={{
          background: `linear-gradient(to bottom, ${ornatePalette.surface2}, ${ornatePalette.bg})`,
          border: `1px solid ${ornatePalette.gold}`,
          'border-radius': '10px',
          'box-shadow': 'inset 0 0 0 3px rgba(201,171,114,0.12)',
        }}
      >
        <span class="text-xs font-bold uppercase tracking-[0.25em]" style={{ color: frame().highlight }} data-testid="result-rarity">
          {rarityLabel(raridade(), getLocale())}
        </span>
        <OrnateDivider color={ornatePalette.gold} />
        <h3
          class="font-serif text-xl font-semibold"
          style={{ color: ornatePalette.text, 'text-shadow': `0 0 14px ${cor()}` }}
          data-testid="result-name"
        >
          {rewardName(reward(), getLocale())}
        </h3>
        <QuantityChip reward={reward()} />
        <RarityFrame raridade={raridade()} size={92}>
          <Show when={reward()?.icone} fallback={<Sparkles class="h-9 w-9" style={{ color: frame().highlight }} />}>
            <img src={reward()!.icone!} alt="" class="h-full w-full object-cover" draggable={false} />
          </Show>
        </RarityFrame>
        <Show when={descricao() !== ''}>
          <p class="text-sm" style={{ color: ornatePalette.textMuted }}>
            {descricao()}
          </p>
        </Show>
        <Show when={reward()?.categoria}>
          <span class="text-[10px] font-semibold uppercase tracking-[0.3em]" style={{ color: ornatePalette.lavender }}>
            {String(reward()!.categoria).toUpperCase()}
          </span>
        </Show>
      </div>
    </div>
  );
}
