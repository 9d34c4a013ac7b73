import { Show } from 'solid-js';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { useT } from '../../i18n';
import { CharacterSelect } from './CharacterSelect';
import { clampWhole, LFG_ILVL } from './lfg';
import type { LfgAnnouncement, PlayerCharacter } from './lfgApi';
import { fieldClass, labelClass, LfgDialog } from './LfgDialog';
import { MessageField } from './MessageField';
import { RoleSelect } from './RoleSelect';

export interface ApplyFields {
  ilvl: number | string;
  message: string;
  role: string;
  character: string;
}

export interface ApplyDialogProps {
  target: LfgAnnouncement;
  fields: ApplyFields;
  characters: PlayerCharacter[];
  error: string | null;
  submitting: boolean;
  onChange: <K extends keyof ApplyFields>(key: K, value: ApplyFields[K]) => void;
  onSubmit: () => void;
  onClose: () => void;
}

/** An application to one listing. */
export function ApplyDialog(props: ApplyDialogProps) {
  const t = useT();
  return (
    <LfgDialog
      title={`${t()('lfg.candidatarSeTitulo')}: ${props.target.raidTitulo}`}
      error={props.error}
      onClose={props.onClose}
      testid="lfg-apply-dialog"
    >
      <CharacterSelect characters={props.characters} value={props.fields.character} onChange={(v) => props.onChange('character', v)} />
      <RoleSelect value={props.fields.role} onChange={(v) => props.onChange('role', v)} />
      <div>
        <label class={labelClass} for="lfg-ilvl">{t()('lfg.ilvl')}</label>
        <input
          id="lfg-ilvl"
          type="number"
          min={LFG_ILVL.min}
          max={LFG_ILVL.max}
          step={1}
          placeholder="Ex: 540"
          class={fieldClass}
          value={props.fields.ilvl}
          data-testid="ilvl-field"
          onInput={(e) => props.onChange('ilvl', e.currentTarget.value)}
          onChange={(e) => {
            const n = clampWhole(e.currentTarget.value, LFG_ILVL);
            e.currentTarget.value = String(n);
            props.onChange('ilvl', n);
          }}
        />
      </div>
      <MessageField value={props.fields.message} placeholderKey="lfg.mensagemCandidaturaPlaceholder" onInput={(v) => props.onChange('message', v)} />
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
          data-testid="lfg-send-application"
          onClick={() => props.onSubmit()}
        >
          <Show when={props.submitting}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Show>
          {t()('lfg.enviarCandidatura')}
        </button>
      </div>
    </LfgDialog>
  );
}
