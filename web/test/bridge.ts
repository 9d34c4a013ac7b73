// A stand-in for the native bridge (`window.__CORVANTA__`) for unit tests:
// it records every call, answers commands from handlers and plays events.
import type { BridgeEvent, CorvantaBridge, Unlisten } from '../shell/native';

export interface RecordedCall {
  command: string;
  args: Record<string, unknown>;
}

export type CommandHandler = (args: Record<string, unknown>) => unknown | Promise<unknown>;

export interface ApiRoute {
  status?: number;
  data?: unknown;
  /** Rejects the command itself with this text (a failed request on the native side). */
  fail?: string;
}

export type ApiHandler = (req: { method: string; path: string; body: unknown }) => ApiRoute | Promise<ApiRoute>;

export interface FakeBridge {
  bridge: CorvantaBridge;
  /** Every `invoke`, in order. */
  calls: RecordedCall[];
  /** Window operations asked, in order ("minimize", "toggleMaximize", ...). */
  windowOps: string[];
  /** Sets or replaces the handler of a command. */
  on(command: string, handler: CommandHandler): void;
  /** Routes `api_request` by "METHOD /path" (query included when the key has one, else ignored). */
  api(routes: Record<string, ApiRoute | ApiHandler>): void;
  /** The `api_request` calls, as "METHOD path" texts. */
  apiCalls(): string[];
  /** Delivers an event to its listeners. */
  emit(event: string, payload: unknown): void;
  /** Number of live listeners of an event. */
  listeners(event: string): number;
  maximized: boolean;
  /** Fires the window's resize notification. */
  resize(): void;
}

let current: FakeBridge | null = null;

export function installBridge(): FakeBridge {
  const handlers = new Map<string, CommandHandler>();
  const eventListeners = new Map<string, Set<(e: BridgeEvent) => void>>();
  const resizeHandlers = new Set<() => void>();
  let apiRoutes: Record<string, ApiRoute | ApiHandler> = {};

  const fake: FakeBridge = {
    calls: [],
    windowOps: [],
    maximized: false,
    on: (command, handler) => void handlers.set(command, handler),
    api: (routes) => {
      apiRoutes = { ...apiRoutes, ...routes };
    },
    apiCalls: () =>
      fake.calls
        .filter((c) => c.command === 'api_request')
        .map((c) => {
          const r = c.args.request as { method: string; path: string };
          return `${r.method} ${r.path}`;
        }),
    emit: (event, payload) => {
      for (const h of Array.from(eventListeners.get(event) ?? [])) h({ event, payload });
    },
    listeners: (event) => eventListeners.get(event)?.size ?? 0,
    resize: () => {
      for (const h of Array.from(resizeHandlers)) h();
    },
    bridge: undefined as unknown as CorvantaBridge,
  };

  async function apiRequest(args: Record<string, unknown>) {
    const req = args.request as { method: string; path: string; body: unknown };
    const route =
      apiRoutes[`${req.method} ${req.path}`] ?? apiRoutes[`${req.method} ${req.path.split('?')[0]}`];
    if (!route) return { status: 404, data: { erro: `sem rota: ${req.method} ${req.path}` } };
    const r = typeof route === 'function' ? await route(req) : route;
    if (r.fail !== undefined) throw r.fail;
    return { status: r.status ?? 200, data: r.data ?? null };
  }

  fake.bridge = {
    label: 'main',
    invoke: async (command, args = {}) => {
      fake.calls.push({ command, args });
      const h = handlers.get(command);
      if (h) return h(args);
      if (command === 'api_request') return apiRequest(args);
      if (command === 'atualizar_presenca') return null;
      // The main page's update check: no marker, nothing newer published.
      if (command === 'verificar_flag_update') return false;
      if (command === 'verificar_atualizacao')
        return { versao_remota: '0.3.18', versao_local: '0.3.18', atualizacao_disponivel: false, url_download: '', notas: '' };
      throw `Command ${command} not found`;
    },
    listen: async (event, handler) => {
      let set = eventListeners.get(event);
      if (!set) eventListeners.set(event, (set = new Set()));
      set.add(handler);
      const off: Unlisten = () => void set!.delete(handler);
      return off;
    },
    window: {
      minimize: async () => void fake.windowOps.push('minimize'),
      toggleMaximize: async () => {
        fake.windowOps.push('toggleMaximize');
        fake.maximized = !fake.maximized;
      },
      close: async () => void fake.windowOps.push('close'),
      startDragging: async () => void fake.windowOps.push('startDragging'),
      isMaximized: async () => {
        fake.windowOps.push('isMaximized');
        return fake.maximized;
      },
      onResized: async (handler) => {
        resizeHandlers.add(handler);
        return () => void resizeHandlers.delete(handler);
      },
    },
    app: { getVersion: async () => '0.3.18' },
    opener: {
      openUrl: async (url) => {
        fake.calls.push({ command: 'opener.openUrl', args: { url } });
      },
    },
  };

  window.__CORVANTA__ = fake.bridge;
  current = fake;
  return fake;
}

export function uninstallBridge(): void {
  if (current && window.__CORVANTA__ === current.bridge) delete window.__CORVANTA__;
  current = null;
}

/** Lets pending promise callbacks run (several turns, for chained awaits). */
export async function flush(turns = 5): Promise<void> {
  for (let i = 0; i < turns; i++) await Promise.resolve();
}

/** A promise with its resolve and reject exposed, to answer a call when the test decides. */
export function deferred<T = unknown>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
