import { For, Show } from 'solid-js';
import Bug from 'lucide-solid/icons/bug';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Paperclip from 'lucide-solid/icons/paperclip';
import Send from 'lucide-solid/icons/send';
import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { ticketCategories, ticketSeverities, type PlayerCharacter, type TicketCategoryId, type TicketSeverityId } from './api';
import { AttachedImage } from './AttachedImage';
import { CharacterField } from './CharacterField';
import type { TicketFormFields } from './ticketForm';

const severityLook: Record<TicketSeverityId, string> = {
  baixa: 'border-chart-4/40 bg-chart-4/10 text-chart-4',
  media: 'border-gold/40 bg-gold/10 text-gold',
  alta: 'border-destructive/40 bg-destructive/10 text-destructive',
};

const inputClass =
  'w-full rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground outline-none focus:border-gold/60';

/** The new-ticket form. Its fields belong to the page, so cancelling keeps them. */
export function TicketForm(props: {
  fields: TicketFormFields;
  set: <K extends keyof TicketFormFields>(key: K, value: TicketFormFields[K]) => void;
  characters: PlayerCharacter[];
  enviando: boolean;
  enviandoImagem: boolean;
  sucesso: string | null;
  erro: string | null;
  onSubmit: () => void;
  onCancel: () => void;
  onAnexar: () => void;
}) {
  const t = useT();
  return (
    <form
      class="flex flex-col gap-4 rounded-xl border border-gold/30 bg-card/70 p-6 backdrop-blur"
      data-testid="ticket-form"
      onSubmit={(e) => {
        e.preventDefault();
        props.onSubmit();
      }}
    >
      <h2 class="flex items-center gap-2 font-serif text-xl font-bold text-foreground">
        <Bug class="h-5 w-5 text-gold" />
        {t()('sup.abrirChamado')}
      </h2>
      <Show when={props.sucesso}>
        {(texto) => (
          <p class="rounded-md border border-chart-4/30 bg-chart-4/10 px-3 py-2 text-sm text-chart-4" role="status">
            {texto()}
          </p>
        )}
      </Show>
      <Show when={props.erro}>
        {(texto) => (
          <p class="rounded-md border border-destructive/30 bg-destructive/10 px-3 py-2 text-sm text-destructive" role="alert" data-testid="ticket-form-error">
            {texto()}
          </p>
        )}
      </Show>

      <div class="grid gap-4 md:grid-cols-2">
        <div>
          <label class="mb-1 block text-xs font-medium text-muted-foreground" for="sup-categoria">
            {t()('sup.categoria')}
          </label>
          <select
            id="sup-categoria"
            class={inputClass}
            value={props.fields.categoria}
            onChange={(e) => props.set('categoria', e.currentTarget.value as TicketCategoryId)}
          >
            <For each={ticketCategories}>{(c) => <option value={c.id}>{t()(c.key)}</option>}</For>
          </select>
        </div>
        <CharacterField value={props.fields.personagem} onInput={(v) => props.set('personagem', v)} characters={props.characters} />
      </div>

      <div>
        <label class="mb-1 block text-xs font-medium text-muted-foreground" for="sup-assunto">
          {t()('sup.assunto')}
        </label>
        <input
          id="sup-assunto"
          type="text"
          class={inputClass}
          placeholder={t()('sup.resuma')}
          value={props.fields.assunto}
          onInput={(e) => props.set('assunto', e.currentTarget.value)}
        />
      </div>

      <div>
        <span class="mb-1 block text-xs font-medium text-muted-foreground">{t()('sup.severidade')}</span>
        <div class="flex flex-wrap gap-2" role="radiogroup" aria-label={t()('sup.severidade')}>
          <For each={ticketSeverities}>
            {(s) => (
              <button
                type="button"
                role="radio"
                aria-checked={props.fields.severidade === s.id}
                data-severity={s.id}
                class={classNames(
                  'rounded-md border px-3 py-1.5 text-xs font-semibold transition-colors',
                  props.fields.severidade === s.id ? severityLook[s.id] : 'border-border/60 bg-background/40 text-muted-foreground hover:text-foreground',
                )}
                onClick={() => props.set('severidade', s.id)}
              >
                {t()(s.key)}
              </button>
            )}
          </For>
        </div>
      </div>

      <div>
        <label class="mb-1 block text-xs font-medium text-muted-foreground" for="sup-descricao">
          {t()('sup.descricaoChamado')}
        </label>
        <textarea
          id="sup-descricao"
          rows={4}
          class={inputClass}
          placeholder={t()('sup.descrevaPlaceholder')}
          value={props.fields.descricao}
          onInput={(e) => props.set('descricao', e.currentTarget.value)}
        />
      </div>

      <div class="flex flex-wrap items-center gap-3">
        <button
          type="button"
          class="flex items-center gap-2 rounded-md border border-border/60 bg-background/40 px-3 py-2 text-sm text-muted-foreground transition-colors hover:text-foreground disabled:cursor-not-allowed disabled:opacity-50"
          disabled={props.enviandoImagem}
          data-testid="ticket-attach"
          onClick={() => props.onAnexar()}
        >
          <Show when={props.enviandoImagem} fallback={<Paperclip class="h-4 w-4" />}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Show>
          {t()('sup.anexar')}
        </button>
        <Show when={props.fields.imagemUrl}>
          {(src) => <AttachedImage src={src()} onRemover={() => props.set('imagemUrl', null)} />}
        </Show>
        <div class="ml-auto flex gap-2">
          <button
            type="button"
            class="rounded-md px-4 py-2 text-sm text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
            onClick={() => props.onCancel()}
          >
            {t()('admin.cancelar')}
          </button>
          <button
            type="submit"
            class="flex items-center gap-2 rounded-md bg-gold px-4 py-2 text-sm font-semibold text-gold-foreground transition-colors hover:bg-gold/90 disabled:cursor-not-allowed disabled:opacity-50"
            disabled={props.enviando}
            data-testid="ticket-submit"
          >
            <Show when={props.enviando} fallback={<Send class="h-4 w-4" />}>
              <LoaderCircle class="h-4 w-4 animate-spin" />
            </Show>
            {t()('sup.enviarChamado')}
          </button>
        </div>
      </div>
    </form>
  );
}
