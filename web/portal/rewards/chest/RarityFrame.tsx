import { For, Show, type JSX } from 'solid-js';
import { rarityFrameStyle, type Rarity } from './rarity';

const CORNERS = [
  { top: '2px', left: '2px', 'clip-path': 'polygon(0 0, 100% 0, 0 100%)' },
  { top: '2px', right: '2px', 'clip-path': 'polygon(0 0, 100% 0, 100% 100%)' },
  { bottom: '2px', right: '2px', 'clip-path': 'polygon(100% 0, 100% 100%, 0 100%)' },
  { bottom: '2px', left: '2px', 'clip-path': 'polygon(0 0, 100% 100%, 0 100%)' },
];

/** A square framed in a rarity's colours; legendary and mythic frames glint. */
export function RarityFrame(props: { raridade: Rarity; size?: number; children?: JSX.Element }) {
  const size = () => props.size ?? 56;
  const style = () => rarityFrameStyle(props.raridade);
  return (
    <div
      class="relative flex shrink-0 items-center justify-center"
      data-rarity={props.raridade}
      style={{
        width: `${size()}px`,
        height: `${size()}px`,
        background: style().bg,
        border: `1.5px solid ${style().border}`,
        'border-radius': '8px',
        'box-shadow': `0 0 10px ${style().glow}`,
      }}
    >
      <For each={CORNERS}>
        {(c) => <span class="absolute" style={{ ...c, width: '6px', height: '6px', background: style().border }} />}
      </For>
      <div
        class="flex items-center justify-center overflow-hidden"
        style={{ width: `${size() - 10}px`, height: `${size() - 10}px`, 'border-radius': '6px' }}
      >
        {props.children}
      </div>
      <Show when={style().animado}>
        <svg
          aria-hidden="true"
          data-testid="rarity-glint"
          viewBox="0 0 24 24"
          class="pointer-events-none absolute"
          style={{
            top: '-6px',
            right: '-6px',
            width: `${Math.max(14, Math.round(size() / 3))}px`,
            height: `${Math.max(14, Math.round(size() / 3))}px`,
            opacity: 0,
            animation: 'lootGlint 2.8s ease-in-out infinite',
          }}
        >
          <path d="M12 0 C13 8 16 11 24 12 C16 13 13 16 12 24 C11 16 8 13 0 12 C8 11 11 8 12 0 Z" fill={style().highlight} />
        </svg>
      </Show>
    </div>
  );
}
