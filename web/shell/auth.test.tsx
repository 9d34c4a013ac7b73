import { fireEvent, render, screen, waitFor } from '@solidjs/testing-library';
import userEvent from '@testing-library/user-event';
import { createRoot } from 'solid-js';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import { AuthProvider, useAuth, type AuthContextValue } from './auth';
import { refreshBalance, reportBalance } from './balance';
import { DpIcon } from './DpIcon';
import { LoginModal } from './LoginModal';
import { avatarLetter, UserWidget } from './UserWidget';

let fake: FakeBridge;
const jogador = { id: 7, nomeUsuario: 'thrall', email: 'thrall@corvanta.test' };
const staff = { id: 1, nomeUsuario: 'jaina', email: 'jaina@corvanta.test' };

beforeEach(() => {
  fake = installBridge();
  setLocale('en');
});

/** Renders children inside an AuthProvider and hands the context out. */
function withAuth(children?: () => any) {
  let ctx!: AuthContextValue;
  const Probe = () => {
    ctx = useAuth();
    return null;
  };
  const r = render(() => (
    <AuthProvider>
      <Probe />
      {children?.()}
    </AuthProvider>
  ));
  return { ...r, ctx: () => ctx };
}

describe('AuthProvider', () => {
  it('starts checking and takes user and staff flag from /api/auth/me', async () => {
    fake.api({ 'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } } });
    const { ctx } = withAuth();
    expect(ctx().carregando()).toBe(true);
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    expect(ctx().usuario()).toEqual(staff);
    expect(ctx().isAdmin()).toBe(true);
  });

  it.each([
    ['a 401 answer', { status: 401, data: { erro: 'Não autenticado' } }],
    ['a command failure', { fail: 'Erro na requisição: timeout' }],
    ['usuario null', { data: { usuario: null, isAdmin: true } }],
  ])('stays logged out after %s', async (_n, route) => {
    fake.api({ 'GET /api/auth/me': route });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    expect(ctx().usuario()).toBeNull();
    expect(ctx().isAdmin()).toBe(false);
  });

  it('entrar logs in, then takes the staff flag from a second check', async () => {
    fake.api({
      'GET /api/auth/me': { status: 401, data: { erro: 'x' } },
      'POST /api/auth/login': { data: { usuario: staff } },
    });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    fake.api({ 'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } } });
    expect(await ctx().entrar('jaina', 's3nha')).toBe(true);
    expect(ctx().usuario()).toEqual(staff);
    expect(ctx().isAdmin()).toBe(true);
    const login = fake.calls.find((c) => (c.args.request as any)?.path === '/api/auth/login')!;
    expect(login.args).toEqual({ request: { method: 'POST', path: '/api/auth/login', body: { identificador: 'jaina', senha: 's3nha' } } });
  });

  it('a staff answer that arrives after a logout does not mark anyone as staff', async () => {
    fake.api({ 'GET /api/auth/me': { status: 401, data: {} } });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    const me = deferred<{ status: number; data: unknown }>();
    fake.api({
      'POST /api/auth/login': { data: { usuario: staff } },
      'GET /api/auth/me': () => me.promise,
      'POST /api/auth/logout': { data: {} },
    });
    const login = ctx().entrar('jaina', 'x');
    await waitFor(() => expect(ctx().usuario()).toEqual(staff));
    await ctx().sair();
    me.resolve({ status: 200, data: { usuario: staff, isAdmin: true } });
    expect(await login).toBe(true);
    expect(ctx().usuario()).toBeNull();
    expect(ctx().isAdmin()).toBe(false);
  });

  it('a failed staff check after login leaves a player', async () => {
    fake.api({ 'GET /api/auth/me': { fail: 'offline' }, 'POST /api/auth/login': { data: { usuario: jogador } } });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    expect(await ctx().entrar('thrall', 'x')).toBe(true);
    expect(ctx().isAdmin()).toBe(false);
  });

  it.each([
    ['an error answer with erro', { status: 401, data: { erro: 'Usuário ou senha inválidos.' } }, 'Usuário ou senha inválidos.'],
    ['an error answer without erro', { status: 500, data: {} }, 'Erro desconhecido na requisição.'],
    ['a command failure', { fail: 'Erro ao parsear resposta: x' }, 'Erro inesperado ao fazer login. Tente novamente.'],
    ['a success without usuario', { data: { ok: true } }, 'Erro inesperado ao fazer login. Tente novamente.'],
    ['a success with usuario null', { data: { usuario: null } }, 'Erro inesperado ao fazer login. Tente novamente.'],
  ])('entrar fails on %s', async (_n, route, erro) => {
    fake.api({ 'GET /api/auth/me': { status: 401, data: {} }, 'POST /api/auth/login': route });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().carregando()).toBe(false));
    expect(await ctx().entrar('a', 'b')).toBe(false);
    expect(ctx().erroLogin()).toBe(erro);
    expect(ctx().usuario()).toBeNull();
    ctx().limparErro();
    expect(ctx().erroLogin()).toBeNull();
  });

  it('sair logs out even when the call fails, but only after it has ended', async () => {
    const logout = deferred<{ status: number; data: unknown }>();
    fake.api({ 'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } }, 'POST /api/auth/logout': () => logout.promise });
    const { ctx } = withAuth();
    await waitFor(() => expect(ctx().usuario()).toEqual(staff));
    const p = ctx().sair();
    await flush();
    expect(ctx().usuario()).toEqual(staff);
    logout.reject('Erro na requisição: offline');
    await p;
    expect(ctx().usuario()).toBeNull();
    expect(ctx().isAdmin()).toBe(false);
    expect(fake.calls.at(-1)!.args).toEqual({ request: { method: 'POST', path: '/api/auth/logout', body: null } });
  });

  it('useAuth outside a provider throws', () => {
    createRoot((dispose) => {
      expect(() => useAuth()).toThrow('useAuth deve ser usado dentro de <AuthProvider>');
      dispose();
    });
  });
});

describe('LoginModal', () => {
  beforeEach(() => {
    fake.api({ 'GET /api/auth/me': { status: 401, data: { erro: 'x' } } });
  });

  it('keeps submit disabled for a blank identifier and sends a trimmed identifier with the password as typed', async () => {
    const user = userEvent.setup();
    const onFechar = vi.fn();
    fake.api({ 'POST /api/auth/login': { data: { usuario: jogador } } });
    withAuth(() => <LoginModal onFechar={onFechar} />);
    const ident = screen.getByLabelText('E-mail ou usuário');
    const senha = screen.getByLabelText('Senha');
    const submit = screen.getByRole('button', { name: 'Log in' });
    await user.type(ident, '   ');
    await user.type(senha, 'x');
    expect(submit).toBeDisabled();
    await user.type(senha, '{Enter}');
    expect(fake.apiCalls()).not.toContain('POST /api/auth/login');

    await user.clear(ident);
    await user.type(ident, '  thrall  ');
    await user.clear(senha);
    await user.type(senha, '  ');
    expect(submit).toBeEnabled();
    await user.type(senha, '{Enter}');
    await waitFor(() => expect(onFechar).toHaveBeenCalledTimes(1));
    const login = fake.calls.find((c) => (c.args.request as any)?.path === '/api/auth/login')!;
    expect((login.args.request as any).body).toEqual({ identificador: 'thrall', senha: '  ' });
  });

  it('shows the error, disables the form while pending and stays open on failure', async () => {
    const user = userEvent.setup();
    const onFechar = vi.fn();
    const answer = deferred<{ status: number; data: unknown }>();
    fake.api({ 'POST /api/auth/login': () => answer.promise });
    withAuth(() => <LoginModal onFechar={onFechar} />);
    await user.type(screen.getByLabelText('E-mail ou usuário'), 'thrall');
    await user.type(screen.getByLabelText('Senha'), 'errada');
    await user.click(screen.getByRole('button', { name: 'Log in' }));
    expect(screen.getByText('Logging in...')).toBeInTheDocument();
    expect(screen.getByLabelText('Senha')).toBeDisabled();
    expect(screen.getByLabelText('E-mail ou usuário')).toBeDisabled();
    answer.resolve({ status: 401, data: { erro: 'Usuário ou senha inválidos.' } });
    expect(await screen.findByRole('alert')).toHaveTextContent('Usuário ou senha inválidos.');
    expect(onFechar).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Senha')).toBeEnabled();
  });

  it('toggles the password between hidden and clear, and the toggle is out of the tab order', async () => {
    const user = userEvent.setup();
    withAuth(() => <LoginModal onFechar={() => {}} />);
    const senha = screen.getByLabelText('Senha') as HTMLInputElement;
    const toggle = screen.getByTestId('toggle-senha');
    expect(senha.type).toBe('password');
    expect(toggle.tabIndex).toBe(-1);
    await user.click(toggle);
    expect(senha.type).toBe('text');
    await user.click(toggle);
    expect(senha.type).toBe('password');
  });

  it('closes from the backdrop and the close button; the sign-up link opens outside', async () => {
    const onFechar = vi.fn();
    withAuth(() => <LoginModal onFechar={onFechar} />);
    fireEvent.click(screen.getByTestId('login-backdrop'));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onFechar).toHaveBeenCalledTimes(2);
    const link = screen.getByRole('link', { name: 'Register on the website' });
    expect(link.getAttribute('href')).toMatch(/\/pt\/registro$/);
    expect(link).toHaveAttribute('target', '_blank');
    expect(link).toHaveAttribute('rel', 'noopener noreferrer');
  });
});

describe('UserWidget', () => {
  it('logged out: a login button that opens the dialog, no balance request', async () => {
    fake.api({ 'GET /api/auth/me': { status: 401, data: {} } });
    withAuth(() => <UserWidget />);
    const btn = await screen.findByRole('button', { name: 'Log in' });
    await flush();
    expect(fake.apiCalls()).toEqual(['GET /api/auth/me']);
    fireEvent.click(btn);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });

  it('logged in: balance pill with the plain number in every language, name, role, menu with e-mail and logout', async () => {
    const user = userEvent.setup();
    fake.api({
      'GET /api/auth/me': { data: { usuario: staff, isAdmin: true } },
      'GET /api/dp/saldo': { data: { saldo: 1250 } },
      'POST /api/auth/logout': { data: { ok: true } },
    });
    withAuth(() => <UserWidget />);
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1250$/));
    for (const locale of ['pt', 'de', 'ru', 'es', 'en']) {
      setLocale(locale);
      await flush();
      expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1250$/);
    }
    expect(screen.getByText('Administrator')).toBeInTheDocument();
    expect(screen.getByTestId('user-button')).toHaveTextContent('J');
    await user.click(screen.getByTestId('user-button'));
    expect(screen.getByText('jaina@corvanta.test')).toBeInTheDocument();
    await user.click(screen.getByRole('menuitem', { name: 'Sair' }));
    expect(await screen.findByRole('button', { name: 'Log in' })).toBeInTheDocument();
    expect(screen.queryByTestId('saldo-dp')).toBeNull();
    expect(fake.apiCalls().filter((c) => c === 'GET /api/dp/saldo')).toHaveLength(1);
  });

  it('shows "..." until the balance answers and 0 when it fails', async () => {
    const saldo = deferred<{ status: number; data: unknown }>();
    fake.api({ 'GET /api/auth/me': { data: { usuario: jogador, isAdmin: false } }, 'GET /api/dp/saldo': () => saldo.promise });
    withAuth(() => <UserWidget />);
    expect(await screen.findByTestId('saldo-dp')).toHaveTextContent('...');
    expect(screen.getByText('Player')).toBeInTheDocument();
    saldo.resolve({ status: 500, data: { erro: 'x' } });
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^0$/));
  });

  it('ignores a balance answer that arrives after logout', async () => {
    const saldo = deferred<{ status: number; data: unknown }>();
    fake.api({
      'GET /api/auth/me': { data: { usuario: jogador, isAdmin: false } },
      'GET /api/dp/saldo': () => saldo.promise,
      'POST /api/auth/logout': { data: {} },
    });
    const { ctx } = withAuth(() => <UserWidget />);
    await screen.findByTestId('saldo-dp');
    await ctx().sair();
    fake.api({ 'POST /api/auth/login': { data: { usuario: staff } }, 'GET /api/dp/saldo': { data: { saldo: 5 } } });
    await ctx().entrar('jaina', 'x');
    expect(await screen.findByTestId('saldo-dp')).toHaveTextContent('5');
    saldo.resolve({ status: 200, data: { saldo: 999 } }); // the old user's late answer
    await flush(10);
    expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^5$/);
  });

  it('asks for the balance again when a screen says it changed; only the latest answer counts', async () => {
    const answers = [deferred<{ status: number; data: unknown }>(), deferred<{ status: number; data: unknown }>()];
    let n = 0;
    fake.api({ 'GET /api/auth/me': { data: { usuario: jogador } }, 'GET /api/dp/saldo': () => (n < 2 ? answers[n++].promise : { data: { saldo: 1265 } }) });
    withAuth(() => <UserWidget />);
    await screen.findByTestId('saldo-dp');
    const asked = () => fake.apiCalls().filter((c) => c === 'GET /api/dp/saldo').length;
    expect(asked()).toBe(1);
    // A balance reported while the widget shows none yet asks nothing more.
    reportBalance(1250);
    await flush();
    expect(asked()).toBe(1);
    refreshBalance();
    await flush();
    expect(asked()).toBe(2);
    answers[1].resolve({ status: 200, data: { saldo: 1265 } });
    answers[0].resolve({ status: 200, data: { saldo: 1250 } }); // the older request answers last
    await flush(10);
    expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1265$/);
    // The same figure reported back changes nothing; a different one is fetched again.
    reportBalance(1265);
    reportBalance('1300');
    await flush(10);
    expect(asked()).toBe(2);
    reportBalance(98000);
    await flush(10);
    expect(asked()).toBe(3);
  });

  it('a failed refresh keeps the figure shown; a failed fetch for a new user shows 0', async () => {
    let falhar = false;
    let saldo = 1250;
    fake.api({
      'GET /api/auth/me': { data: { usuario: jogador } },
      'GET /api/dp/saldo': () => (falhar ? { status: 503, data: { erro: 'fora do ar' } } : { data: { saldo } }),
      'POST /api/auth/logout': { data: {} },
      'POST /api/auth/login': { data: { usuario: staff } },
    });
    const { ctx } = withAuth(() => <UserWidget />);
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1250$/));
    const asked = () => fake.apiCalls().filter((c) => c === 'GET /api/dp/saldo').length;

    falhar = true;
    refreshBalance();
    await waitFor(() => expect(asked()).toBe(2));
    await flush(10);
    expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1250$/);

    // A refresh that works again moves the figure.
    falhar = false;
    saldo = 1100;
    refreshBalance();
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^1100$/));

    // Another user's first balance call failing shows 0, not the last user's figure.
    await ctx().sair();
    falhar = true;
    await ctx().entrar('jaina', 'x');
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^0$/));
  });

  it('a refresh that fails before the first figure arrived shows 0, not "..."', async () => {
    const first = deferred<{ status: number; data: unknown }>();
    let n = 0;
    fake.api({
      'GET /api/auth/me': { data: { usuario: jogador } },
      'GET /api/dp/saldo': () => (n++ === 0 ? first.promise : { status: 500, data: {} }),
    });
    withAuth(() => <UserWidget />);
    expect(await screen.findByTestId('saldo-dp')).toHaveTextContent('...');
    refreshBalance();
    await waitFor(() => expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^0$/));
    first.resolve({ status: 200, data: { saldo: 7 } }); // older, dropped
    await flush(10);
    expect(screen.getByTestId('saldo-dp')).toHaveTextContent(/^0$/);
  });

  it('the menu closes from the layer behind it', async () => {
    fake.api({ 'GET /api/auth/me': { data: { usuario: jogador } }, 'GET /api/dp/saldo': { data: { saldo: 1 } } });
    withAuth(() => <UserWidget />);
    fireEvent.click(await screen.findByTestId('user-button'));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    fireEvent.click(screen.getByTestId('user-menu-layer'));
    expect(screen.queryByRole('menu')).toBeNull();
  });
});

describe('small pieces', () => {
  it.each([
    [null, '?'],
    [{}, '?'],
    [{ nomeUsuario: '' }, '?'],
    [{ nomeUsuario: 'élune' }, 'É'],
    [{ nomeUsuario: '𝔄rthas' }, '𝔄'],
  ])('avatar letter of %j is %s', (u, letter) => {
    expect(avatarLetter(u as any)).toBe(letter);
  });

  it('DpIcon shows the coin at the given size, 24 by default', () => {
    render(() => (
      <>
        <DpIcon />
        <DpIcon size={16} class="x" />
      </>
    ));
    const [a, b] = Array.from(document.querySelectorAll('img'));
    expect(a).toHaveAttribute('src', '/dp.svg');
    expect(a).toHaveAttribute('alt', '');
    expect(a).toHaveAttribute('width', '24');
    expect(a).toHaveAttribute('draggable', 'false');
    expect(b).toHaveAttribute('width', '16');
    expect(b).toHaveClass('x');
    // A class, not a style attribute: the page policy drops static style attributes.
    expect(b).toHaveClass('object-contain');
  });
});
