import { createSignal, Match, onMount, Show, Switch } from 'solid-js';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import CircleCheck from 'lucide-solid/icons/circle-check';
import Download from 'lucide-solid/icons/download';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../i18n';
import { appWindow, invoke, listen, type Unlisten } from '../shell/native';
import type { ArgsUpdater, ProgressoDownload } from './api';
import { formatUpdateSize } from './formatUpdateSize';

type Fase = 'baixando' | 'concluido' | 'erro';

/** Time between a finished replacement and the window closing itself. */
export const ESPERA_FECHAR_MS = 1500;

/** The updater window's page: reads its arguments, downloads and replaces the launcher, shows the progress. */
export function UpdaterApp() {
  const t = useT();
  const [fase, setFase] = createSignal<Fase>('baixando');
  const [progresso, setProgresso] = createSignal<ProgressoDownload | null>(null);
  const [erro, setErro] = createSignal('');
  // The window has a fixed size and no frame: a long error scrolls the page,
  // with the wheel or (the page holding the keyboard focus) the keys, so
  // "Fechar" stays within reach.
  let pagina: HTMLElement | undefined;

  onMount(async () => {
    pagina?.focus({ preventScroll: true });
    let parar: Unlisten | undefined;
    try {
      parar = await listen<ProgressoDownload>('progresso-atualizacao', (e) => setProgresso(e.payload));
      const args = await invoke<ArgsUpdater>('ler_args_updater');
      console.log('[UPDATER] Args lidos:', args);
      setFase('baixando');
      await invoke('baixar_e_substituir', { url: args.url, exeOriginal: args.exe_original });
      parar();
      parar = undefined;
      setFase('concluido');
      setTimeout(() => void appWindow.close(), ESPERA_FECHAR_MS);
    } catch (e) {
      parar?.();
      console.error('[UPDATER] Erro:', e);
      setErro(String(e));
      setFase('erro');
    }
  });

  return (
    <main ref={pagina} tabIndex={-1} class="h-screen overflow-y-auto bg-background outline-none" data-fase={fase()}>
      <div class="flex min-h-full flex-col items-center justify-center gap-6 p-8">
        <div class="flex items-center gap-3">
          <img src="/icon.svg" alt="Corvanta" class="h-12 w-12" draggable={false} />
          <div class="flex flex-col">
            <span class="font-serif font-bold text-foreground">Corvanta Launcher</span>
            <span class="text-sm text-muted-foreground">{t()('upd.atualizador')}</span>
          </div>
        </div>

        <Switch>
          <Match when={fase() === 'baixando'}>
            <div class="flex w-full max-w-sm flex-col gap-3">
              <div class="flex items-center gap-2 text-foreground">
                <Download class="h-4 w-4 text-gold" />
                <span>{t()('upd.baixando')}</span>
              </div>
              <Show
                when={progresso()}
                fallback={
                  <div class="flex items-center gap-2 text-sm text-muted-foreground">
                    <LoaderCircle class="h-4 w-4 animate-spin" />
                    Conectando...
                  </div>
                }
              >
                {(p) => (
                  <>
                    <div class="h-2.5 w-full overflow-hidden rounded-full bg-secondary">
                      <div
                        class="h-full rounded-full bg-gold transition-all duration-300"
                        data-testid="updater-bar"
                        style={{ width: `${p().porcentagem}%` }}
                      />
                    </div>
                    <div class="flex justify-between text-xs text-muted-foreground">
                      <span data-testid="updater-bytes">
                        {formatUpdateSize(p().baixado)} / {formatUpdateSize(p().total)}
                      </span>
                      <span data-testid="updater-percent">{p().porcentagem}%</span>
                    </div>
                  </>
                )}
              </Show>
            </div>
          </Match>
          <Match when={fase() === 'concluido'}>
            <div class="flex flex-col items-center gap-2 text-center">
              <CircleCheck class="h-10 w-10 text-chart-4" />
              <p class="text-foreground">{t()('upd.completa')}</p>
              <p class="text-sm text-muted-foreground">{t()('upd.abreLauncher')}</p>
            </div>
          </Match>
          <Match when={fase() === 'erro'}>
            <div class="flex max-w-sm flex-col items-center gap-2 text-center">
              <CircleAlert class="h-10 w-10 text-destructive" />
              <p class="font-medium text-destructive">{t()('upd.falha')}</p>
              <p class="text-sm break-all text-muted-foreground" data-testid="updater-erro">
                {erro()}
              </p>
              <button
                type="button"
                class="mt-2 rounded-md bg-secondary px-3 py-1.5 text-xs font-medium text-secondary-foreground transition-colors hover:bg-secondary/80"
                onClick={() => void appWindow.close()}
              >
                Fechar
              </button>
            </div>
          </Match>
        </Switch>
      </div>
    </main>
  );
}
