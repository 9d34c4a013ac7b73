/** A difficulty text as it stands, in gold. */
export function DifficultyChip(props: { difficulty: string }) {
  return (
    <span class="inline-flex items-center rounded-full border border-gold/30 bg-gold/10 px-2 py-0.5 text-[11px] font-semibold text-gold" data-testid="difficulty-chip">
      {props.difficulty}
    </span>
  );
}
