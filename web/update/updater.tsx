import { render } from 'solid-js/web';
import '../styles/globals.css';

// Minimal updater page until the updater screen lands.
render(
  () => (
    <main id="updater" class="flex h-full flex-col items-center justify-center gap-3 p-6 text-center">
      <img src="/icon.svg" alt="Corvanta" width={48} height={48} draggable={false} />
      <p class="font-serif text-lg text-foreground">Atualizando Corvanta Launcher</p>
    </main>
  ),
  document.getElementById('root')!,
);
