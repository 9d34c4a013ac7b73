import { createSignal, For, Match, onMount, Show, Switch } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import User from 'lucide-solid/icons/user';
import { useT } from '../../../i18n';
import { getMyCharacters, type PlayerCharacter } from '../api';
import { useLiveGuard } from '../live';
import { FramedPanel } from './FramedPanel';
import { ornatePalette } from './rarity';

/** The dialog that picks the character whose mail receives a reward. */
export function CharacterChooser(props: {
  sending: boolean;
  error: string | null;
  /** False when there is no claim to send (an opening answered without a claim id). */
  canSend: boolean;
  onConfirm: (characterId: number) => void;
  onClose: () => void;
}) {
  const t = useT();
  const alive = useLiveGuard();
  const [loading, setLoading] = createSignal(true);
  const [failed, setFailed] = createSignal(false);
  const [characters, setCharacters] = createSignal<PlayerCharacter[]>([]);
  const [chosen, setChosen] = createSignal<number | null>(null);

  onMount(async () => {
    try {
      const list = await getMyCharacters();
      if (alive()) setCharacters(list);
    } catch {
      if (alive()) setFailed(true);
    } finally {
      if (alive()) setLoading(false);
    }
  });

  const confirm = () => {
    const id = chosen();
    if (id !== null && !props.sending && props.canSend) props.onConfirm(id);
  };

  return (
    <div
      class="fixed inset-0 z-[100] flex items-center justify-center p-4"
      style={{ background: 'rgba(6,5,12,0.78)', 'backdrop-filter': 'blur(6px)' }}
      role="dialog"
      aria-modal="true"
      aria-labelledby="escolha-personagem-titulo"
    >
      <div class="flex w-full max-w-md flex-col gap-3">
        <Show when={props.error}>
          <div role="alert" class="flex items-center gap-2 rounded-md border border-red-500/50 bg-red-950/80 px-3 py-2 text-sm text-red-200">
            <CircleAlert class="h-4 w-4 shrink-0" />
            <span>{props.error}</span>
          </div>
        </Show>
        <FramedPanel glow class="p-5">
          <h3 id="escolha-personagem-titulo" class="flex items-center gap-2 font-serif text-lg font-semibold" style={{ color: ornatePalette.text }}>
            <User class="h-5 w-5" style={{ color: ornatePalette.gold }} />
            {t()('rev.escolhaPersonagem')}
          </h3>
          <div class="mt-4 max-h-72 overflow-y-auto pr-1">
            <Switch>
              <Match when={loading()}>
                <p class="flex items-center gap-2 py-6 text-sm" style={{ color: ornatePalette.textMuted }}>
                  <LoaderCircle class="h-4 w-4 animate-spin" />
                  {t()('rev.carregandoPersonagens')}
                </p>
              </Match>
              <Match when={failed()}>
                <p class="flex items-center gap-2 py-6 text-sm text-red-300">
                  <CircleAlert class="h-4 w-4 shrink-0" />
                  {t()('rev.erroCarregarPersonagens')}
                </p>
              </Match>
              <Match when={characters().length === 0}>
                <p class="py-6 text-sm" style={{ color: ornatePalette.textMuted }}>
                  {t()('rev.semPersonagens')}
                </p>
              </Match>
              <Match when={true}>
                <ul class="flex flex-col gap-2">
                  <For each={characters()}>
                    {(c) => {
                      const id = Number(c.id);
                      const selected = () => chosen() === id;
                      return (
                        <li>
                          <button
                            type="button"
                            class="relative flex w-full items-center justify-between rounded-md px-3 py-2.5 text-left transition-colors disabled:cursor-not-allowed disabled:opacity-60"
                            style={{
                              background: ornatePalette.surface,
                              border: `1px solid ${selected() ? ornatePalette.gold : ornatePalette.border}`,
                            }}
                            aria-pressed={selected()}
                            disabled={props.sending || !Number.isFinite(id)}
                            data-testid="character-option"
                            onClick={() => setChosen(id)}
                          >
                            <Show when={selected()}>
                              <span class="absolute inset-y-1 left-0 w-1 rounded-r" style={{ background: ornatePalette.gold }} />
                            </Show>
                            <span>
                              <span class="block text-sm font-semibold" style={{ color: ornatePalette.text }}>
                                {c.nome}
                              </span>
                              <span class="block text-xs" style={{ color: ornatePalette.textMuted }}>
                                {`${t()('rev.nivel')} ${c.nivel} · ${c.raca} ${c.classe}${c.online === true ? ' · ' + t()('rev.online') : ''}`}
                              </span>
                            </span>
                            <Show when={selected()}>
                              <Check class="h-4 w-4" style={{ color: ornatePalette.gold }} />
                            </Show>
                          </button>
                        </li>
                      );
                    }}
                  </For>
                </ul>
              </Match>
            </Switch>
          </div>
          <div class="mt-4 flex items-center justify-end gap-2">
            <button
              type="button"
              class="rounded-md px-4 py-2 text-sm font-medium transition-colors hover:bg-white/5 disabled:cursor-not-allowed disabled:opacity-50"
              style={{ color: ornatePalette.textMuted, border: `1px solid ${ornatePalette.border}` }}
              disabled={props.sending}
              onClick={() => props.onClose()}
            >
              {t()('rev.voltar')}
            </button>
            <button
              type="button"
              class="flex items-center gap-2 rounded-md px-4 py-2 text-sm font-bold transition-[filter] hover:brightness-110 disabled:cursor-not-allowed disabled:opacity-50"
              style={{ background: 'linear-gradient(to bottom, #efdbab, #c9ab72 48%, #ac884f)', color: '#211827' }}
              disabled={chosen() === null || props.sending || !props.canSend}
              data-testid="send-reward"
              onClick={confirm}
            >
              <Show when={props.sending}>
                <LoaderCircle class="h-4 w-4 animate-spin" />
              </Show>
              {t()('rev.enviarRecompensa')}
            </button>
          </div>
        </FramedPanel>
      </div>
    </div>
  );
}
