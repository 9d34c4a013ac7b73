// The stand-in of a screen that is not built yet: its title in a card.
import { useT } from '../i18n';

export function ScreenPlaceholder(props: { name: string; labelKey: string }) {
  const t = useT();
  return (
    <div class="rounded-xl border border-border/60 bg-card/60 p-6 backdrop-blur" data-placeholder={props.name}>
      <h1 class="font-serif text-2xl font-bold text-foreground">{t()(props.labelKey)}</h1>
    </div>
  );
}
