import { For, Show } from 'solid-js';
import Check from 'lucide-solid/icons/check';
import ChevronDown from 'lucide-solid/icons/chevron-down';
import Clock from 'lucide-solid/icons/clock';
import Copy from 'lucide-solid/icons/copy';
import MessageSquare from 'lucide-solid/icons/message-square';
import Trash from 'lucide-solid/icons/trash';
import UserPlus from 'lucide-solid/icons/user-plus';
import Users from 'lucide-solid/icons/users';
import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { ApplicationStatusChip } from './ApplicationStatusChip';
import { DifficultyChip } from './DifficultyChip';
import { lfgRelativeTime } from './lfg';
import type { LfgAnnouncement } from './lfgApi';
import { RoleChip } from './RoleChip';

export interface LfgListingCardProps {
  listing: LfgAnnouncement;
  owner: boolean;
  admin: boolean;
  copied: boolean;
  expanded: boolean;
  onApply: () => void;
  onToggleApplications: () => void;
  onDelete: () => void;
  onCopyInvite: () => void;
  onDecide: (applicationId: string | number, status: 'aceito' | 'recusado') => void;
  onContextMenu: (e: MouseEvent) => void;
}

/** One listing of the group finder. Every text from players is shown as text. */
export function LfgListingCard(props: LfgListingCardProps) {
  const t = useT();
  const l = () => props.listing;
  const pendentes = () => Number(l().candidaturasPendentes) || 0;
  return (
    <article
      class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/70 p-4 backdrop-blur"
      data-testid="lfg-card"
      data-id={String(l().id)}
      onContextMenu={(e) => {
        e.preventDefault();
        props.onContextMenu(e);
      }}
    >
      <div class="flex flex-wrap items-start justify-between gap-2">
        <div class="flex min-w-0 flex-col gap-1.5">
          <div class="flex flex-wrap items-center gap-2">
            <h3 class="font-serif text-base font-semibold text-foreground" data-testid="lfg-raid">{l().raidTitulo}</h3>
            <DifficultyChip difficulty={l().dificuldade} />
            <RoleChip role={l().funcao} />
            <Show when={props.owner && pendentes() > 0}>
              <span class="rounded-full bg-gold px-2 py-0.5 text-[11px] font-bold text-gold-foreground" data-testid="lfg-pending">
                {pendentes()} {pendentes() === 1 ? t()('lfg.nova') : t()('lfg.novas')}
              </span>
            </Show>
          </div>
          <p class="flex flex-wrap items-center gap-1 text-xs text-muted-foreground">
            <span class="font-bold text-foreground" data-testid="lfg-character">{l().nomePersonagem}</span>
            <span>·</span>
            <span data-testid="lfg-account">{l().nomeUsuario}</span>
            <span>·</span>
            <Clock class="h-3 w-3" />
            <span>{lfgRelativeTime(l().criadoEm, t())}</span>
          </p>
        </div>
        <div class="flex items-center gap-2">
          <Show when={l().minhaCandidatura}>{(mine) => <ApplicationStatusChip status={mine().status} />}</Show>
          <Show when={props.owner || props.admin}>
            <button
              type="button"
              class="rounded-md p-1.5 text-muted-foreground transition-colors hover:bg-destructive/10 hover:text-destructive"
              title={t()('menu.excluirAnuncio')}
              aria-label={t()('menu.excluirAnuncio')}
              data-testid="lfg-delete"
              onClick={() => props.onDelete()}
            >
              <Trash class="h-4 w-4" />
            </button>
          </Show>
        </div>
      </div>

      <Show when={l().mensagem}>
        {(msg) => (
          <div class="flex items-start gap-2 rounded-lg border border-border/60 bg-background/40 p-2.5 text-sm text-foreground/90">
            <MessageSquare class="mt-0.5 h-4 w-4 shrink-0 text-muted-foreground" />
            <p class="min-w-0 whitespace-pre-wrap break-words" data-testid="lfg-message">{msg()}</p>
          </div>
        )}
      </Show>

      <div class="flex flex-wrap items-center justify-between gap-2 border-t border-border/40 pt-3">
        <span class="flex items-center gap-1.5 text-xs text-muted-foreground">
          <Users class="h-3.5 w-3.5" />
          {t()('lfg.vagas')}: {l().vagas}
        </span>
        <div class="flex flex-wrap items-center gap-2">
          <Show
            when={props.owner}
            fallback={
              <button
                type="button"
                class="flex items-center gap-1.5 rounded-md bg-gold px-3 py-1.5 text-xs font-semibold text-gold-foreground transition-opacity hover:opacity-90"
                data-testid="lfg-apply"
                onClick={() => props.onApply()}
              >
                <UserPlus class="h-3.5 w-3.5" />
                {l().minhaCandidatura ? t()('lfg.editarCandidatura') : t()('lfg.candidatarSe')}
              </button>
            }
          >
            <button
              type="button"
              class="flex items-center gap-1.5 rounded-md border border-border/60 px-3 py-1.5 text-xs text-foreground transition-colors hover:bg-secondary"
              aria-expanded={props.expanded}
              data-testid="lfg-toggle-applications"
              onClick={() => props.onToggleApplications()}
            >
              {t()('lfg.candidaturas')}
              <ChevronDown class={classNames('h-3.5 w-3.5 transition-transform', props.expanded && 'rotate-180')} />
            </button>
          </Show>
          <button
            type="button"
            class="flex items-center gap-1.5 rounded-md border border-border/60 px-3 py-1.5 text-xs text-foreground transition-colors hover:bg-secondary"
            data-testid="lfg-invite"
            onClick={() => props.onCopyInvite()}
          >
            <Show when={props.copied} fallback={<><Copy class="h-3.5 w-3.5" />{t()('lfg.meConvite')}</>}>
              <Check class="h-3.5 w-3.5 text-green-400" />
              {t()('lfg.copiado')}
            </Show>
          </button>
        </div>
      </div>

      <Show when={props.owner && props.expanded}>
        <section class="flex flex-col gap-2 rounded-lg border border-border/60 bg-background/40 p-3" data-testid="lfg-applications">
          <h4 class="text-sm font-semibold text-foreground">{t()('lfg.candidaturas')}</h4>
          <Show when={(l().candidaturas ?? []).length > 0} fallback={<p class="text-xs text-muted-foreground">{t()('lfg.nenhumaCandidatura')}</p>}>
            <For each={l().candidaturas ?? []}>
              {(app) => (
                <div class="flex flex-col gap-1.5 rounded-md border border-border/40 p-2.5" data-testid="lfg-application" data-id={String(app.id)}>
                  <div class="flex flex-wrap items-center gap-2">
                    <span class="text-sm font-semibold text-foreground" data-testid="lfg-application-character">{app.nomePersonagem}</span>
                    <RoleChip role={app.funcao} />
                    <Show when={Number(app.ilvl) !== 0 && app.ilvl !== null && app.ilvl !== undefined}>
                      <span class="rounded-full border border-border/60 px-2 py-0.5 text-[11px] text-foreground" data-testid="lfg-ilvl">
                        iLvL {app.ilvl}
                      </span>
                    </Show>
                    <ApplicationStatusChip status={app.status} />
                    <Show when={app.status === 'pendente'}>
                      <div class="ml-auto flex gap-1.5">
                        <button
                          type="button"
                          class="rounded-md bg-green-500/15 px-2.5 py-1 text-xs font-medium text-green-400 hover:bg-green-500/25"
                          data-testid="lfg-accept"
                          onClick={() => props.onDecide(app.id, 'aceito')}
                        >
                          {t()('lfg.aceitar')}
                        </button>
                        <button
                          type="button"
                          class="rounded-md bg-red-500/15 px-2.5 py-1 text-xs font-medium text-red-400 hover:bg-red-500/25"
                          data-testid="lfg-decline"
                          onClick={() => props.onDecide(app.id, 'recusado')}
                        >
                          {t()('lfg.recusar')}
                        </button>
                      </div>
                    </Show>
                  </div>
                  <Show when={app.mensagem}>
                    {(msg) => <p class="whitespace-pre-wrap break-words text-xs text-muted-foreground">{msg()}</p>}
                  </Show>
                </div>
              )}
            </For>
          </Show>
        </section>
      </Show>
    </article>
  );
}
