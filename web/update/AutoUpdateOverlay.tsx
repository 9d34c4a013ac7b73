import { createEffect, createSignal, Match, onMount, Switch } from 'solid-js';
import CircleArrowUp from 'lucide-solid/icons/circle-arrow-up';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../i18n';
import { checkLauncherUpdate, clearUpdateFlag, getUpdateFlag, startUpdater } from './api';

type Estado = 'oculto' | 'atualizando' | 'erro';

/**
 * The main page's automatic self-update: at every load it checks quietly for
 * a newer launcher and, unless a recent attempt is on record, covers the
 * window and hands over to the updater.
 */
export function AutoUpdateOverlay() {
  const t = useT();
  const [estado, setEstado] = createSignal<Estado>('oculto');
  const [versaoAlvo, setVersaoAlvo] = createSignal('');
  const [erro, setErro] = createSignal('');
  // The layer scrolls when its content is taller than the window (a small
  // window, a long text): it takes the keyboard focus as it appears, so the
  // arrow and page keys scroll it as the wheel does, and Tab reaches its button.
  let camada: HTMLDivElement | undefined;
  createEffect(() => {
    if (estado() !== 'oculto') camada?.focus({ preventScroll: true });
  });

  onMount(async () => {
    try {
      if (await getUpdateFlag()) {
        const info = await checkLauncherUpdate();
        if (!info.atualizacao_disponivel) {
          await clearUpdateFlag();
        } else {
          console.warn('[AUTO-UPDATE] Update anterior falhou, versão ainda é antiga. Flag anti-loop ativo.');
        }
        return;
      }
      const info = await checkLauncherUpdate();
      if (!info.atualizacao_disponivel) return;
      setVersaoAlvo(info.versao_remota);
      setEstado('atualizando');
      await startUpdater(info.url_download, info.versao_remota);
    } catch (e) {
      console.error('[AUTO-UPDATE] Erro:', e);
      setErro(String(e));
      setEstado('erro');
    }
  });

  return (
    <Switch>
      <Match when={estado() !== 'oculto'}>
        <div
          ref={camada}
          tabIndex={-1}
          class="fixed inset-0 z-[9999] overflow-y-auto bg-background/95 backdrop-blur-sm outline-none"
          data-testid="auto-update-overlay"
          data-estado={estado()}
        >
          <div class="flex min-h-full items-center justify-center py-6">
            <div class="flex w-full max-w-md flex-col items-center gap-4 px-6 text-center">
              <Switch>
                <Match when={estado() === 'atualizando'}>
                  {/* The icon stays beside the heading however many lines a long version takes. */}
                  <div class="flex max-w-full items-start gap-3">
                    <CircleArrowUp class="mt-1.5 h-8 w-8 shrink-0 text-gold" />
                    <div class="flex min-w-0 flex-col items-start">
                      <span class="font-serif font-bold text-foreground">{t()('upd.preparando')}</span>
                      <span class="max-w-full text-left text-sm wrap-anywhere text-muted-foreground">
                        {t()('upd.novaVersao')} {versaoAlvo()}
                      </span>
                    </div>
                  </div>
                  <LoaderCircle class="h-6 w-6 animate-spin text-gold" />
                  <p class="text-center text-sm text-muted-foreground">{t()('upd.janela')}</p>
                </Match>
                <Match when={estado() === 'erro'}>
                  <p class="font-medium text-destructive">{t()('upd.falha')}</p>
                  <p class="text-sm wrap-anywhere text-muted-foreground">{erro()}</p>
                  <button
                    type="button"
                    class="rounded-md bg-secondary px-4 py-2 text-sm font-medium text-secondary-foreground transition-colors hover:bg-secondary/80"
                    onClick={() => setEstado('oculto')}
                  >
                    {t()('upd.continuar')}
                  </button>
                </Match>
              </Switch>
            </div>
          </div>
        </div>
      </Match>
    </Switch>
  );
}
