import { render } from 'solid-js/web';

render(() => <main id="updater">Atualizando Corvanta Launcher</main>, document.getElementById('root')!);
