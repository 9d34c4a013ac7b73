// Pages that turn by themselves while there is more than one and the pointer
// is away; the interval lives only as long as the component that made it.
import { createEffect, createSignal, onCleanup } from 'solid-js';
import { CAROUSEL_INTERVAL_MS } from './logic';

export function createCarousel(count: () => number, setIndex: (step: (i: number) => number) => void, intervalMs = CAROUSEL_INTERVAL_MS) {
  const [pointerOver, setPointerOver] = createSignal(false);
  createEffect(() => {
    const n = count();
    if (n <= 1 || pointerOver()) return;
    const id = setInterval(() => setIndex((i) => (Math.min(i, n - 1) + 1) % n), intervalMs);
    onCleanup(() => clearInterval(id));
  });
  return {
    pointerOver,
    /** Spread on the area whose hover pauses the turning. */
    hoverHandlers: { onMouseEnter: () => setPointerOver(true), onMouseLeave: () => setPointerOver(false) },
  };
}
