/** Text colour of a ranking position: gold, silver and bronze for the first three. */
export function positionClass(position: number): string {
  if (position === 1) return 'text-gold';
  if (position === 2) return 'text-slate-300';
  if (position === 3) return 'text-amber-600';
  return 'text-muted-foreground';
}
