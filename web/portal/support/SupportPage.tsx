import { createEffect, createSignal, For, on, onCleanup, onMount, Show } from 'solid-js';
import { createStore } from 'solid-js/store';
import BookOpen from 'lucide-solid/icons/book-open';
import Bug from 'lucide-solid/icons/bug';
import Clock from 'lucide-solid/icons/clock';
import LifeBuoy from 'lucide-solid/icons/life-buoy';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import MessageSquare from 'lucide-solid/icons/message-square';
import { useT } from '../../i18n';
import { useAuth } from '../../shell/auth';
import { openUrl } from '../../shell/native';
import { pickAndUploadImage } from '../upload';
import {
  createTicket,
  discordInviteUrl,
  getFaqs,
  getMyCharacters,
  getTicket,
  isWebAddress,
  listTickets,
  replyToTicket,
  ticketCategoryLabel,
  ticketRelativeTime,
  type FaqEntry,
  type PlayerCharacter,
  type Ticket,
} from './api';
import { FaqSection, type FaqLoad } from './FaqSection';
import { ImageViewer } from './ImageViewer';
import { TicketForm } from './TicketForm';
import { buildTicketRequest, createErrorText, emptyTicketForm, type TicketFormFields } from './ticketForm';
import { TicketStatusChip } from './TicketStatusChip';
import { TicketView } from './TicketView';

/** Uploads a screenshot for a ticket; the address of the stored image, or null when none is to be attached. */
async function uploadScreenshot(): Promise<string | null> {
  const enviada = await pickAndUploadImage('tickets');
  const url = enviada?.url_download;
  // Only a web address is ever shown or sent as an attachment.
  return isWebAddress(url) ? url : null;
}

/** The support page: ticket list and conversation, the new-ticket form and the FAQ. */
export function SupportPage() {
  const t = useT();
  const auth = useAuth();
  let vivo = true;
  onCleanup(() => (vivo = false));

  const [tickets, setTickets] = createSignal<Ticket[]>([]);
  const [carregandoLista, setCarregandoLista] = createSignal(false);
  const [erroLista, setErroLista] = createSignal(false);
  const [faqs, setFaqs] = createSignal<FaqEntry[]>([]);
  const [faqLoad, setFaqLoad] = createSignal<FaqLoad>('carregando');
  const [emVista, setEmVista] = createSignal<Ticket | null>(null);
  const [carregandoTicket, setCarregandoTicket] = createSignal(false);
  const [resposta, setResposta] = createSignal('');
  const [respostaImagem, setRespostaImagem] = createSignal<string | null>(null);
  const [enviandoResposta, setEnviandoResposta] = createSignal(false);
  const [enviandoImagemResposta, setEnviandoImagemResposta] = createSignal(false);
  const [formAberto, setFormAberto] = createSignal(false);
  const [form, setForm] = createStore<TicketFormFields>(emptyTicketForm());
  const [enviandoForm, setEnviandoForm] = createSignal(false);
  const [enviandoImagemForm, setEnviandoImagemForm] = createSignal(false);
  const [sucesso, setSucesso] = createSignal<string | null>(null);
  const [erroForm, setErroForm] = createSignal<string | null>(null);
  const [imagemAberta, setImagemAberta] = createSignal<string | null>(null);
  const [personagens, setPersonagens] = createSignal<PlayerCharacter[]>([]);

  const logado = () => auth.usuario() !== null;

  async function carregarLista() {
    setCarregandoLista(true);
    setErroLista(false);
    try {
      const lista = await listTickets();
      if (!Array.isArray(lista)) throw new Error('Resposta inesperada ao carregar chamados.');
      if (vivo) setTickets(lista);
    } catch {
      if (vivo) setErroLista(true);
    } finally {
      if (vivo) setCarregandoLista(false);
    }
  }

  async function carregarPersonagens() {
    try {
      const lista = await getMyCharacters();
      if (vivo) setPersonagens(lista);
    } catch {
      // The suggestions only help; the previous list stays.
    }
  }

  async function abrirTicket(id: Ticket['id']) {
    setCarregandoTicket(true);
    try {
      const ticket = await getTicket(id);
      if (vivo) setEmVista(ticket);
    } catch {
      // Silent: the page stays as it was.
    } finally {
      if (vivo) setCarregandoTicket(false);
    }
  }

  onMount(() => {
    if (logado()) {
      void carregarLista();
      void carregarPersonagens();
    }
    // A login made while the page is shown loads that player's tickets;
    // a logout forgets the previous player's.
    createEffect(
      on(
        auth.usuario,
        (usuario, antes) => {
          if (usuario && usuario !== antes) {
            void carregarLista();
            void carregarPersonagens();
          } else if (!usuario) {
            setTickets([]);
            setPersonagens([]);
            setErroLista(false);
            setEmVista(null);
          }
        },
        { defer: true },
      ),
    );
    getFaqs().then(
      (lista) => {
        if (!vivo) return;
        setFaqs(lista);
        setFaqLoad('pronto');
      },
      () => vivo && setFaqLoad('falhou'),
    );
  });

  async function enviarResposta() {
    const ticket = emVista();
    if (!ticket || enviandoResposta()) return;
    const texto = resposta().trim();
    const imagem = respostaImagem();
    if (!texto && !imagem) return;
    setEnviandoResposta(true);
    try {
      await replyToTicket(ticket.id, texto, imagem);
    } catch {
      // A failed send keeps what was typed and attached.
      if (vivo) setEnviandoResposta(false);
      return;
    }
    if (!vivo) return;
    // Sent: the text goes at once, so a failed refresh below cannot lead to
    // the same message being sent twice.
    setResposta('');
    setRespostaImagem(null);
    try {
      const fresco = await getTicket(ticket.id);
      if (vivo && emVista()?.id === ticket.id) setEmVista(fresco);
    } catch {
      // Silent: the conversation shows again when the ticket is reopened.
    }
    if (vivo) {
      void carregarLista();
      setEnviandoResposta(false);
    }
  }

  async function anexarResposta() {
    setEnviandoImagemResposta(true);
    try {
      const url = await uploadScreenshot();
      if (url && vivo) setRespostaImagem(url);
    } catch {
      // Silent: nothing changes.
    } finally {
      if (vivo) setEnviandoImagemResposta(false);
    }
  }

  async function anexarForm() {
    setEnviandoImagemForm(true);
    try {
      const url = await uploadScreenshot();
      if (url && vivo) setForm('imagemUrl', url);
    } catch {
      // Silent: nothing changes.
    } finally {
      if (vivo) setEnviandoImagemForm(false);
    }
  }

  async function enviarForm() {
    if (enviandoForm()) return;
    const body = buildTicketRequest(form);
    if (!body) return;
    setEnviandoForm(true);
    setErroForm(null);
    setSucesso(null);
    try {
      const criado = await createTicket(body);
      if (!vivo) return;
      setSucesso(t()('sup.ticketCriado'));
      setForm({ assunto: '', personagem: '', descricao: '', imagemUrl: null });
      setFormAberto(false);
      void carregarLista();
      if (criado && criado.id !== undefined && criado.id !== null) void abrirTicket(criado.id);
    } catch (err) {
      if (vivo) setErroForm(createErrorText(err));
    } finally {
      if (vivo) setEnviandoForm(false);
    }
  }

  const replyBar = {
    get texto() {
      return resposta();
    },
    setTexto: setResposta,
    get imagem() {
      return respostaImagem();
    },
    setImagem: setRespostaImagem,
    get enviando() {
      return enviandoResposta();
    },
    get enviandoImagem() {
      return enviandoImagemResposta();
    },
    enviar: () => void enviarResposta(),
    anexar: () => void anexarResposta(),
  };

  return (
    <div class="mx-auto flex max-w-5xl flex-col gap-8" data-testid="support-page">
      <header>
        <p class="font-serif text-sm uppercase tracking-[0.3em] text-gold">{t()('sup.centralAjuda')}</p>
        <h1 class="mt-1 flex items-center gap-3 font-serif text-4xl font-black text-foreground">
          <LifeBuoy class="h-8 w-8 text-gold" />
          {t()('suporte.titulo')}
        </h1>
        <p class="mt-3 max-w-3xl text-sm leading-relaxed text-foreground/80">
          {t()('sup.descricaoLonga')}
          <strong class="font-semibold text-foreground">{t()('sup.menos6h')}</strong>.
        </p>
      </header>

      <div class="grid gap-4 md:grid-cols-3">
        <div class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/60 p-5 backdrop-blur">
          <Bug class="h-6 w-6 text-gold" />
          <h2 class="font-serif text-lg font-bold text-foreground">{t()('sup.reportarBug')}</h2>
          <p class="flex-1 text-sm text-muted-foreground">{t()('sup.bugDesc')}</p>
          <button
            type="button"
            class="rounded-md bg-gold px-3 py-2 text-sm font-semibold text-gold-foreground transition-colors hover:bg-gold/90 disabled:cursor-not-allowed disabled:opacity-50"
            disabled={!logado()}
            data-testid="open-ticket-button"
            onClick={() => {
              // The notice of the last created ticket is not shown again inside a reopened form.
              if (!formAberto()) setSucesso(null);
              setFormAberto(!formAberto());
            }}
          >
            {t()('sup.abrirTicket')}
          </button>
        </div>
        <div class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/60 p-5 backdrop-blur">
          <MessageSquare class="h-6 w-6 text-arcane" />
          <h2 class="font-serif text-lg font-bold text-foreground">{t()('sup.discord')}</h2>
          <p class="flex-1 text-sm text-muted-foreground">{t()('sup.discordDesc')}</p>
          <a
            href={discordInviteUrl}
            target="_blank"
            rel="noopener noreferrer"
            data-testid="support-discord"
            class="rounded-md border border-arcane/40 bg-arcane/15 px-3 py-2 text-center text-sm font-semibold text-arcane transition-colors hover:bg-arcane/25"
            onClick={(e) => {
              e.preventDefault();
              void openUrl(discordInviteUrl).catch(() => {});
            }}
          >
            {t()('sup.entrarCanal')}
          </a>
        </div>
        <div class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/60 p-5 backdrop-blur">
          <BookOpen class="h-6 w-6 text-chart-4" />
          <h2 class="font-serif text-lg font-bold text-foreground">{t()('sup.baseConhecimento')}</h2>
          <p class="flex-1 text-sm text-muted-foreground">{t()('sup.baseDesc')}</p>
          <button
            type="button"
            class="rounded-md border border-chart-4/40 bg-chart-4/10 px-3 py-2 text-sm font-semibold text-chart-4 transition-colors hover:bg-chart-4/20"
            onClick={() => document.getElementById('faq-section')?.scrollIntoView({ behavior: 'smooth' })}
          >
            {t()('sup.explorarArtigos')}
          </button>
        </div>
      </div>

      <Show when={!logado()}>
        <p class="rounded-lg border border-gold/30 bg-gold/10 px-4 py-3 text-sm text-gold" data-testid="support-login-notice">
          {t()('sup.precisaLogin')}
        </p>
      </Show>

      <Show when={logado() && !formAberto() && sucesso()}>
        {(texto) => (
          <p class="rounded-lg border border-chart-4/30 bg-chart-4/10 px-4 py-3 text-sm text-chart-4" role="status" data-testid="ticket-created">
            {texto()}
          </p>
        )}
      </Show>

      <Show when={formAberto() && logado()}>
        <TicketForm
          fields={form}
          set={(key, value) => setForm(key, value as never)}
          characters={personagens()}
          enviando={enviandoForm()}
          enviandoImagem={enviandoImagemForm()}
          sucesso={sucesso()}
          erro={erroForm()}
          onSubmit={() => void enviarForm()}
          onCancel={() => setFormAberto(false)}
          onAnexar={() => void anexarForm()}
        />
      </Show>

      <Show when={logado()}>
        <section class="flex flex-col gap-3" data-testid="ticket-list">
          <div class="flex items-center gap-3">
            <h2 class="font-serif text-xl font-bold text-foreground">{t()('sup.meusChamados')}</h2>
            <span class="rounded-full bg-secondary px-2 py-0.5 text-xs text-muted-foreground" data-testid="ticket-count">
              {`${tickets().length} ${t()('sup.tickets')}`}
            </span>
          </div>
          <Show when={carregandoLista()}>
            <p class="flex items-center gap-2 text-sm text-muted-foreground">
              <LoaderCircle class="h-4 w-4 animate-spin" />
              {t()('rev.carregando')}
            </p>
          </Show>
          <Show when={erroLista()}>
            <p class="text-sm text-destructive" data-testid="ticket-list-error">
              {t()('sup.erroChamados')}
            </p>
          </Show>
          <Show when={!carregandoLista() && !erroLista() && tickets().length === 0}>
            <p class="text-sm text-muted-foreground">{t()('sup.nenhumChamado')}</p>
          </Show>
          <ul class="flex flex-col gap-2">
            <For each={tickets()}>
              {(ticket) => (
                <li>
                  <button
                    type="button"
                    class="flex w-full flex-wrap items-center gap-x-4 gap-y-1 rounded-lg border border-border/60 bg-card/60 px-4 py-3 text-left backdrop-blur transition-colors hover:border-gold/40"
                    data-testid="ticket-row"
                    onClick={() => void abrirTicket(ticket.id)}
                  >
                    <span class="min-w-0 flex-1 truncate font-semibold text-foreground">{String(ticket.assunto ?? '')}</span>
                    <TicketStatusChip status={String(ticket.status ?? '')} withIcon />
                    <span class="text-xs text-muted-foreground">{ticketCategoryLabel(ticket.categoria)}</span>
                    <span class="flex items-center gap-1 text-xs text-muted-foreground">
                      <Clock class="h-3 w-3" />
                      {ticketRelativeTime(ticket.atualizadoEm)}
                    </span>
                  </button>
                </li>
              )}
            </For>
          </ul>
        </section>
      </Show>

      <FaqSection faqs={faqs()} load={faqLoad()} />

      <Show when={carregandoTicket() || emVista()}>
        <TicketView
          ticket={emVista()}
          carregando={carregandoTicket()}
          reply={replyBar}
          onFechar={() => setEmVista(null)}
          onVerImagem={(src) => setImagemAberta(src)}
        />
      </Show>
      <Show when={imagemAberta()}>{(src) => <ImageViewer src={src()} onFechar={() => setImagemAberta(null)} />}</Show>
    </div>
  );
}
