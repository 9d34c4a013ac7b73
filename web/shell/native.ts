// The one door between the page and the native side. The native shell injects
// `window.__CORVANTA__`; everything in the front end goes through the functions
// below, so tests replace that one object.

export interface BridgeEvent<T = unknown> {
  event: string;
  payload: T;
}

export type Unlisten = () => void;

export interface CorvantaBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (event: BridgeEvent) => void): Promise<Unlisten>;
  window: {
    minimize(): Promise<void>;
    toggleMaximize(): Promise<void>;
    close(): Promise<void>;
    startDragging(): Promise<void>;
    isMaximized(): Promise<boolean>;
    onResized(handler: () => void): Promise<Unlisten>;
  };
  app: { getVersion(): Promise<string> };
  opener: { openUrl(url: string): Promise<void> };
  label: string;
}

declare global {
  interface Window {
    __CORVANTA__?: CorvantaBridge;
  }
}

/** Attribute that marks the window's drag region (the shell moves the window on a press there). */
export const DRAG_REGION_ATTR = 'data-corvanta-drag-region';

const MISSING = 'ponte nativa indisponível';

function bridge(): CorvantaBridge {
  const b = typeof window !== 'undefined' ? window.__CORVANTA__ : undefined;
  if (!b) throw MISSING;
  return b;
}

/** Runs a call against the bridge, turning a missing bridge into a rejection. */
function call<T>(fn: (b: CorvantaBridge) => Promise<T>): Promise<T> {
  try {
    return Promise.resolve(fn(bridge()));
  } catch (err) {
    return Promise.reject(err);
  }
}

/** Calls a native command by name; rejects with the command's error text. */
export function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return call((b) => b.invoke(command, args) as Promise<T>);
}

/** Subscribes to a native event; resolves to the function that ends the subscription. */
export function listen<T = unknown>(event: string, handler: (event: BridgeEvent<T>) => void): Promise<Unlisten> {
  return call((b) => b.listen(event, handler as (e: BridgeEvent) => void));
}

/** Operations on the window that shows this page. */
export const appWindow = {
  minimize: () => call((b) => b.window.minimize()),
  toggleMaximize: () => call((b) => b.window.toggleMaximize()),
  close: () => call((b) => b.window.close()),
  startDragging: () => call((b) => b.window.startDragging()),
  isMaximized: () => call((b) => b.window.isMaximized()),
  onResized: (handler: () => void) => call((b) => b.window.onResized(handler)),
};

/** The launcher's own version text. */
export function getVersion(): Promise<string> {
  return call((b) => b.app.getVersion());
}

/** Opens an address with the system's handler (the default browser for web addresses). */
export function openUrl(url: string): Promise<void> {
  return call((b) => b.opener.openUrl(url));
}

/** The label of the window showing this page ("main" or "updater"). */
export function windowLabel(): string {
  return typeof window !== 'undefined' ? window.__CORVANTA__?.label ?? '' : '';
}
