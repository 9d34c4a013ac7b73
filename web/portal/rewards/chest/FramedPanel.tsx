import type { JSX } from 'solid-js';
import { CornerOrnament } from './CornerOrnament';
import { ornatePalette } from './rarity';

/** The tab's framed box, with an ornament in each corner. */
export function FramedPanel(props: { children?: JSX.Element; glow?: boolean; class?: string; testid?: string }) {
  return (
    <div
      class={`relative ${props.class ?? ''}`}
      data-testid={props.testid}
      style={{
        background: 'rgba(21,16,32,0.85)',
        'border-radius': '10px',
        border: `1px solid ${ornatePalette.border}`,
        'box-shadow': props.glow
          ? 'inset 0 1px 0 rgba(149,112,216,0.25), 0 0 24px rgba(149,112,216,0.35)'
          : 'inset 0 1px 0 rgba(149,112,216,0.18)',
      }}
    >
      <CornerOrnament position="top-left" />
      <CornerOrnament position="top-right" />
      <CornerOrnament position="bottom-right" />
      <CornerOrnament position="bottom-left" />
      {props.children}
    </div>
  );
}
