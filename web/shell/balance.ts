// The DP balance of the account widget, as other screens reach it: they ask
// the widget to fetch it again after an action that changed it.
import { createSignal } from 'solid-js';

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

const [refreshes, setRefreshes] = createSignal(0);
/** Grows by one on each request to fetch the balance again; the widget follows it. */
export const balanceRefreshes = refreshes;

// The figure the widget shows now (null while it has none).
let shown: number | null = null;

/** The widget tells what it shows, so screens can tell when their figure differs. */
export function noteShownBalance(saldo: number | null): void {
  shown = saldo;
}

/** Asks the account widget for the balance again (after a claim, a vote or a paid opening). */
export function refreshBalance(): void {
  setRefreshes((n) => n + 1);
}

/**
 * A screen got a balance from the web API (the voting or chest status, an
 * opening's answer): when it differs from the widget's figure, the widget
 * asks again, so the header never keeps a stale number.
 */
export function reportBalance(saldo: unknown): void {
  if (isNumber(saldo) && shown !== null && saldo !== shown) refreshBalance();
}
