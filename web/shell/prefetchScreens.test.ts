import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { prefetchScreensWhenIdle, prefetchStartDelayMs } from './prefetchScreens';

describe('prefetchScreensWhenIdle', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  /** A screen whose fetch the test settles; `log` records the order of requests. */
  function screen(name: string, log: string[], pending: Map<string, { ok: () => void; fail: () => void }>) {
    return {
      preload: () =>
        new Promise<void>((resolve, reject) => {
          log.push(name);
          pending.set(name, { ok: resolve, fail: () => reject(new Error(name)) });
        }),
    };
  }

  it('waits for a quiet moment after the load, then fetches one chunk at a time and goes on past a failure', async () => {
    const log: string[] = [];
    const pending = new Map<string, { ok: () => void; fail: () => void }>();
    const idle = vi.fn((run: () => void) => run());
    prefetchScreensWhenIdle([screen('a', log, pending), screen('b', log, pending), screen('c', log, pending)], idle);

    await vi.advanceTimersByTimeAsync(prefetchStartDelayMs - 1);
    expect(log).toEqual([]); // nothing competes with the start
    await vi.advanceTimersByTimeAsync(1);
    expect(log).toEqual(['a']);
    await vi.advanceTimersByTimeAsync(1000);
    expect(log).toEqual(['a']); // the next waits for this one
    pending.get('a')!.fail();
    await vi.advanceTimersByTimeAsync(0);
    expect(log).toEqual(['a', 'b']);
    pending.get('b')!.ok();
    await vi.advanceTimersByTimeAsync(0);
    expect(log).toEqual(['a', 'b', 'c']);
    expect(idle).toHaveBeenCalledTimes(3); // each fetch in an idle period of its own
  });

  it('before the load event it waits for it', async () => {
    const log: string[] = [];
    const state = vi.spyOn(document, 'readyState', 'get').mockReturnValue('loading');
    prefetchScreensWhenIdle([screen('a', log, new Map())], (run) => run());
    await vi.advanceTimersByTimeAsync(prefetchStartDelayMs * 3);
    expect(log).toEqual([]);
    state.mockRestore();
    window.dispatchEvent(new Event('load'));
    await vi.advanceTimersByTimeAsync(prefetchStartDelayMs);
    expect(log).toEqual(['a']);
  });
});
