import { createSignal, For, onCleanup, onMount, Show } from 'solid-js';
import { createStore } from 'solid-js/store';
import Bell from 'lucide-solid/icons/bell';
import Copy from 'lucide-solid/icons/copy';
import Funnel from 'lucide-solid/icons/funnel';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Plus from 'lucide-solid/icons/plus';
import Search from 'lucide-solid/icons/search';
import Trash from 'lucide-solid/icons/trash';
import Users from 'lucide-solid/icons/users';
import Volume2 from 'lucide-solid/icons/volume-2';
import VolumeX from 'lucide-solid/icons/volume-x';
import { getLocale, useT } from '../../i18n';
import { useAuth } from '../../shell/auth';
import { classNames } from '../../shell/classNames';
import { ContextMenuPopup, type ContextMenuEntry } from '../../shell/ContextMenuPopup';
import { ApplyDialog, type ApplyFields } from './ApplyDialog';
import { CreateListingDialog, type CreateListingFields } from './CreateListingDialog';
import { raidDataset } from './dataset';
import { clampWhole, LFG_COPIED_MS, LFG_ILVL, LFG_PLACES, LFG_POLL_MS, lfgDifficulties, lfgRoles, roleName } from './lfg';
import {
  decisionAlerts,
  myApplicationStatuses,
  newApplicationAlerts,
  playBeep,
  requestNotificationPermission,
  showDesktopNotification,
} from './lfgAlerts';
import {
  applyToLfgAnnouncement,
  createLfgAnnouncement,
  deleteLfgAnnouncement,
  getMyCharactersOrEmpty,
  listLfgAnnouncements,
  setLfgApplicationStatus,
  type LfgAnnouncement,
  type PlayerCharacter,
} from './lfgApi';
import { LfgListingCard } from './LfgListingCard';

const selectClass =
  'rounded-md border border-border/60 bg-background/60 px-2.5 py-1.5 text-sm text-foreground outline-none focus:border-gold/50';

/** The group finder: listings, applications, alerts. Polls the web API while it is shown. */
export function GroupFinder() {
  const t = useT();
  const auth = useAuth();

  const [anuncios, setAnuncios] = createSignal<LfgAnnouncement[]>([]);
  const [carregando, setCarregando] = createSignal(false);
  // A refresh has answered: only then may the view say that there are no listings.
  const [carregado, setCarregado] = createSignal(false);
  const [erro, setErro] = createSignal<string | null>(null);
  const [som, setSom] = createSignal(true);
  const [notificacoes, setNotificacoes] = createSignal(false);
  const [filtros, setFiltros] = createStore({ raidId: '', dificuldade: '', funcao: '' });

  const [criarAberto, setCriarAberto] = createSignal(false);
  const [criar, setCriar] = createStore({ raidId: '', difficulty: 'Flex', places: 1 as number | string, message: '' });
  const [alvo, setAlvo] = createSignal<LfgAnnouncement | null>(null);
  const [candidatura, setCandidatura] = createStore({ ilvl: 0 as number | string, message: '' });
  const [funcao, setFuncao] = createSignal('any');
  const [personagens, setPersonagens] = createSignal<PlayerCharacter[]>([]);
  const [personagemNome, setPersonagemNome] = createSignal('');
  const [enviando, setEnviando] = createSignal(false);
  const [copiadoId, setCopiadoId] = createSignal<string | null>(null);
  const [expandidoId, setExpandidoId] = createSignal<string | null>(null);
  const [menu, setMenu] = createSignal<{ x: number; y: number; itens: ContextMenuEntry[] } | null>(null);

  // Statuses of the user's own applications at the last refresh made with notifications on.
  let statusLembrados = new Map<string, string>();
  // Application ids of the user's own listings already seen by this view.
  const candidaturasVistas = new Set<string>();
  // Refreshes are numbered; an answer older than the one shown is dropped.
  let ultimoPedido = 0;
  let ultimoMostrado = 0;
  let ultimoComSpinner = 0;
  let vivo = true;
  let timerCopiado: ReturnType<typeof setTimeout> | undefined;

  const mensagemDe = (err: unknown, key: string) => (err instanceof Error && err.message ? err.message : t()(key));
  const mesmoId = (a: unknown, b: unknown) => a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);
  const dono = (l: LfgAnnouncement) => mesmoId(l.usuarioId, auth.usuario()?.id);
  const personagemEscolhido = () => personagens().find((c) => c.nome === personagemNome()) ?? null;

  function alertar(lista: LfgAnnouncement[]) {
    const novas = newApplicationAlerts(lista, auth.usuario()?.id, candidaturasVistas);
    if (som() || notificacoes()) {
      for (const a of novas) {
        if (som()) playBeep();
        if (notificacoes()) showDesktopNotification(t()(a.titleKey), a.body);
      }
    }
    if (notificacoes() && auth.usuario()) {
      for (const a of decisionAlerts(statusLembrados, lista)) {
        showDesktopNotification(t()(a.titleKey), a.body);
        if (som()) playBeep();
      }
      statusLembrados = myApplicationStatuses(lista);
    }
  }

  async function atualizar(silencioso = false): Promise<void> {
    const pedido = ++ultimoPedido;
    if (!silencioso) {
      ultimoComSpinner = pedido;
      setCarregando(true);
    }
    setErro(null);
    try {
      const lista = await listLfgAnnouncements({
        raidId: filtros.raidId || undefined,
        dificuldade: filtros.dificuldade || undefined,
        funcao: filtros.funcao || undefined,
        comCandidaturas: true,
        comMinhasCandidaturas: true,
      });
      // Gone from the screen, or a newer answer is already shown.
      if (!vivo || pedido < ultimoMostrado) return;
      ultimoMostrado = pedido;
      setAnuncios(lista);
      setCarregado(true);
      alertar(lista);
    } catch (err) {
      if (vivo && pedido > ultimoMostrado) setErro(mensagemDe(err, 'lfg.erroBuscarAnuncios'));
    } finally {
      // The spinner belongs to the newest refresh that showed it.
      if (vivo && !silencioso && pedido === ultimoComSpinner) setCarregando(false);
    }
  }

  onMount(() => {
    void atualizar();
    const timer = setInterval(() => void atualizar(true), LFG_POLL_MS);
    onCleanup(() => {
      vivo = false;
      clearInterval(timer);
      clearTimeout(timerCopiado);
    });
  });

  async function ativarNotificacoes() {
    const ok = await requestNotificationPermission();
    setNotificacoes(ok);
    if (!ok) setErro(t()('lfg.notificacaoPermissaoNegada'));
  }

  async function carregarPersonagens() {
    if (!auth.usuario()) return;
    const lista = await getMyCharactersOrEmpty();
    if (!vivo) return;
    setPersonagens(lista);
    if (lista.length > 0) setPersonagemNome(lista[0].nome);
  }

  function abrirCriar() {
    if (!auth.usuario()) {
      setErro(t()('lfg.facaLoginAnuncio'));
      return;
    }
    setCriarAberto(true);
    void carregarPersonagens();
  }

  function fecharCriar() {
    setCriarAberto(false);
    setErro(null);
  }

  async function publicar() {
    const p = personagemEscolhido();
    if (!p) return void setErro(t()('lfg.selecionePersonagem'));
    const raid = raidDataset.find((r) => r.id === criar.raidId);
    if (!raid) return void setErro(t()('lfg.selecioneRaidErro'));
    setEnviando(true);
    setErro(null);
    try {
      await createLfgAnnouncement({
        nomePersonagem: p.nome,
        raidId: raid.id,
        raidTitulo: raid.titulo,
        dificuldade: criar.difficulty,
        funcao: funcao(),
        mensagem: criar.message.trim(),
        vagas: clampWhole(criar.places, LFG_PLACES),
      });
      await atualizar();
      fecharCriar();
    } catch (err) {
      setErro(mensagemDe(err, 'lfg.erroCriarAnuncio'));
    } finally {
      setEnviando(false);
    }
  }

  function abrirCandidatura(l: LfgAnnouncement) {
    if (!auth.usuario()) {
      setErro(t()('lfg.facaLoginCandidatar'));
      return;
    }
    setAlvo(l);
    setFuncao(l.funcao === 'any' ? 'dps' : l.funcao);
    setCandidatura({ ilvl: 0, message: '' });
    void carregarPersonagens();
  }

  function fecharCandidatura() {
    setAlvo(null);
    setErro(null);
  }

  async function candidatar() {
    const l = alvo();
    if (!l) return void setErro(t()('lfg.anuncioNaoSelecionado'));
    const p = personagemEscolhido();
    if (!p) return void setErro(t()('lfg.selecionePersonagem'));
    setEnviando(true);
    setErro(null);
    try {
      await applyToLfgAnnouncement({
        anuncioId: l.id,
        nomePersonagem: p.nome,
        funcao: funcao(),
        ilvl: clampWhole(candidatura.ilvl, LFG_ILVL),
        mensagem: candidatura.message.trim(),
      });
      await atualizar();
      fecharCandidatura();
    } catch (err) {
      setErro(mensagemDe(err, 'lfg.erroCandidatar'));
    } finally {
      setEnviando(false);
    }
  }

  async function excluir(l: LfgAnnouncement) {
    try {
      await deleteLfgAnnouncement(l.id);
      await atualizar();
    } catch (err) {
      setErro(mensagemDe(err, 'lfg.erroRemoverAnuncio'));
    }
  }

  async function decidir(id: string | number, status: 'aceito' | 'recusado') {
    try {
      await setLfgApplicationStatus(id, status);
      await atualizar();
    } catch (err) {
      setErro(mensagemDe(err, 'lfg.erroAtualizarCandidatura'));
    }
  }

  async function copiarConvite(l: LfgAnnouncement) {
    try {
      await navigator.clipboard.writeText(`Convite para ${l.raidTitulo} (${l.dificuldade}) — ${l.nomePersonagem}`);
    } catch {
      return; // no clipboard: nothing to show
    }
    if (!vivo) return;
    setCopiadoId(String(l.id));
    clearTimeout(timerCopiado);
    timerCopiado = setTimeout(() => setCopiadoId(null), LFG_COPIED_MS);
  }

  const alternarCandidaturas = (l: LfgAnnouncement) => setExpandidoId((atual) => (atual === String(l.id) ? null : String(l.id)));

  function abrirMenu(e: MouseEvent, l: LfgAnnouncement) {
    const itens: ContextMenuEntry[] = [{ rotulo: t()('menu.copiarConvite'), icone: Copy, onClick: () => void copiarConvite(l) }];
    if (dono(l)) itens.push({ rotulo: t()('lfg.candidaturas'), icone: Users, onClick: () => setExpandidoId(String(l.id)) });
    if (dono(l) || auth.isAdmin()) {
      itens.push('separador', {
        rotulo: t()('menu.excluirAnuncio'),
        rotuloConfirmacao: t()('menu.confirmarExclusao'),
        icone: Trash,
        perigo: true,
        requerConfirmacao: true,
        onClick: () => void excluir(l),
      });
    }
    setMenu({ x: e.clientX, y: e.clientY, itens });
  }

  const iconButton = 'flex h-9 w-9 items-center justify-center rounded-md border transition-colors';

  return (
    <div class="flex flex-col gap-4" data-testid="group-finder">
      <header class="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 class="font-serif text-2xl font-semibold text-foreground">{t()('lfg.titulo')}</h2>
          <p class="text-sm text-muted-foreground">{t()('lfg.descricao')}</p>
        </div>
        <div class="flex items-center gap-2">
          <button
            type="button"
            class={classNames(iconButton, som() ? 'border-gold/50 bg-gold/15 text-gold' : 'border-border/60 text-muted-foreground hover:bg-secondary')}
            title={som() ? t()('lfg.somAtivado') : t()('lfg.somDesativado')}
            aria-label={som() ? t()('lfg.somAtivado') : t()('lfg.somDesativado')}
            aria-pressed={som()}
            data-testid="lfg-sound"
            onClick={() => setSom(!som())}
          >
            <Show when={som()} fallback={<VolumeX class="h-4 w-4" />}>
              <Volume2 class="h-4 w-4" />
            </Show>
          </button>
          <button
            type="button"
            class={classNames(iconButton, notificacoes() ? 'border-gold/50 bg-gold/15 text-gold' : 'border-border/60 text-muted-foreground hover:bg-secondary')}
            title={t()('lfg.ativarNotificacoes')}
            aria-label={t()('lfg.ativarNotificacoes')}
            aria-pressed={notificacoes()}
            data-testid="lfg-bell"
            onClick={() => void ativarNotificacoes()}
          >
            <Bell class="h-4 w-4" />
          </button>
          <button
            type="button"
            class="flex h-9 items-center gap-1.5 rounded-md bg-gold px-3 text-sm font-semibold text-gold-foreground transition-opacity hover:opacity-90"
            data-testid="lfg-create"
            onClick={abrirCriar}
          >
            <Plus class="h-4 w-4" />
            {t()('lfg.criarAnuncio')}
          </button>
        </div>
      </header>

      <div class="flex flex-wrap items-center gap-2 rounded-xl border border-border/60 bg-card/60 p-3 backdrop-blur" data-testid="lfg-filters">
        <span class="flex items-center gap-1.5 text-sm font-medium text-foreground">
          <Funnel class="h-4 w-4 text-gold" />
          {t()('lfg.filtros')}
        </span>
        <select class={selectClass} value={filtros.raidId} onChange={(e) => setFiltros('raidId', e.currentTarget.value)} data-testid="filter-raid">
          <option value="">{t()('lfg.todasRaids')}</option>
          <For each={raidDataset}>{(r) => <option value={r.id}>{r.titulo}</option>}</For>
        </select>
        <select class={selectClass} value={filtros.dificuldade} onChange={(e) => setFiltros('dificuldade', e.currentTarget.value)} data-testid="filter-difficulty">
          <option value="">{t()('lfg.todasDificuldades')}</option>
          <For each={lfgDifficulties}>{(d) => <option value={d}>{d}</option>}</For>
        </select>
        <select class={selectClass} value={filtros.funcao} onChange={(e) => setFiltros('funcao', e.currentTarget.value)} data-testid="filter-role">
          <option value="">{t()('lfg.todasFuncoes')}</option>
          <For each={lfgRoles}>{(r) => <option value={r.id}>{roleName(r.id, getLocale())}</option>}</For>
        </select>
        <button
          type="button"
          class="rounded-md px-3 py-1.5 text-sm text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
          data-testid="filter-clear"
          onClick={() => setFiltros({ raidId: '', dificuldade: '', funcao: '' })}
        >
          {t()('lfg.limpar')}
        </button>
        <button
          type="button"
          class="flex items-center gap-1.5 rounded-md border border-gold/40 px-3 py-1.5 text-sm text-gold transition-colors hover:bg-gold/10"
          data-testid="filter-search"
          onClick={() => void atualizar()}
        >
          <Search class="h-4 w-4" />
          {t()('lfg.buscar')}
        </button>
      </div>

      <Show when={erro()}>
        <p class="rounded-md border border-destructive/40 bg-destructive/10 p-3 text-sm text-destructive" data-testid="lfg-error">
          {erro()}
        </p>
      </Show>

      <Show when={carregando()}>
        <div class="flex items-center justify-center gap-2 p-6 text-sm text-muted-foreground" data-testid="lfg-loading">
          <LoaderCircle class="h-5 w-5 animate-spin" />
          {t()('lfg.carregando')}
        </div>
      </Show>
      <Show when={!carregando() && carregado() && anuncios().length === 0}>
        <div class="flex flex-col items-center gap-2 rounded-xl border border-dashed border-border/80 p-10 text-center" data-testid="lfg-empty">
          <Users class="h-8 w-8 text-muted-foreground" />
          <p class="font-serif text-base font-semibold text-foreground">{t()('lfg.nenhumAnuncio')}</p>
          <p class="text-xs text-muted-foreground">{t()('lfg.nenhumAnuncioDesc')}</p>
        </div>
      </Show>
      <div class="flex flex-col gap-3">
        <For each={anuncios()}>
          {(l) => (
            <LfgListingCard
              listing={l}
              owner={dono(l)}
              admin={auth.isAdmin()}
              copied={copiadoId() === String(l.id)}
              expanded={expandidoId() === String(l.id)}
              onApply={() => abrirCandidatura(l)}
              onToggleApplications={() => alternarCandidaturas(l)}
              onDelete={() => void excluir(l)}
              onCopyInvite={() => void copiarConvite(l)}
              onDecide={(id, status) => void decidir(id, status)}
              onContextMenu={(e) => abrirMenu(e, l)}
            />
          )}
        </For>
      </div>

      <Show when={criarAberto()}>
        <CreateListingDialog
          fields={{ ...criar, role: funcao(), character: personagemNome() } as CreateListingFields}
          characters={personagens()}
          error={erro()}
          submitting={enviando()}
          onChange={(key, value) => {
            if (key === 'role') setFuncao(value as string);
            else if (key === 'character') setPersonagemNome(value as string);
            else setCriar(key as 'raidId', value as string);
          }}
          onSubmit={() => void publicar()}
          onClose={fecharCriar}
        />
      </Show>

      <Show when={alvo()}>
        {(l) => (
          <ApplyDialog
            target={l()}
            fields={{ ...candidatura, role: funcao(), character: personagemNome() } as ApplyFields}
            characters={personagens()}
            error={erro()}
            submitting={enviando()}
            onChange={(key, value) => {
              if (key === 'role') setFuncao(value as string);
              else if (key === 'character') setPersonagemNome(value as string);
              else setCandidatura(key as 'message', value as string);
            }}
            onSubmit={() => void candidatar()}
            onClose={fecharCandidatura}
          />
        )}
      </Show>

      <Show when={menu()}>
        {(m) => <ContextMenuPopup x={m().x} y={m().y} itens={m().itens} onFechar={() => setMenu(null)} />}
      </Show>
    </div>
  );
}
