// Stand-ins for the screens that other parts of the launcher provide (game
// bar, update overlay, portal, settings and admin screens). Each is replaced
// by the real component when that part lands.
import { useT } from '../i18n';

function ScreenPlaceholder(props: { name: string; labelKey: string }) {
  const t = useT();
  return (
    <div class="rounded-xl border border-border/60 bg-card/60 p-6 backdrop-blur" data-placeholder={props.name}>
      <h1 class="font-serif text-2xl font-bold text-foreground">{t()(props.labelKey)}</h1>
    </div>
  );
}

export const RaidsPage = () => <ScreenPlaceholder name="RaidsPage" labelKey="nav.raides" />;
export const RewardsPage = () => <ScreenPlaceholder name="RewardsPage" labelKey="nav.recompensas" />;
export const NewsPage = () => <ScreenPlaceholder name="NewsPage" labelKey="nav.noticias" />;
export const CommunityPage = () => <ScreenPlaceholder name="CommunityPage" labelKey="nav.comunidade" />;
export const DownloadInfoPage = () => <ScreenPlaceholder name="DownloadInfoPage" labelKey="nav.download" />;
export const SupportPage = () => <ScreenPlaceholder name="SupportPage" labelKey="nav.suporte" />;
export const SettingsPage = () => <ScreenPlaceholder name="SettingsPage" labelKey="nav.config" />;
export const AdminPanel = () => <ScreenPlaceholder name="AdminPanel" labelKey="nav.admin" />;

/** The game bar's place below the page area. */
export const GameBar = () => <div class="h-16 shrink-0 border-t border-border/60 bg-background/80 backdrop-blur" data-placeholder="GameBar" />;

/** The update overlay shows nothing until an update is under way. */
export const AutoUpdateOverlay = () => null;
