// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../shell/placeholders';

export const SettingsPage = () => <ScreenPlaceholder name="SettingsPage" labelKey="nav.config" />;
