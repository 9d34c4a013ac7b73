import { createEffect, createSignal, on, onCleanup, Show } from 'solid-js';
import ChevronDown from 'lucide-solid/icons/chevron-down';
import LogIn from 'lucide-solid/icons/log-in';
import LogOut from 'lucide-solid/icons/log-out';
import { useT } from '../i18n';
import { apiGet } from './api';
import { useAuth, type Usuario } from './auth';
import { balanceRefreshes, noteShownBalance } from './balance';
import { DpIcon } from './DpIcon';
import { LoginModal } from './LoginModal';

/** First letter of the user's name, upper-cased; "?" without one. */
export function avatarLetter(usuario: Usuario | null): string {
  const nome = usuario?.nomeUsuario;
  if (typeof nome !== 'string' || nome === '') return '?';
  return Array.from(nome)[0].toUpperCase();
}

/** Account widget: balance, user menu, or the login button. */
export function UserWidget() {
  const t = useT();
  const auth = useAuth();
  const [saldo, setSaldo] = createSignal<number | null>(null);
  const [menuAberto, setMenuAberto] = createSignal(false);
  const [loginAberto, setLoginAberto] = createSignal(false);

  createEffect(() => noteShownBalance(saldo()));
  onCleanup(() => noteShownBalance(null));

  // Fetched when the user changes and again whenever a screen asks for it
  // (a claim, a vote, a paid opening changed it). Only the latest request
  // sets the figure: an older answer, or one for a user who is no longer
  // the one logged in, is dropped. A failed fetch for a new user shows 0; a
  // failed refresh keeps the figure shown (0 only when there is none yet).
  let pedidos = 0;
  let usuarioAnterior: Usuario | null = null;
  createEffect(
    on([auth.usuario, balanceRefreshes], ([usuario]) => {
      const meu = ++pedidos;
      const refresco = usuario === usuarioAnterior;
      usuarioAnterior = usuario;
      if (!usuario) {
        setSaldo(null);
        return;
      }
      const atual = () => meu === pedidos && auth.usuario() === usuario;
      apiGet<{ saldo?: unknown }>('/api/dp/saldo').then(
        (r) => {
          if (!atual()) return;
          const valor = typeof r?.saldo === 'number' && Number.isFinite(r.saldo) ? r.saldo : 0;
          setSaldo(valor);
        },
        () => {
          if (atual()) setSaldo((s) => (refresco ? s ?? 0 : 0));
        },
      );
    }),
  );

  async function sair() {
    setMenuAberto(false);
    await auth.sair();
    setSaldo(null);
  }

  return (
    <div class="flex items-center gap-3">
      <Show when={auth.usuario()}>
        <div
          class="flex items-center gap-1.5 rounded-full border border-gold/30 bg-background/60 px-3 py-1.5 backdrop-blur"
          data-testid="saldo-dp"
        >
          <DpIcon size={16} />
          <span class="text-sm font-semibold tabular-nums text-gold">{saldo() ?? '...'}</span>
        </div>
      </Show>

      <Show
        when={auth.usuario()}
        fallback={
          <button
            type="button"
            class="flex items-center gap-2 rounded-md border border-border/60 bg-background/60 px-3 py-1.5 text-sm font-medium text-foreground backdrop-blur transition-colors hover:border-gold/50"
            onClick={() => setLoginAberto(true)}
          >
            <LogIn class="h-4 w-4 text-gold" />
            <span>{t()('login.titulo')}</span>
          </button>
        }
      >
        {(usuario) => (
          <div class="relative">
            <button
              type="button"
              class="flex items-center gap-2.5 rounded-md border border-border/60 bg-background/60 py-1 pl-1 pr-2.5 backdrop-blur transition-colors hover:border-gold/50"
              aria-haspopup="menu"
              aria-expanded={menuAberto()}
              data-testid="user-button"
              onClick={() => setMenuAberto((v) => !v)}
            >
              <span class="flex h-8 w-8 items-center justify-center rounded-full bg-arcane/30 font-serif text-sm font-bold text-foreground ring-1 ring-gold/40">
                {avatarLetter(usuario())}
              </span>
              <span class="hidden flex-col items-start leading-tight sm:flex">
                <span class="max-w-40 truncate text-sm font-semibold text-foreground">{usuario().nomeUsuario}</span>
                <span class="text-[11px] text-muted-foreground">
                  {auth.isAdmin() ? t()('user.administrador') : t()('user.jogador')}
                </span>
              </span>
              <ChevronDown class="h-4 w-4 text-muted-foreground" />
            </button>
            <Show when={menuAberto()}>
              <div class="fixed inset-0 z-40" data-testid="user-menu-layer" onClick={() => setMenuAberto(false)} />
              <div
                role="menu"
                class="absolute right-0 top-full z-50 mt-2 w-48 rounded-lg border border-border/60 bg-popover p-1 shadow-xl shadow-black/40"
              >
                <div class="px-2.5 py-2">
                  <p class="truncate text-sm font-semibold text-foreground">{usuario().nomeUsuario}</p>
                  <p class="truncate text-xs text-muted-foreground">{usuario().email}</p>
                </div>
                <div class="my-1 h-px bg-border/60" />
                <button
                  type="button"
                  role="menuitem"
                  class="flex w-full items-center gap-2 rounded-md px-2.5 py-2 text-left text-sm text-foreground transition-colors hover:bg-destructive/10 hover:text-destructive"
                  onClick={sair}
                >
                  <LogOut class="h-4 w-4" />
                  Sair
                </button>
              </div>
            </Show>
          </div>
        )}
      </Show>

      <Show when={loginAberto()}>
        <LoginModal onFechar={() => setLoginAberto(false)} />
      </Show>
    </div>
  );
}
