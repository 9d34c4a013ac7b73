import { For, Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../../i18n';
import { CharacterSelect } from './CharacterSelect';
import { raidDataset } from './dataset';
import { clampWhole, LFG_PLACES, lfgDifficulties } from './lfg';
import type { PlayerCharacter } from './lfgApi';
import { fieldClass, labelClass, LfgDialog } from './LfgDialog';
import { MessageField } from './MessageField';
import { RoleSelect } from './RoleSelect';

export interface CreateListingFields {
  raidId: string;
  difficulty: string;
  places: number | string;
  message: string;
  role: string;
  character: string;
}

export interface CreateListingDialogProps {
  fields: CreateListingFields;
  characters: PlayerCharacter[];
  error: string | null;
  submitting: boolean;
  onChange: <K extends keyof CreateListingFields>(key: K, value: CreateListingFields[K]) => void;
  onSubmit: () => void;
  onClose: () => void;
}

/** The form of a new listing. Its fields belong to the group finder, so they survive closing. */
export function CreateListingDialog(props: CreateListingDialogProps) {
  const t = useT();
  return (
    <LfgDialog title={t()('lfg.criarAnuncioTitulo')} error={props.error} onClose={props.onClose} testid="lfg-create-dialog">
      <CharacterSelect characters={props.characters} value={props.fields.character} onChange={(v) => props.onChange('character', v)} />
      <div>
        <label class={labelClass} for="lfg-raid">{t()('lfg.raid')}</label>
        <select id="lfg-raid" class={fieldClass} value={props.fields.raidId} onChange={(e) => props.onChange('raidId', e.currentTarget.value)} data-testid="raid-select">
          <option value="">{t()('lfg.selecioneRaid')}</option>
          <For each={raidDataset}>{(r) => <option value={r.id}>{r.titulo}</option>}</For>
        </select>
      </div>
      <div class="grid grid-cols-2 gap-3">
        <div>
          <label class={labelClass} for="lfg-dificuldade">{t()('lfg.dificuldade')}</label>
          <select
            id="lfg-dificuldade"
            class={fieldClass}
            value={props.fields.difficulty}
            onChange={(e) => props.onChange('difficulty', e.currentTarget.value)}
            data-testid="difficulty-select"
          >
            <For each={lfgDifficulties}>{(d) => <option value={d}>{d}</option>}</For>
          </select>
        </div>
        <RoleSelect value={props.fields.role} onChange={(v) => props.onChange('role', v)} />
      </div>
      <div>
        <label class={labelClass} for="lfg-vagas">{t()('lfg.vagasLabel')}</label>
        <input
          id="lfg-vagas"
          type="number"
          min={LFG_PLACES.min}
          max={LFG_PLACES.max}
          step={1}
          class={fieldClass}
          value={props.fields.places}
          data-testid="places-field"
          onInput={(e) => props.onChange('places', e.currentTarget.value)}
          onChange={(e) => {
            const n = clampWhole(e.currentTarget.value, LFG_PLACES);
            e.currentTarget.value = String(n);
            props.onChange('places', n);
          }}
        />
      </div>
      <MessageField value={props.fields.message} placeholderKey="lfg.mensagemPlaceholder" onInput={(v) => props.onChange('message', v)} />
      <div class="flex justify-end gap-2 pt-1">
        <button
          type="button"
          class="rounded-md border border-border/60 px-4 py-2 text-sm text-foreground transition-colors hover:bg-secondary"
          onClick={() => props.onClose()}
        >
          {t()('lfg.cancelar')}
        </button>
        <button
          type="button"
          class="flex items-center gap-2 rounded-md bg-gold px-4 py-2 text-sm font-semibold text-gold-foreground transition-opacity hover:opacity-90 disabled:cursor-not-allowed disabled:opacity-50"
          disabled={props.submitting}
          data-testid="lfg-publish"
          onClick={() => props.onSubmit()}
        >
          <Show when={props.submitting}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Show>
          {t()('lfg.publicarAnuncio')}
        </button>
      </div>
    </LfgDialog>
  );
}
