import type { JSX } from 'solid-js';
import { ornatePalette } from './rarity';

/** The tab's button: gold when primary, dark violet otherwise. */
export function OrnateButton(props: {
  children?: JSX.Element;
  onClick?: () => void;
  disabled?: boolean;
  primary?: boolean;
  class?: string;
  style?: JSX.CSSProperties;
  testid?: string;
}) {
  return (
    <button
      type="button"
      data-testid={props.testid}
      disabled={props.disabled}
      onClick={() => props.onClick?.()}
      class={`inline-flex items-center justify-center gap-2 px-5 py-2.5 text-sm font-bold uppercase tracking-[0.14em] transition-[filter,transform] hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-50 disabled:hover:brightness-100 ${props.class ?? ''}`}
      style={{
        'border-radius': '6px',
        ...(props.primary
          ? {
              background: 'linear-gradient(to bottom, #efdbab, #c9ab72 48%, #ac884f)',
              color: '#211827',
              border: `1px solid ${ornatePalette.gold}`,
            }
          : {
              background: 'linear-gradient(to bottom, #352640, #20192d)',
              color: ornatePalette.text,
              border: `1px solid ${ornatePalette.border}`,
            }),
        ...props.style,
      }}
    >
      {props.children}
    </button>
  );
}
