import { ornatePalette } from './rarity';

export type CornerPosition = 'top-left' | 'top-right' | 'bottom-right' | 'bottom-left';

const TURN: Record<CornerPosition, number> = { 'top-left': 0, 'top-right': 90, 'bottom-right': 180, 'bottom-left': 270 };
const PLACE: Record<CornerPosition, Record<string, string>> = {
  'top-left': { top: '0', left: '0' },
  'top-right': { top: '0', right: '0' },
  'bottom-right': { bottom: '0', right: '0' },
  'bottom-left': { bottom: '0', left: '0' },
};

/** An L-shaped double stroke with a small diamond at the bend, turned to its corner. */
export function CornerOrnament(props: { position: CornerPosition; size?: number; color?: string }) {
  const size = () => props.size ?? 28;
  const color = () => props.color ?? ornatePalette.gold;
  return (
    <svg
      aria-hidden="true"
      width={size()}
      height={size()}
      viewBox="0 0 28 28"
      fill="none"
      class="pointer-events-none absolute z-10"
      data-corner={props.position}
      style={{ ...PLACE[props.position], transform: `rotate(${TURN[props.position]}deg)` }}
    >
      <path d="M2 26 V2 H26" stroke={color()} stroke-width="1.5" opacity="0.9" />
      <path d="M6 26 V6 H26" stroke={color()} stroke-width="0.75" opacity="0.55" />
      <path d="M2 -1 L5 2 L2 5 L-1 2 Z" transform="translate(2 2)" fill={color()} />
    </svg>
  );
}
