// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const CommunityPage = () => <ScreenPlaceholder name="CommunityPage" labelKey="nav.comunidade" />;
