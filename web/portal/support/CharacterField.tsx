import { createSignal, For, onCleanup, Show } from 'solid-js';
import { useT } from '../../i18n';
import type { PlayerCharacter } from './api';
import { filterCharacters } from './ticketForm';

/** The affected-character field with suggestions from the player's characters. Any text may be sent. */
export function CharacterField(props: { value: string; onInput: (v: string) => void; characters: PlayerCharacter[] }) {
  const t = useT();
  const [foco, setFoco] = createSignal(false);
  let timer: ReturnType<typeof setTimeout> | undefined;
  onCleanup(() => clearTimeout(timer));

  const sugestoes = () => filterCharacters(props.characters, props.value);
  const aberta = () => foco() && sugestoes().length > 0;

  return (
    <div class="relative">
      <label class="mb-1 block text-xs font-medium text-muted-foreground" for="sup-personagem">
        {t()('sup.personagemAfetado')}
      </label>
      <input
        id="sup-personagem"
        type="text"
        autocomplete="off"
        class="w-full rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground outline-none focus:border-gold/60"
        placeholder={t()('sup.nomePersonagem')}
        value={props.value}
        onInput={(e) => {
          props.onInput(e.currentTarget.value);
          setFoco(true);
        }}
        onFocus={() => {
          clearTimeout(timer);
          setFoco(true);
        }}
        // Closing a moment later lets a choice made at mouse-button press land first.
        onBlur={() => {
          clearTimeout(timer);
          timer = setTimeout(() => setFoco(false), 150);
        }}
      />
      <Show when={aberta()}>
        <ul
          class="absolute left-0 right-0 top-full z-20 mt-1 max-h-48 overflow-y-auto rounded-md border border-border/60 bg-popover py-1 shadow-xl"
          role="listbox"
          data-testid="character-suggestions"
        >
          <For each={sugestoes()}>
            {(c) => (
              <li
                role="option"
                class="cursor-pointer px-3 py-1.5 text-sm hover:bg-secondary"
                data-testid="character-suggestion"
                onMouseDown={(e) => {
                  // Keep the focus in the field.
                  e.preventDefault();
                  props.onInput(String(c.nome ?? ''));
                  setFoco(false);
                }}
              >
                <span class="text-foreground">{String(c.nome ?? '')}</span>
                <span class="ml-2 text-xs text-muted-foreground">{[c.nivel, c.raca, c.classe].map((x) => String(x ?? '')).join(' · ')}</span>
              </li>
            )}
          </For>
        </ul>
      </Show>
    </div>
  );
}
