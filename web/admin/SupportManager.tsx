import { createMemo, createSignal, For, onCleanup, onMount, Show } from 'solid-js';
import BookOpen from 'lucide-solid/icons/book-open';
import Clock from 'lucide-solid/icons/clock';
import Funnel from 'lucide-solid/icons/funnel';
import LifeBuoy from 'lucide-solid/icons/life-buoy';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Trash2 from 'lucide-solid/icons/trash';
import { ImageViewer } from '../portal/support/ImageViewer';
import {
  deleteTicket,
  getTicket,
  listTickets,
  replyToTicket,
  setTicketStatus,
  ticketCategoryLabel,
  ticketRelativeTime,
  ticketStatusLabel,
  type Ticket,
} from '../portal/support/api';
import { classNames } from '../shell/classNames';
import { ContextMenuPopup, type ContextMenuEntry } from '../shell/ContextMenuPopup';
import { AdminTicketView } from './AdminTicketView';
import { FaqManager } from './FaqManager';
import { adminTicketStatuses } from './ticketStatuses';
import { enPt } from './texts';

type SubTab = 'tickets' | 'faq';

/** The support tab: every player's tickets with a status filter, the ticket view, and the FAQ. */
export function SupportManager() {
  const [subTab, setSubTab] = createSignal<SubTab>('tickets');
  const [tickets, setTickets] = createSignal<Ticket[]>([]);
  const [loadingTickets, setLoadingTickets] = createSignal(true);
  const [filter, setFilter] = createSignal('todos');
  const [openTicket, setOpenTicket] = createSignal<Ticket | null>(null);
  const [loadingTicket, setLoadingTicket] = createSignal(false);
  const [reply, setReply] = createSignal('');
  const [sending, setSending] = createSignal(false);
  const [changingStatus, setChangingStatus] = createSignal(false);
  const [viewerImage, setViewerImage] = createSignal<string | null>(null);
  const [menu, setMenu] = createSignal<{ x: number; y: number; ticket: Ticket } | null>(null);

  let alive = true;
  onCleanup(() => (alive = false));
  let listSeq = 0;
  let ticketSeq = 0;

  async function loadTickets() {
    const seq = ++listSeq;
    setLoadingTickets(true);
    try {
      const lista = await listTickets();
      if (seq === listSeq && alive && Array.isArray(lista)) setTickets(lista);
    } catch {
      // The list keeps what it showed.
    } finally {
      if (seq === listSeq && alive) setLoadingTickets(false);
    }
  }

  onMount(() => void loadTickets());

  const filtered = createMemo(() => (filter() === 'todos' ? tickets() : tickets().filter((tk) => tk.status === filter())));

  /** Fetches a ticket into the view; only the last asked one lands. */
  async function fetchTicket(id: Ticket['id']): Promise<void> {
    const seq = ++ticketSeq;
    const t = await getTicket(id);
    if (seq === ticketSeq && alive) setOpenTicket(t);
  }

  async function open(id: Ticket['id']) {
    setLoadingTicket(true);
    try {
      await fetchTicket(id);
    } catch {
      // Nothing opens.
    } finally {
      if (alive) setLoadingTicket(false);
    }
  }

  function close() {
    ticketSeq++;
    setOpenTicket(null);
    setLoadingTicket(false);
    setReply('');
  }

  async function send() {
    const tk = openTicket();
    const text = reply().trim();
    if (!tk || !text || sending()) return;
    setSending(true);
    try {
      await replyToTicket(tk.id, text);
    } catch {
      // Refused or unreachable: the typed text stays for another try.
      if (alive) setSending(false);
      return;
    }
    if (!alive) return;
    // Accepted: the text goes at once, so a failed refresh below cannot lead
    // to the same reply being posted twice.
    setReply('');
    try {
      await fetchTicket(tk.id);
    } catch {
      // The view refreshes with the next fetch.
    }
    if (alive) {
      void loadTickets();
      setSending(false);
    }
  }

  async function changeStatusInView(status: string): Promise<boolean> {
    const tk = openTicket();
    if (!tk || changingStatus()) return false;
    setChangingStatus(true);
    try {
      await setTicketStatus(tk.id, status);
    } catch {
      if (alive) setChangingStatus(false);
      return false;
    }
    try {
      await fetchTicket(tk.id);
    } catch {
      // The status did change; the view refreshes with the next fetch.
    }
    if (alive) {
      void loadTickets();
      setChangingStatus(false);
    }
    return true;
  }

  async function changeStatusFromMenu(tk: Ticket, status: string) {
    if (changingStatus()) return;
    setChangingStatus(true);
    try {
      await setTicketStatus(tk.id, status);
      if (alive) void loadTickets();
    } catch {
      // The list shows the status the ticket still has.
    } finally {
      if (alive) setChangingStatus(false);
    }
  }

  async function remove(tk: Ticket) {
    try {
      await deleteTicket(tk.id);
      if (alive) void loadTickets();
    } catch {
      // The ticket stays in the list.
    }
  }

  const menuEntries = (tk: Ticket): ContextMenuEntry[] => [
    { rotulo: enPt('Open ticket', 'Abrir chamado'), icone: LifeBuoy, onClick: () => void open(tk.id) },
    'separador',
    ...adminTicketStatuses
      .filter((s) => s.id !== tk.status)
      .map((s) => ({
        rotulo: `${enPt('Mark as', 'Marcar como')}: ${enPt(s.en, s.pt)}`,
        onClick: () => void changeStatusFromMenu(tk, s.id),
      })),
    'separador',
    {
      rotulo: enPt('Delete ticket', 'Excluir chamado'),
      rotuloConfirmacao: enPt('Confirm deletion?', 'Confirmar exclusão?'),
      icone: Trash2,
      perigo: true,
      requerConfirmacao: true,
      onClick: () => void remove(tk),
    },
  ];

  const subTabClass = (id: SubTab) =>
    classNames(
      '-mb-px flex items-center gap-2 border-b-2 px-3 py-2 text-sm font-medium transition-colors',
      subTab() === id ? 'border-accent text-accent' : 'border-transparent text-muted-foreground hover:text-foreground',
    );
  const chipClass = (active: boolean) =>
    classNames(
      'rounded-full px-3 py-1 text-xs font-medium transition-colors',
      active ? 'bg-accent text-accent-foreground' : 'bg-secondary text-muted-foreground hover:text-foreground',
    );

  return (
    <div class="flex flex-col gap-4" data-testid="support-manager">
      <div class="flex gap-1 border-b border-border/60" role="tablist">
        <button type="button" role="tab" aria-selected={subTab() === 'tickets'} data-subtab="tickets" class={subTabClass('tickets')} onClick={() => setSubTab('tickets')}>
          <LifeBuoy class="h-4 w-4" />
          {enPt('Tickets', 'Chamados')}
        </button>
        <button type="button" role="tab" aria-selected={subTab() === 'faq'} data-subtab="faq" class={subTabClass('faq')} onClick={() => setSubTab('faq')}>
          <BookOpen class="h-4 w-4" />
          FAQ
        </button>
      </div>

      {/* Both sub-tabs stay mounted: switching keeps their state. */}
      <div class={subTab() === 'tickets' ? 'flex flex-col gap-3' : 'hidden'} data-testid="tickets-tab">
        <div class="flex flex-wrap items-center gap-2">
          <Funnel class="h-4 w-4 text-muted-foreground" />
          <button type="button" data-filter="todos" class={chipClass(filter() === 'todos')} onClick={() => setFilter('todos')}>
            {enPt('All', 'Todos')}
          </button>
          <For each={adminTicketStatuses}>
            {(s) => (
              <button type="button" data-filter={s.id} class={chipClass(filter() === s.id)} onClick={() => setFilter(s.id)}>
                {enPt(s.en, s.pt)}
              </button>
            )}
          </For>
        </div>
        <Show when={!loadingTickets()} fallback={<p class="flex items-center justify-center gap-2 py-8 text-sm text-muted-foreground"><LoaderCircle class="h-5 w-5 animate-spin" />{enPt('Loading...', 'Carregando...')}</p>}>
          <Show when={filtered().length > 0} fallback={<p class="py-8 text-center text-sm text-muted-foreground">{enPt('No tickets found.', 'Nenhum chamado encontrado.')}</p>}>
            <ul class="flex flex-col gap-2">
              <For each={filtered()}>
                {(tk) => (
                  <li>
                    <button
                      type="button"
                      data-ticket-id={String(tk.id)}
                      class="flex w-full items-center gap-3 rounded-lg border border-border/60 bg-card/60 p-3 text-left backdrop-blur transition-colors hover:border-accent/50"
                      onClick={() => void open(tk.id)}
                      onContextMenu={(e) => {
                        e.preventDefault();
                        setMenu({ x: e.clientX, y: e.clientY, ticket: tk });
                      }}
                    >
                      <div class="min-w-0 flex-1">
                        <p class="truncate font-semibold text-foreground">{tk.assunto}</p>
                        <p class="mt-0.5 flex flex-wrap gap-x-3 text-xs text-muted-foreground">
                          <span class="font-medium text-accent" data-testid="ticket-status">{ticketStatusLabel(tk.status)}</span>
                          <span>{tk.usuario?.nomeUsuario || '—'}</span>
                          <span>{ticketCategoryLabel(tk.categoria)}</span>
                          <span class="flex items-center gap-1">
                            <Clock class="h-3 w-3" />
                            {ticketRelativeTime(tk.atualizadoEm)}
                          </span>
                        </p>
                      </div>
                    </button>
                  </li>
                )}
              </For>
            </ul>
          </Show>
        </Show>
      </div>
      <div class={subTab() === 'faq' ? '' : 'hidden'} data-testid="faq-tab">
        <FaqManager />
      </div>

      <Show when={loadingTicket() || openTicket()}>
        {/* The ticket layer closes only through its close button. */}
        <div class="fixed inset-0 z-[200] flex items-center justify-center bg-black/70 p-6" data-testid="ticket-layer">
          <Show
            when={openTicket()}
            fallback={
              <div class="flex items-center gap-3 rounded-xl border border-border/60 bg-card px-6 py-4 text-sm text-muted-foreground">
                <LoaderCircle class="h-5 w-5 animate-spin" />
                {enPt('Loading ticket...', 'Carregando chamado...')}
              </div>
            }
          >
            {(tk) => (
              <AdminTicketView
                ticket={tk()}
                reply={reply()}
                sending={sending()}
                changingStatus={changingStatus()}
                onReply={setReply}
                onSend={() => void send()}
                onStatus={changeStatusInView}
                onClose={close}
                onImage={setViewerImage}
              />
            )}
          </Show>
        </div>
      </Show>
      <Show when={viewerImage()}>{(src) => <ImageViewer src={src()} onFechar={() => setViewerImage(null)} />}</Show>
      <Show when={menu()}>
        {(m) => <ContextMenuPopup x={m().x} y={m().y} itens={menuEntries(m().ticket)} onFechar={() => setMenu(null)} />}
      </Show>
    </div>
  );
}
