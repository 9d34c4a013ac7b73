import type { Component, JSX } from 'solid-js';
import { classColorOf, className, raceName, type PlayerRankingEntry } from './rankings';
import { positionClass } from './position';

/** One player of a ranking: position, name, race, class and level, and the ranked value. */
export function PlayerRankingRow(props: {
  player: PlayerRankingEntry;
  position: number;
  valueText: string;
  valueIcon: Component<{ class?: string }>;
}) {
  const Icon = props.valueIcon;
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
        <p class="truncate font-semibold text-foreground">{String(props.player.nome ?? '')}</p>
        <p class="truncate text-xs text-muted-foreground">
          {raceName(props.player.raca)}
          {' · '}
          <span style={{ color: classColorOf(props.player.classe) }} data-testid="ranking-class">
            {className(props.player.classe)}
          </span>
          {' · Nv '}
          {String(props.player.nivel ?? '')}
        </p>
      </div>
      <div class="flex shrink-0 items-center gap-1.5 text-sm font-semibold text-gold">
        <Icon class="h-4 w-4" />
        <span data-testid="ranking-value">{props.valueText}</span>
      </div>
    </li>
  );
}
