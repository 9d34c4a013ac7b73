// Test helpers of the portal screens: a screen rendered inside the login
// context (logged in as a player, as staff, or nobody) over the fake bridge.
import { render } from '@solidjs/testing-library';
import { Show, type JSX } from 'solid-js';
import { AuthProvider, useAuth, type AuthContextValue } from '../shell/auth';
import { flush, installBridge, type ApiHandler, type ApiRoute, type FakeBridge } from '../test/bridge';

export const THRALL = { id: 101, nomeUsuario: 'thrall', email: 'thrall@corvanta.test' };
export const JAINA = { id: 1, nomeUsuario: 'jaina', email: 'jaina@corvanta.test' };

export type Who = 'player' | 'staff' | 'nobody';

/** Installs the fake bridge with the login answer for `who`, plus `routes`. */
export function bridgeFor(who: Who, routes: Record<string, ApiRoute | ApiHandler> = {}): FakeBridge {
  const fake = installBridge();
  fake.api({
    'GET /api/auth/me':
      who === 'nobody'
        ? { status: 401, data: { erro: 'Não autenticado' } }
        : { data: { usuario: who === 'staff' ? JAINA : THRALL, isAdmin: who === 'staff' } },
    ...routes,
  });
  return fake;
}

/** Renders `ui` once the login check has ended, as the layout shows screens after start-up. */
export async function renderAs(who: Who, ui: () => JSX.Element, routes: Record<string, ApiRoute | ApiHandler> = {}, fake?: FakeBridge) {
  const bridge = fake ?? bridgeFor(who, routes);
  if (fake) fake.api(routes);
  let auth!: AuthContextValue;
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
  return { fake: bridge, auth, ...result };
}

/** The JSON bodies sent to one method and path. */
export const bodiesTo = (fake: FakeBridge, method: string, path: string) =>
  fake.calls
    .filter((c) => c.command === 'api_request')
    .map((c) => c.args.request as { method: string; path: string; body: unknown })
    .filter((r) => r.method === method && r.path === path)
    .map((r) => r.body);

/** How many times one "METHOD path" was requested. */
export const countOf = (fake: FakeBridge, key: string) => fake.apiCalls().filter((c) => c === key).length;
