import { createSignal, For, onCleanup, onMount, Show, type Component } from 'solid-js';
import { classNames } from './classNames';

export interface ContextMenuItem {
  rotulo: string;
  rotuloConfirmacao?: string;
  icone?: Component<{ class?: string }>;
  perigo?: boolean;
  requerConfirmacao?: boolean;
  onClick: () => void;
}

export type ContextMenuEntry = ContextMenuItem | 'separador';

export interface ContextMenuProps {
  x: number;
  y: number;
  itens: ContextMenuEntry[];
  onFechar: () => void;
}

/** Right-click menu. Its owner shows it and removes it when `onFechar` is called. */
export function ContextMenuPopup(props: ContextMenuProps) {
  const [pos, setPos] = createSignal({ x: props.x, y: props.y });
  const [armado, setArmado] = createSignal<number | null>(null);
  let ref: HTMLDivElement | undefined;

  onMount(() => {
    if (ref) {
      const rect = ref.getBoundingClientRect();
      const left = Math.max(8, Math.min(props.x, window.innerWidth - rect.width - 8));
      const top = Math.max(8, Math.min(props.y, window.innerHeight - rect.height - 8));
      setPos({ x: left, y: top });
    }

    const fora = (e: Event) => !(ref && e.target instanceof Node && ref.contains(e.target));
    const onPress = (e: MouseEvent) => {
      if (fora(e)) props.onFechar();
    };
    const onContext = (e: MouseEvent) => {
      if (fora(e)) props.onFechar();
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') props.onFechar();
    };
    const fechar = () => props.onFechar();

    window.addEventListener('mousedown', onPress, true);
    window.addEventListener('contextmenu', onContext, true);
    window.addEventListener('keydown', onKey);
    window.addEventListener('scroll', fechar, true);
    window.addEventListener('resize', fechar);
    window.addEventListener('blur', fechar);
    onCleanup(() => {
      window.removeEventListener('mousedown', onPress, true);
      window.removeEventListener('contextmenu', onContext, true);
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', fechar, true);
      window.removeEventListener('resize', fechar);
      window.removeEventListener('blur', fechar);
    });
  });

  function clicar(item: ContextMenuItem, index: number) {
    if (item.requerConfirmacao && armado() !== index) {
      setArmado(index);
      return;
    }
    props.onFechar();
    item.onClick();
  }

  return (
    <div
      ref={ref}
      role="menu"
      class="fixed z-[300] min-w-44 overflow-hidden rounded-lg border border-border/60 bg-popover py-1 shadow-2xl"
      style={{ left: `${pos().x}px`, top: `${pos().y}px` }}
      onContextMenu={(e) => e.preventDefault()}
    >
      <For each={props.itens}>
        {(entry, i) => (
          <Show
            when={entry !== 'separador' ? entry : null}
            fallback={<div class="mx-2 my-1 h-px bg-border/60" role="separator" />}
          >
            {(item) => (
              <button
                type="button"
                role="menuitem"
                class={classNames(
                  'flex w-full items-center gap-2 px-3 py-2 text-left text-xs font-medium transition-colors',
                  item().perigo ? 'text-destructive hover:bg-destructive/10' : 'text-foreground hover:bg-secondary',
                )}
                onClick={() => clicar(item(), i())}
              >
                <Show when={item().icone}>{(Icone) => { const I = Icone(); return <I class="h-3.5 w-3.5 shrink-0" />; }}</Show>
                <span>{armado() === i() ? item().rotuloConfirmacao ?? item().rotulo : item().rotulo}</span>
              </button>
            )}
          </Show>
        )}
      </For>
    </div>
  );
}
