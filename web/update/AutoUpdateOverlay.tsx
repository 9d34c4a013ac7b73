import { createSignal, Match, onMount, Switch } from 'solid-js';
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
          class="fixed inset-0 z-[9999] flex items-center justify-center bg-background/95 backdrop-blur-sm"
          data-testid="auto-update-overlay"
          data-estado={estado()}
        >
          <div class="flex w-full max-w-md flex-col items-center gap-4 px-6 text-center">
            <Switch>
              <Match when={estado() === 'atualizando'}>
                <div class="flex items-center gap-3">
                  <CircleArrowUp class="h-8 w-8 text-gold" />
                  <div class="flex flex-col items-start">
                    <span class="font-serif font-bold text-foreground">{t()('upd.preparando')}</span>
                    <span class="text-sm text-muted-foreground">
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
      </Match>
    </Switch>
  );
}
