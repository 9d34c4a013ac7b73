import { For, Show } from 'solid-js';
import Clock from 'lucide-solid/icons/clock';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Send from 'lucide-solid/icons/send';
import X from 'lucide-solid/icons/x';
import {
  isWebAddress,
  ticketCategoryLabel,
  ticketRelativeTime,
  ticketSeverityLabel,
  type Ticket,
} from '../portal/support/api';
import { classNames } from '../shell/classNames';
import { adminTicketStatuses, statusName } from './ticketStatuses';
import { enPt } from './texts';

export interface AdminTicketViewProps {
  ticket: Ticket;
  reply: string;
  sending: boolean;
  changingStatus: boolean;
  onReply: (v: string) => void;
  onSend: () => void;
  /** Resolves false when the change failed; the selector then shows the ticket's real status again. */
  onStatus: (status: string) => Promise<boolean>;
  onClose: () => void;
  onImage: (url: string) => void;
}

/** One ticket as staff see it: header with the status selector, the conversation and the reply box. */
export function AdminTicketView(props: AdminTicketViewProps) {
  let select: HTMLSelectElement | undefined;
  const nome = () => props.ticket.usuario?.nomeUsuario;

  async function changeStatus(value: string) {
    const ok = await props.onStatus(value);
    if (!ok && select) select.value = props.ticket.status;
  }

  return (
    <div
      class="flex max-h-[90vh] w-full max-w-3xl flex-col gap-3 rounded-xl border border-border/60 bg-card p-5 shadow-2xl"
      role="dialog"
      aria-modal="true"
      data-testid="admin-ticket-view"
      onClick={(e) => e.stopPropagation()}
    >
      <div class="flex items-start gap-3">
        <h2 class="min-w-0 flex-1 break-words font-serif text-xl font-bold text-foreground">{props.ticket.assunto}</h2>
        <Show when={props.changingStatus}>
          <LoaderCircle class="mt-1.5 h-4 w-4 animate-spin text-muted-foreground" />
        </Show>
        <select
          ref={select}
          data-testid="ticket-status-select"
          class="rounded-md border border-border/60 bg-background px-2 py-1.5 text-sm text-foreground disabled:opacity-60"
          value={props.ticket.status}
          disabled={props.changingStatus}
          onChange={(e) => void changeStatus(e.currentTarget.value)}
        >
          <For each={adminTicketStatuses}>{(s) => (
              <option value={s.id} selected={s.id === props.ticket.status}>
                {statusName(s.id)}
              </option>
            )}</For>
        </select>
        <button
          type="button"
          aria-label={enPt('Close', 'Fechar')}
          title={enPt('Close', 'Fechar')}
          class="rounded-md p-1.5 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
          onClick={() => props.onClose()}
        >
          <X class="h-5 w-5" />
        </button>
      </div>
      <p class="flex flex-wrap gap-x-3 text-xs text-muted-foreground">
        <span>{nome() || '—'}</span>
        <span>{ticketCategoryLabel(props.ticket.categoria)}</span>
        <span>{ticketSeverityLabel(props.ticket.severidade)}</span>
        <Show when={props.ticket.personagem}>
          <span>Personagem: {props.ticket.personagem}</span>
        </Show>
      </p>
      <div class="flex max-h-[50vh] flex-col gap-3 overflow-y-auto pr-1" data-testid="ticket-messages">
        <For each={props.ticket.mensagens ?? []}>
          {(m) => {
            const staff = m.autorTipo === 'admin';
            return (
              <div class={classNames('flex', staff ? 'justify-end' : 'justify-start')}>
                <div
                  class={classNames(
                    'max-w-[80%] rounded-lg px-3 py-2 text-sm',
                    staff ? 'bg-accent/20 text-foreground' : 'bg-secondary text-foreground',
                  )}
                  data-author={staff ? 'admin' : 'player'}
                >
                  <p class="mb-1 flex items-center gap-2 text-[11px] text-muted-foreground">
                    <span class="font-semibold">{staff ? enPt('You (Staff)', 'Você (Equipe)') : nome() || enPt('User', 'Usuário')}</span>
                    <Clock class="h-3 w-3" />
                    {ticketRelativeTime(m.criadoEm)}
                  </p>
                  {/* Player-written: shown as text, line breaks kept. */}
                  <p class="whitespace-pre-wrap break-words">{m.mensagem}</p>
                  <Show when={isWebAddress(m.imagemUrl) ? m.imagemUrl : null}>
                    {(src) => (
                      <button type="button" class="mt-2 block" onClick={() => props.onImage(src())}>
                        <img src={src()} alt="Anexo" class="max-h-32 rounded-md border border-border/60 object-cover" />
                      </button>
                    )}
                  </Show>
                </div>
              </div>
            );
          }}
        </For>
      </div>
      <Show when={props.ticket.status !== 'fechado'}>
        <form
          class="flex items-end gap-2"
          onSubmit={(e) => {
            e.preventDefault();
            props.onSend();
          }}
        >
          <textarea
            rows={2}
            data-testid="ticket-reply"
            class="flex-1 resize-none rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground placeholder:text-muted-foreground/70 focus:border-accent focus:outline-none"
            placeholder={enPt('Type your reply...', 'Digite sua resposta...')}
            value={props.reply}
            onInput={(e) => props.onReply(e.currentTarget.value)}
          />
          <button
            type="submit"
            data-action="send-reply"
            disabled={props.sending || props.reply.trim() === ''}
            class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85 disabled:cursor-not-allowed disabled:opacity-60"
          >
            <Show when={props.sending} fallback={<Send class="h-4 w-4" />}>
              <LoaderCircle class="h-4 w-4 animate-spin" />
            </Show>
            {enPt('Send', 'Enviar')}
          </button>
        </form>
      </Show>
    </div>
  );
}
