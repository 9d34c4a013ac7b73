import { useT } from '../../i18n';

/** The box shown for a ranking without entries. */
export function RankingEmpty() {
  const t = useT();
  return (
    <div class="rounded-lg border border-dashed border-border/60 bg-card/40 px-4 py-8 text-center text-sm text-muted-foreground">
      {t()('comunidade.semDados')}
    </div>
  );
}
