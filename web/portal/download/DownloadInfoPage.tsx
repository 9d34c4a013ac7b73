// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const DownloadInfoPage = () => <ScreenPlaceholder name="DownloadInfoPage" labelKey="nav.download" />;
