import { createSignal, Show } from 'solid-js';
import CircleExclamationPoint from 'lucide-solid/icons/circle-exclamation-point';
import Eye from 'lucide-solid/icons/eye';
import EyeOff from 'lucide-solid/icons/eye-off';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Lock from 'lucide-solid/icons/lock';
import User from 'lucide-solid/icons/user';
import X from 'lucide-solid/icons/x';
import { useT } from '../i18n';
import { useAuth } from './auth';
import { siteBaseUrl } from './config';

/** The login dialog. Each opening starts with empty fields and a hidden password. */
export function LoginModal(props: { onFechar: () => void }) {
  const t = useT();
  const auth = useAuth();
  const [identificador, setIdentificador] = createSignal('');
  const [senha, setSenha] = createSignal('');
  const [mostrarSenha, setMostrarSenha] = createSignal(false);
  const [enviando, setEnviando] = createSignal(false);

  const incompleto = () => identificador().trim() === '' || senha() === '';

  async function enviar(e: Event) {
    e.preventDefault();
    if (incompleto() || enviando()) return;
    setEnviando(true);
    auth.limparErro();
    let ok = false;
    try {
      ok = await auth.entrar(identificador().trim(), senha());
    } finally {
      setEnviando(false);
    }
    if (ok) props.onFechar();
  }

  return (
    <div class="fixed inset-0 z-50 flex items-center justify-center" role="dialog" aria-modal="true" aria-labelledby="login-titulo">
      <div class="absolute inset-0 bg-background/80 backdrop-blur-sm" data-testid="login-backdrop" onClick={() => props.onFechar()} />
      <div class="relative z-10 w-full max-w-sm px-4">
        <div class="mb-5 flex flex-col items-center text-center">
          <div class="flex h-14 w-14 items-center justify-center rounded-xl bg-gold/10 ring-1 ring-gold/30">
            <img src="/icon.svg" alt="Corvanta" width={36} height={36} class="h-9 w-9" draggable={false} />
          </div>
          <h1 class="mt-3 font-serif text-2xl font-bold tracking-wide text-foreground">Corvanta</h1>
          <p class="text-[10px] font-medium uppercase tracking-[0.25em] text-muted-foreground">Mists of Pandaria 5.4.8</p>
        </div>
        <form
          class="relative rounded-xl border border-border/60 bg-background/90 p-6 shadow-2xl shadow-black/50 backdrop-blur-xl"
          onSubmit={enviar}
          noValidate
        >
          <button
            type="button"
            class="absolute right-3 top-3 rounded-sm p-1 text-muted-foreground transition-colors hover:text-foreground"
            aria-label={t()('title.fechar')}
            onClick={() => props.onFechar()}
          >
            <X class="h-4 w-4" />
          </button>
          <h2 id="login-titulo" class="font-serif text-xl font-semibold text-foreground">
            {t()('login.titulo')}
          </h2>
          <p class="mt-1 text-xs text-muted-foreground">{t()('login.subtitulo')}</p>

          <Show when={auth.erroLogin()}>
            {(erro) => (
              <div
                role="alert"
                class="mt-4 flex items-start gap-2 rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-xs text-destructive"
              >
                <CircleExclamationPoint class="mt-px h-4 w-4 shrink-0" />
                <span>{erro()}</span>
              </div>
            )}
          </Show>

          <div class="mt-5 space-y-4">
            <div>
              <label for="identificador" class="mb-1.5 block text-xs font-medium text-muted-foreground">
                E-mail ou usuário
              </label>
              <div class="relative">
                <User class="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground" />
                <input
                  id="identificador"
                  type="text"
                  autocomplete="username"
                  placeholder="voce@exemplo.com"
                  class="w-full rounded-md border border-border/60 bg-secondary/40 py-2 pl-9 pr-3 text-sm text-foreground placeholder:text-muted-foreground/60 focus:border-gold/50 focus:outline-none disabled:opacity-60"
                  value={identificador()}
                  disabled={enviando()}
                  onInput={(e) => setIdentificador(e.currentTarget.value)}
                />
              </div>
            </div>
            <div>
              <label for="senha" class="mb-1.5 block text-xs font-medium text-muted-foreground">
                Senha
              </label>
              <div class="relative">
                <Lock class="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground" />
                <input
                  id="senha"
                  type={mostrarSenha() ? 'text' : 'password'}
                  autocomplete="current-password"
                  placeholder="••••••••"
                  class="w-full rounded-md border border-border/60 bg-secondary/40 py-2 pl-9 pr-10 text-sm text-foreground placeholder:text-muted-foreground/60 focus:border-gold/50 focus:outline-none disabled:opacity-60"
                  value={senha()}
                  disabled={enviando()}
                  onInput={(e) => setSenha(e.currentTarget.value)}
                />
                <button
                  type="button"
                  tabIndex={-1}
                  data-testid="toggle-senha"
                  class="absolute right-2 top-1/2 -translate-y-1/2 p-1 text-muted-foreground transition-colors hover:text-foreground"
                  onClick={() => setMostrarSenha((v) => !v)}
                >
                  <Show when={mostrarSenha()} fallback={<EyeOff class="h-4 w-4" />}>
                    <Eye class="h-4 w-4" />
                  </Show>
                </button>
              </div>
            </div>
          </div>

          <button
            type="submit"
            class="mt-6 flex w-full items-center justify-center gap-2 rounded-md bg-gradient-to-r from-arcane to-arcane/80 py-2.5 font-serif text-sm font-semibold text-foreground transition-all hover:from-arcane/90 hover:to-arcane/70 disabled:cursor-not-allowed disabled:opacity-50"
            disabled={enviando() || incompleto()}
          >
            <Show when={enviando()} fallback={t()('login.titulo')}>
              <LoaderCircle class="h-4 w-4 animate-spin" />
              {t()('login.entrando')}
            </Show>
          </button>

          <p class="mt-5 text-center text-xs text-muted-foreground">
            {t()('login.semConta')}{' '}
            <a
              href={`${siteBaseUrl}/pt/registro`}
              target="_blank"
              rel="noopener noreferrer"
              class="font-medium text-gold hover:underline"
            >
              {t()('login.registrese')}
            </a>
          </p>
        </form>
      </div>
    </div>
  );
}
