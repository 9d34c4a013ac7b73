import { lazy, type Component } from 'solid-js';

/** A screen whose module is fetched the first time it is shown (or preloaded). */
export type LazyScreen = Component & { preload: () => Promise<unknown> };

/**
 * Wraps a screen kept in a chunk of its own. The module is requested when the
 * screen is first rendered inside a Suspense boundary, or earlier through
 * `preload`. A failed request is forgotten, so the next render or preload asks
 * again instead of failing for good.
 */
export function lazyScreen(load: () => Promise<Component>): LazyScreen {
  return lazy(() => load().then((screen) => ({ default: screen })));
}
