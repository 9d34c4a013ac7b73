// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const SupportPage = () => <ScreenPlaceholder name="SupportPage" labelKey="nav.suporte" />;
