import { For, Show } from 'solid-js';
import { useT } from '../../i18n';
import { fieldClass, labelClass } from './LfgDialog';
import type { PlayerCharacter } from './lfgApi';

/** The account's characters, chosen by name. */
export function CharacterSelect(props: { characters: PlayerCharacter[]; value: string; onChange: (nome: string) => void }) {
  const t = useT();
  return (
    <div>
      <label class={labelClass} for="lfg-personagem">{t()('lfg.personagem')}</label>
      <select id="lfg-personagem" class={fieldClass} value={props.value} onChange={(e) => props.onChange(e.currentTarget.value)} data-testid="character-select">
        <For each={props.characters}>
          {(c) => (
            <option value={c.nome}>
              {c.nome} ({t()('lfg.nivel')} {c.nivel})
            </option>
          )}
        </For>
      </select>
      <Show when={props.characters.length === 0}>
        <p class="mt-1 text-xs text-destructive" data-testid="no-characters">{t()('lfg.nenhumPersonagem')}</p>
      </Show>
    </div>
  );
}
