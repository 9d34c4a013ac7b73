// Placeholder until this screen is built.
import { ScreenPlaceholder } from '../../shell/placeholders';

export const NewsPage = () => <ScreenPlaceholder name="NewsPage" labelKey="nav.noticias" />;
