import { For, Show } from 'solid-js';
import Clock from 'lucide-solid/icons/clock';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Paperclip from 'lucide-solid/icons/paperclip';
import Send from 'lucide-solid/icons/send';
import X from 'lucide-solid/icons/x';
import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { isWebAddress, ticketRelativeTime, type Ticket } from './api';
import { AttachedImage } from './AttachedImage';
import { TicketStatusChip } from './TicketStatusChip';

export interface ReplyBar {
  texto: string;
  setTexto: (v: string) => void;
  imagem: string | null;
  setImagem: (v: string | null) => void;
  enviando: boolean;
  enviandoImagem: boolean;
  enviar: () => void;
  anexar: () => void;
}

/** A ticket's conversation over a dimmed backdrop, with the reply bar unless it is closed. */
export function TicketView(props: {
  ticket: Ticket | null;
  carregando: boolean;
  reply: ReplyBar;
  onFechar: () => void;
  onVerImagem: (src: string) => void;
}) {
  const t = useT();
  const podeEnviar = () => !props.reply.enviando && (props.reply.texto.trim() !== '' || !!props.reply.imagem);

  return (
    <div class="fixed inset-0 z-50 flex items-center justify-center bg-background/80 p-4 backdrop-blur-sm" data-testid="ticket-overlay">
      <Show
        when={!props.carregando && props.ticket}
        fallback={
          <div class="flex items-center gap-2 text-sm text-muted-foreground">
            <LoaderCircle class="h-5 w-5 animate-spin" />
            {t()('sup.carregandoChamado')}
          </div>
        }
      >
        {(ticket) => (
          <div
            class="flex max-h-[90vh] w-full max-w-2xl flex-col overflow-hidden rounded-xl border border-border/60 bg-card shadow-2xl shadow-black/50"
            role="dialog"
            aria-modal="true"
            data-testid="ticket-view"
          >
            <div class="flex items-start justify-between gap-3 border-b border-border/60 px-5 py-4">
              <div class="min-w-0">
                <h2 class="break-words font-serif text-lg font-bold text-foreground" data-testid="ticket-subject">
                  {String(ticket().assunto ?? '')}
                </h2>
                <div class="mt-1">
                  <TicketStatusChip status={String(ticket().status ?? '')} />
                </div>
              </div>
              <button
                type="button"
                class="flex items-center gap-1 rounded-md px-2 py-1 text-sm text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
                onClick={() => props.onFechar()}
              >
                <X class="h-4 w-4" />
                {t()('sup.fechar')}
              </button>
            </div>

            <div class="flex max-h-[50vh] min-h-0 flex-col gap-3 overflow-y-auto px-5 py-4" data-testid="ticket-messages">
              <For each={Array.isArray(ticket().mensagens) ? ticket().mensagens : []}>
                {(m) => {
                  const staff = m.autorTipo === 'admin';
                  const imagem = isWebAddress(m.imagemUrl) ? m.imagemUrl : null;
                  return (
                    <div class={classNames('flex', staff ? 'justify-start' : 'justify-end')} data-testid="ticket-message" data-autor={staff ? 'admin' : 'usuario'}>
                      <div
                        class={classNames(
                          'max-w-[80%] rounded-lg border px-3 py-2',
                          staff ? 'border-gold/30 bg-gold/10' : 'border-frost/30 bg-frost/10',
                        )}
                      >
                        <div class={classNames('flex items-center gap-2 text-[11px] font-semibold', staff ? 'text-gold' : 'text-frost')}>
                          <span>{staff ? t()('sup.equipe') : t()('sup.voce')}</span>
                          <span class="flex items-center gap-1 font-normal text-muted-foreground">
                            <Clock class="h-3 w-3" />
                            {ticketRelativeTime(m.criadoEm)}
                          </span>
                        </div>
                        <p class="mt-1 whitespace-pre-wrap break-words text-sm text-foreground">{String(m.mensagem ?? '')}</p>
                        <Show when={imagem}>
                          {(src) => (
                            <button type="button" class="mt-2 block" data-testid="message-image" onClick={() => props.onVerImagem(src())}>
                              <img src={src()} alt="" class="max-h-32 rounded-md border border-border/60 object-cover" />
                            </button>
                          )}
                        </Show>
                      </div>
                    </div>
                  );
                }}
              </For>
            </div>

            <Show when={ticket().status !== 'fechado'}>
              <div class="flex items-center gap-2 border-t border-border/60 px-5 py-3" data-testid="reply-bar">
                <Show when={props.reply.imagem}>
                  {(src) => <AttachedImage src={src()} onRemover={() => props.reply.setImagem(null)} />}
                </Show>
                <input
                  type="text"
                  class="min-w-0 flex-1 rounded-md border border-border/60 bg-background/60 px-3 py-2 text-sm text-foreground outline-none focus:border-gold/60"
                  placeholder={t()('sup.respostaPlaceholder')}
                  value={props.reply.texto}
                  data-testid="reply-input"
                  onInput={(e) => props.reply.setTexto(e.currentTarget.value)}
                  onKeyDown={(e) => {
                    if (e.key === 'Enter' && !e.isComposing) {
                      e.preventDefault();
                      if (!props.reply.enviando) props.reply.enviar();
                    }
                  }}
                />
                <button
                  type="button"
                  aria-label={t()('sup.anexar')}
                  class="rounded-md border border-border/60 p-2 text-muted-foreground transition-colors hover:text-foreground disabled:cursor-not-allowed disabled:opacity-50"
                  disabled={props.reply.enviandoImagem}
                  data-testid="reply-attach"
                  onClick={() => props.reply.anexar()}
                >
                  <Show when={props.reply.enviandoImagem} fallback={<Paperclip class="h-4 w-4" />}>
                    <LoaderCircle class="h-4 w-4 animate-spin" />
                  </Show>
                </button>
                <button
                  type="button"
                  class="flex items-center gap-2 rounded-md bg-gold px-3 py-2 text-sm font-semibold text-gold-foreground transition-colors hover:bg-gold/90 disabled:cursor-not-allowed disabled:opacity-50"
                  disabled={!podeEnviar()}
                  data-testid="reply-send"
                  onClick={() => props.reply.enviar()}
                >
                  <Show when={props.reply.enviando} fallback={<Send class="h-4 w-4" />}>
                    <LoaderCircle class="h-4 w-4 animate-spin" />
                  </Show>
                  {t()('sup.enviar')}
                </button>
              </div>
            </Show>
          </div>
        )}
      </Show>
    </div>
  );
}
