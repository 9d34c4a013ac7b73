// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const RewardsPage = () => <ScreenPlaceholder name="RewardsPage" labelKey="nav.recompensas" />;
