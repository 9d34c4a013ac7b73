import { ornatePalette } from './rarity';

/** A line fading in, a glowing diamond, a line fading out. */
export function OrnateDivider(props: { color?: string; class?: string }) {
  const color = () => props.color ?? ornatePalette.violet;
  return (
    <div class={`flex w-full items-center gap-2 ${props.class ?? ''}`} aria-hidden="true">
      <span class="h-px flex-1" style={{ background: `linear-gradient(to right, transparent, ${color()})` }} />
      <span
        class="shrink-0 rotate-45"
        style={{ width: '6px', height: '6px', background: color(), 'box-shadow': `0 0 8px ${color()}` }}
      />
      <span class="h-px flex-1" style={{ background: `linear-gradient(to left, transparent, ${color()})` }} />
    </div>
  );
}
