// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../shell/placeholders';

export const AdminPanel = () => <ScreenPlaceholder name="AdminPanel" labelKey="nav.admin" />;
