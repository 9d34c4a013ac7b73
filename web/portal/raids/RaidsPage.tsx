// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const RaidsPage = () => <ScreenPlaceholder name="RaidsPage" labelKey="nav.raides" />;
