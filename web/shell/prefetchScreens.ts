/** Something that can fetch a screen's code ahead of its first open. */
export interface Preloadable {
  preload: () => Promise<unknown>;
}

/** Quiet time after the page's load event before the first fetch. */
export const prefetchStartDelayMs = 1500;

type IdleScheduler = (run: () => void) => void;

// In an idle period where the web view offers one; otherwise after a short pause.
const whenIdle: IdleScheduler = (run) => {
  const ric = (globalThis as { requestIdleCallback?: (cb: () => void, o?: { timeout: number }) => number })
    .requestIdleCallback;
  if (ric) ric(run, { timeout: 2000 });
  else setTimeout(run, 50);
};

/**
 * Fetches the given screens' chunks one after the other once the page has
 * loaded and gone quiet, so opening them later shows them at once. It never
 * competes with the start: it waits for the load event, then for a pause, and
 * fetches one chunk per idle period. A chunk that fails is left for its first
 * open to ask again.
 */
export function prefetchScreensWhenIdle(screens: Preloadable[], idle: IdleScheduler = whenIdle): void {
  const queue = [...screens];
  const next = () => {
    const screen = queue.shift();
    if (!screen) return;
    idle(() => {
      screen.preload().then(next, next);
    });
  };
  const begin = () => setTimeout(next, prefetchStartDelayMs);
  if (document.readyState === 'complete') begin();
  else window.addEventListener('load', begin, { once: true });
}
