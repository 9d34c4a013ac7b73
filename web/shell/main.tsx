import { render } from 'solid-js/web';
import '../styles/globals.css';
import { AppRoot } from './AppRoot';
import { screens } from './MainLayout';
import { markdownRenderer } from './NewsArticleModal';
import { prefetchScreensWhenIdle } from './prefetchScreens';

render(() => <AppRoot />, document.getElementById('root')!);

// The screens a player can open from here, fetched once the home screen is
// idle: the rail's, in its order, with the news page (the home screen's "view
// all") and the article renderer (its news items) after the first. The admin
// panel (staff only) loads when first opened.
prefetchScreensWhenIdle([
  screens.raides,
  screens.noticias,
  markdownRenderer,
  screens.recompensas,
  screens.comunidade,
  screens.download,
  screens.suporte,
  screens.config,
]);
