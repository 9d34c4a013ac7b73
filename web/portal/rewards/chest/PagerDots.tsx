import { For } from 'solid-js';
import { ornatePalette } from './rarity';

/** One button per page holding a small diamond; the current one is filled and glows. */
export function PagerDots(props: { count: number; current: number; onChange: (index: number) => void; color?: string; label?: string }) {
  const color = () => props.color ?? ornatePalette.gold;
  return (
    <div class="flex items-center justify-center" role="group" aria-label={props.label}>
      <For each={Array.from({ length: props.count }, (_, i) => i)}>
        {(i) => {
          const current = () => i === props.current;
          return (
            <button
              type="button"
              class="flex h-9 w-9 items-center justify-center"
              aria-label={String(i + 1)}
              aria-current={current() ? 'page' : undefined}
              data-testid="pager-dot"
              onClick={() => props.onChange(i)}
            >
              <span
                class="rotate-45 transition-all"
                style={{
                  width: '8px',
                  height: '8px',
                  border: `1px solid ${color()}`,
                  background: current() ? color() : 'transparent',
                  'box-shadow': current() ? `0 0 8px ${color()}` : 'none',
                  opacity: current() ? 1 : 0.55,
                }}
              />
            </button>
          );
        }}
      </For>
    </div>
  );
}
