import { createSignal, Show } from 'solid-js';
import CircleArrowUp from 'lucide-solid/icons/circle-arrow-up';
import CircleCheck from 'lucide-solid/icons/circle-check';
import CircleX from 'lucide-solid/icons/circle-x';
import Download from 'lucide-solid/icons/download';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import RefreshCw from 'lucide-solid/icons/refresh-cw';
import { useT } from '../i18n';
import { checkLauncherUpdate, startUpdater, type InfoAtualizacao } from './api';

/** The settings screen's launcher-update section: check by hand, see the notes, install. */
export function LauncherUpdateSection() {
  const t = useT();
  const [resultado, setResultado] = createSignal<InfoAtualizacao | null>(null);
  const [verificando, setVerificando] = createSignal(false);
  const [erro, setErro] = createSignal<string | null>(null);

  async function verificar() {
    setVerificando(true);
    setErro(null);
    setResultado(null);
    try {
      setResultado(await checkLauncherUpdate());
    } catch (e) {
      setErro(String(e));
    } finally {
      setVerificando(false);
    }
  }

  function instalar() {
    const r = resultado();
    if (r) void startUpdater(r.url_download, r.versao_remota);
  }

  return (
    <section class="flex flex-col gap-4 rounded-lg border border-border bg-card p-5" data-testid="launcher-update-section">
      <h2 class="flex items-center gap-2 font-serif text-lg text-foreground">
        <CircleArrowUp class="h-5 w-5 text-gold" />
        {t()('config.atualizacoes')}
      </h2>

      <Show when={erro()}>
        {(texto) => (
          <div class="flex items-start gap-2 rounded-md border border-destructive/40 bg-destructive/10 p-3 text-sm text-destructive">
            <CircleX class="mt-0.5 h-4 w-4 shrink-0" />
            <span class="min-w-0 wrap-anywhere">
              {t()('config.erroAtualizacao')}: {texto()}
            </span>
          </div>
        )}
      </Show>

      <Show when={verificando()}>
        <div class="flex items-center gap-2 text-sm text-muted-foreground">
          <LoaderCircle class="h-4 w-4 animate-spin" />
          {t()('config.procurandoAtualizacao')}
        </div>
      </Show>

      <Show when={!verificando() && resultado()}>
        {(info) => (
          <>
            <p class="text-sm">
              <span class="text-muted-foreground">{t()('config.versaoAtual')}:</span>{' '}
              <span class="font-bold text-foreground">{info().versao_local}</span>
            </p>
            <Show
              when={info().atualizacao_disponivel}
              fallback={
                <div class="flex items-center gap-2 rounded-md border border-chart-4/40 bg-chart-4/10 p-3 text-sm text-chart-4">
                  <CircleCheck class="h-4 w-4" />
                  {t()('config.appAtualizado')}
                </div>
              }
            >
              <div class="flex flex-col gap-3 rounded-md border border-gold/40 bg-gold/10 p-3">
                <div class="flex flex-wrap items-center gap-x-2 gap-y-1">
                  <CircleArrowUp class="h-4 w-4 shrink-0 text-gold" />
                  <span class="font-bold text-gold">{t()('config.novaVersaoDisponivel')}</span>
                  {/* A version too long for the row takes lines of its own below. */}
                  <span class="max-w-full min-w-0 font-mono text-sm wrap-anywhere text-foreground">
                    {info().versao_remota}
                  </span>
                </div>
                <Show when={info().notas !== ''}>
                  <div class="rounded-md bg-secondary/60 p-3" data-testid="update-notes">
                    <p class="mb-1 text-xs font-semibold tracking-wide text-muted-foreground uppercase">
                      {t()('config.notasVersao')}
                    </p>
                    <p class="text-sm whitespace-pre-line wrap-anywhere text-foreground">{info().notas}</p>
                  </div>
                </Show>
                <button
                  type="button"
                  class="flex w-fit items-center gap-2 rounded-md bg-gold px-4 py-2 text-sm font-semibold text-gold-foreground transition-colors hover:bg-gold/90"
                  onClick={instalar}
                >
                  <Download class="h-4 w-4" />
                  {t()('config.baixarEInstalar')}
                </button>
              </div>
            </Show>
          </>
        )}
      </Show>

      <button
        type="button"
        class="flex w-fit items-center gap-2 rounded-md bg-secondary px-4 py-2 text-sm font-medium text-secondary-foreground transition-colors hover:bg-secondary/80 disabled:opacity-60"
        disabled={verificando()}
        onClick={() => void verificar()}
      >
        <Show when={verificando()} fallback={<RefreshCw class="h-4 w-4" />}>
          <LoaderCircle class="h-4 w-4 animate-spin" />
        </Show>
        {t()('config.verificarAtualizacao')}
      </button>
    </section>
  );
}
