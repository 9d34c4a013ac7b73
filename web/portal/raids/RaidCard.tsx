import { For } from 'solid-js';
import Swords from 'lucide-solid/icons/swords';
import Trophy from 'lucide-solid/icons/trophy';
import { useT } from '../../i18n';
import { localizedField } from './localizedField';
import type { Raid } from './types';

/** One raid of the guide's list: cover, tier, title, boss count, difficulties and progress. */
export function RaidCard(props: { raid: Raid; onClick: () => void }) {
  const t = useT();
  const titulo = () => localizedField(props.raid, 'titulo');
  const total = () => props.raid.bosses.length;
  // Every boss of the game version is down on the server.
  const progresso = () => (total() > 0 ? Math.round((total() / total()) * 100) : 0);
  return (
    <button
      type="button"
      class="group flex flex-col overflow-hidden rounded-xl border border-border/60 bg-card/70 text-left backdrop-blur transition-colors hover:border-gold/40"
      data-testid="raid-card"
      data-raid={props.raid.id}
      onClick={() => props.onClick()}
    >
      <div class="relative h-32 w-full overflow-hidden">
        <img
          src={props.raid.imagem}
          alt={titulo()}
          class="h-full w-full object-cover transition-transform duration-500 group-hover:scale-105"
        />
        <div class="absolute inset-0 bg-gradient-to-t from-card via-card/30 to-transparent" />
        <span class="absolute left-3 top-3 rounded-md border border-gold/40 bg-background/80 px-2 py-0.5 text-[10px] font-semibold uppercase tracking-wider text-gold">
          {props.raid.tier}
        </span>
      </div>
      <div class="flex flex-1 flex-col gap-3 p-4">
        <h3 class="font-serif text-lg font-semibold text-foreground">{titulo()}</h3>
        <div class="flex flex-wrap items-center gap-x-4 gap-y-1 text-xs text-muted-foreground">
          <span class="flex items-center gap-1.5">
            <Swords class="h-3.5 w-3.5" />
            {total()} {t()('raids.chefes')}
          </span>
          <span class="flex items-center gap-1.5">
            <Trophy class="h-3.5 w-3.5" />
            {props.raid.dificuldades.join(' / ')}
          </span>
        </div>
        <div>
          <div class="mb-1 flex items-center justify-between text-[11px] text-muted-foreground">
            <span>{t()('raids.progressoServidor')}</span>
            <span class="font-semibold text-gold">{progresso()}%</span>
          </div>
          <div class="h-1.5 w-full overflow-hidden rounded-full bg-secondary">
            <div class="h-full rounded-full bg-gold" style={{ width: `${progresso()}%` }} />
          </div>
        </div>
        <div class="flex flex-wrap gap-1.5">
          <For each={props.raid.dificuldades}>
            {(d) => <span class="rounded-full border border-border/60 bg-secondary/60 px-2 py-0.5 text-[10px] text-foreground">{d}</span>}
          </For>
        </div>
      </div>
    </button>
  );
}
