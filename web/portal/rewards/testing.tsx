// Test helpers of the rewards page: a tab rendered inside the login context
// with a logged-in user (or nobody), over the fake bridge.
import { configure, render } from '@solidjs/testing-library';
import { Show, type JSX } from 'solid-js';
import { AuthProvider, useAuth, type AuthContextValue } from '../../shell/auth';
import { flush, installBridge, type ApiRoute, type FakeBridge } from '../../test/bridge';

// waitFor and findBy give up after 10 s instead of 1 s: a loaded machine renders slowly.
configure({ asyncUtilTimeout: 10_000 });

export const THRALL = { id: 101, nomeUsuario: 'thrall', email: 'thrall@corvanta.test' };

/** Renders `ui` once the login check has ended; `auth` is the live login context. */
export async function renderLoggedIn(ui: () => JSX.Element, routes: Record<string, ApiRoute | ((r: { method: string; path: string; body: unknown }) => ApiRoute | Promise<ApiRoute>)> = {}, loggedIn = true) {
  const fake: FakeBridge = installBridge();
  fake.api({
    'GET /api/auth/me': loggedIn ? { data: { usuario: THRALL, isAdmin: false } } : { status: 401, data: { erro: 'Não autenticado' } },
    'POST /api/auth/logout': { data: { ok: true } },
    'POST /api/auth/login': { data: { usuario: THRALL } },
    ...routes,
  });
  let auth!: AuthContextValue;
  // The tab is made once the login check has ended, as the page does.
  const Gate = (props: { children: () => JSX.Element }) => {
    auth = useAuth();
    return <Show when={!auth.carregando()}>{props.children()}</Show>;
  };
  const result = render(() => (
    <AuthProvider>
      <Gate>{ui}</Gate>
    </AuthProvider>
  ));
  await flush(30);
  return { fake, auth, ...result };
}

/** The `api_request` calls of one method and path. */
export const callsTo = (fake: FakeBridge, key: string) => fake.apiCalls().filter((c) => c === key).length;

/** The JSON bodies sent to one method and path. */
export const bodiesTo = (fake: FakeBridge, method: string, path: string) =>
  fake.calls
    .filter((c) => c.command === 'api_request')
    .map((c) => c.args.request as { method: string; path: string; body: unknown })
    .filter((r) => r.method === method && r.path === path)
    .map((r) => r.body);
