import { createSignal, For, Show } from 'solid-js';
import BookOpen from 'lucide-solid/icons/book-open';
import ChevronLeft from 'lucide-solid/icons/chevron-left';
import MapPin from 'lucide-solid/icons/map-pin';
import Users from 'lucide-solid/icons/users';
import UsersRound from 'lucide-solid/icons/users-round';
import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { BossDetail } from './BossDetail';
import { raidDataset } from './dataset';
import { GroupFinder } from './GroupFinder';
import { localizedField } from './localizedField';
import { RaidCard } from './RaidCard';
import type { Boss, Raid } from './types';

type Mode = 'wiki' | 'lfg';

/** The raids page: the guide to the four raids, and the group finder. */
export function RaidsPage() {
  const t = useT();
  const [raid, setRaid] = createSignal<Raid | null>(null);
  const [boss, setBoss] = createSignal<Boss | null>(null);
  const [mode, setMode] = createSignal<Mode>('wiki');

  const escolherRaid = (r: Raid) => {
    setBoss(null);
    setRaid(r);
  };
  const voltar = () => {
    setRaid(null);
    setBoss(null);
  };

  const modeButton = (m: Mode, Icon: typeof BookOpen, key: string) => (
    <button
      type="button"
      class={classNames(
        'flex items-center gap-2 rounded-md border px-3 py-2 text-sm font-medium transition-colors',
        mode() === m
          ? 'border-gold/50 bg-gold/15 text-gold'
          : 'border-border/60 bg-card/60 text-muted-foreground hover:bg-secondary hover:text-foreground',
      )}
      aria-pressed={mode() === m}
      data-testid={`mode-${m}`}
      onClick={() => setMode(m)}
    >
      <Icon class="h-4 w-4" />
      {t()(key)}
    </button>
  );

  return (
    <div class="flex flex-col gap-6" data-testid="raids-page">
      <Show
        when={raid()}
        fallback={
          <>
            <header>
              <p class="text-xs font-semibold uppercase tracking-[0.2em] text-gold">{t()('raids.conteudoEndgame')}</p>
              <h1 class="font-serif text-3xl font-bold text-foreground">{t()('raids.titulo')}</h1>
              <p class="mt-1 text-sm text-muted-foreground">{t()('raids.descricao')}</p>
            </header>
            <div class="flex flex-wrap gap-2">
              {modeButton('wiki', BookOpen, 'raids.wiki')}
              {modeButton('lfg', UsersRound, 'raids.buscarGrupo')}
            </div>
            <Show when={mode() === 'wiki'} fallback={<GroupFinder />}>
              <div class="grid grid-cols-1 gap-4 sm:grid-cols-2 xl:grid-cols-3">
                <For each={raidDataset}>{(r) => <RaidCard raid={r} onClick={() => escolherRaid(r)} />}</For>
                <div class="flex flex-col items-center justify-center gap-2 rounded-xl border border-dashed border-border/80 p-6 text-center" data-testid="raid-lfg-hint">
                  <Users class="h-8 w-8 text-muted-foreground" />
                  <p class="font-serif text-base font-semibold text-foreground">{t()('raids.procurandoGrupo')}</p>
                  <p class="text-xs text-muted-foreground">{t()('raids.procurandoGrupoDesc')}</p>
                </div>
              </div>
            </Show>
          </>
        }
      >
        {(r) => (
          <div class="flex flex-col gap-5" data-testid="raid-detail" data-raid={r().id}>
            <div class="flex flex-col gap-2">
              <div class="flex items-center gap-3">
                <button
                  type="button"
                  class="flex items-center gap-1 rounded-md border border-border/60 bg-card/60 px-2.5 py-1.5 text-sm text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
                  onClick={voltar}
                >
                  <ChevronLeft class="h-4 w-4" />
                  {t()('raids.voltar')}
                </button>
                <h1 class="font-serif text-2xl font-bold text-foreground">{localizedField(r(), 'titulo')}</h1>
              </div>
              <p class="flex flex-wrap items-center gap-x-3 gap-y-1 text-xs text-muted-foreground">
                <span class="flex items-center gap-1">
                  <MapPin class="h-3.5 w-3.5" />
                  {localizedField(r(), 'localizacao')}
                </span>
                <span>{r().tier}</span>
                <span>{r().dificuldades.join(' / ')}</span>
                <span class="text-gold">{r().recompensas}</span>
              </p>
            </div>
            <p class="text-sm leading-relaxed text-foreground/90">{localizedField(r(), 'descricao')}</p>
            <section>
              <h2 class="mb-2 font-serif text-lg font-semibold text-foreground">{t()('raids.chefesTitulo')}</h2>
              <div class="flex flex-wrap gap-2">
                <For each={[...r().bosses].sort((a, b) => a.ordem - b.ordem)}>
                  {(b) => (
                    <button
                      type="button"
                      class={classNames(
                        'rounded-md border px-3 py-1.5 text-sm transition-colors',
                        boss()?.id === b.id
                          ? 'border-gold/50 bg-gold/15 text-gold'
                          : 'border-border/60 bg-card/60 text-foreground hover:bg-secondary',
                      )}
                      aria-pressed={boss()?.id === b.id}
                      data-testid="boss-button"
                      data-boss={b.id}
                      onClick={() => setBoss(b)}
                    >
                      {b.ordem}. {localizedField(b, 'nome')}
                    </button>
                  )}
                </For>
              </div>
            </section>
            <Show
              when={boss()}
              fallback={
                <div class="rounded-xl border border-dashed border-border/80 p-8 text-center text-sm text-muted-foreground" data-testid="boss-placeholder">
                  {t()('raids.selecioneChefe')}
                </div>
              }
            >
              {(b) => <BossDetail boss={b()} />}
            </Show>
          </div>
        )}
      </Show>
    </div>
  );
}
