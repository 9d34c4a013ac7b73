import { render } from 'solid-js/web';

render(() => <main id="app">Corvanta Launcher</main>, document.getElementById('root')!);
