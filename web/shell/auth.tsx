import { createContext, createSignal, onMount, useContext, type Accessor, type JSX } from 'solid-js';
import { ApiError, apiGet, apiPost } from './api';

/** The logged-in user as the web API sends it; the page reads these fields. */
export interface Usuario {
  id?: number | string;
  nomeUsuario?: string;
  email?: string;
  [key: string]: unknown;
}

export interface AuthContextValue {
  usuario: Accessor<Usuario | null>;
  isAdmin: Accessor<boolean>;
  carregando: Accessor<boolean>;
  erroLogin: Accessor<string | null>;
  entrar(identificador: string, senha: string): Promise<boolean>;
  sair(): Promise<void>;
  limparErro(): void;
}

interface MeResponse {
  usuario?: Usuario | null;
  isAdmin?: boolean;
}

export const LOGIN_UNEXPECTED_ERROR = 'Erro inesperado ao fazer login. Tente novamente.';

const AuthContext = createContext<AuthContextValue>();

function isUser(value: unknown): value is Usuario {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

export function AuthProvider(props: { children?: JSX.Element }) {
  const [usuario, setUsuario] = createSignal<Usuario | null>(null);
  const [isAdmin, setIsAdmin] = createSignal(false);
  const [carregando, setCarregando] = createSignal(true);
  const [erroLogin, setErroLogin] = createSignal<string | null>(null);

  onMount(async () => {
    try {
      const me = await apiGet<MeResponse>('/api/auth/me');
      if (me && isUser(me.usuario)) {
        setUsuario(me.usuario);
        setIsAdmin(me.isAdmin === true);
      }
    } catch {
      // Nobody is logged in (or the API cannot be reached): stay logged out.
    } finally {
      setCarregando(false);
    }
  });

  async function entrar(identificador: string, senha: string): Promise<boolean> {
    setErroLogin(null);
    let resposta: { usuario?: unknown } | null;
    try {
      resposta = await apiPost<{ usuario?: unknown } | null>('/api/auth/login', { identificador, senha });
    } catch (err) {
      setErroLogin(err instanceof ApiError ? err.message : LOGIN_UNEXPECTED_ERROR);
      return false;
    }
    // A success answer without a user is no login.
    if (!resposta || !isUser(resposta.usuario)) {
      setErroLogin(LOGIN_UNEXPECTED_ERROR);
      return false;
    }
    const logado = resposta.usuario;
    setUsuario(logado);
    let admin = false;
    try {
      const me = await apiGet<MeResponse>('/api/auth/me');
      admin = me?.isAdmin === true;
    } catch {
      admin = false;
    }
    // A logout (or another login) while the check ran wins: the staff flag
    // belongs to the user it was asked for.
    if (usuario() === logado) setIsAdmin(admin);
    return true;
  }

  async function sair(): Promise<void> {
    try {
      await apiPost('/api/auth/logout');
    } catch {
      // Logged out on the page whatever the web API answered.
    }
    setUsuario(null);
    setIsAdmin(false);
  }

  const value: AuthContextValue = {
    usuario,
    isAdmin,
    carregando,
    erroLogin,
    entrar,
    sair,
    limparErro: () => setErroLogin(null),
  };
  return <AuthContext.Provider value={value}>{props.children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const ctx = useContext(AuthContext);
  if (!ctx) throw new Error('useAuth deve ser usado dentro de <AuthProvider>');
  return ctx;
}
