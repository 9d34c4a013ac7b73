import type { JSX } from 'solid-js';
import Trophy from 'lucide-solid/icons/trophy';
import { useT } from '../../i18n';
import type { GuildRankingEntry } from './rankings';
import { positionClass } from './position';

/** One guild of the ranking: position, name, members and level, and its achievements. */
export function GuildRankingRow(props: { guild: GuildRankingEntry; position: number }) {
  const t = useT();
  // Each row fades in after the one above it.
  const style = (): JSX.CSSProperties => ({ 'animation-delay': `${props.position * 50}ms` });
  return (
    <li
      class="flex animate-fade-in items-center gap-4 rounded-lg border border-border/60 bg-card/60 px-4 py-3 backdrop-blur [animation-fill-mode:both]"
      style={style()}
      data-testid="ranking-row"
    >
      <span class={`w-8 shrink-0 text-center font-serif text-lg font-bold ${positionClass(props.position)}`}>{props.position}</span>
      <div class="min-w-0 flex-1">
        <p class="truncate font-semibold text-foreground">{String(props.guild.nome ?? '')}</p>
        <p class="truncate text-xs text-muted-foreground">
          {`${t()('comm.membros')}: ${String(props.guild.membros ?? '')} · ${t()('comm.nivel')} ${String(props.guild.nivel ?? '')}`}
        </p>
      </div>
      <div class="flex shrink-0 items-center gap-1.5 text-sm font-semibold text-gold">
        <Trophy class="h-4 w-4" />
        <span data-testid="ranking-value">{String(props.guild.conquistas ?? '')}</span>
      </div>
    </li>
  );
}
