// The update overlay's "atualizando" layer in Chromium, in a window lower
// than its content: the hand-over of the real launcher ends the process at
// once, so the layer is held here by a hand-over that never answers. The
// "erro" layer is driven in the real window (tests/window/update.test.mjs).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, startServers } from './support/harness.mjs';

let servers;
before(async () => {
  servers = await startServers();
});
after(() => servers?.close());

describe('update overlay', () => {
  it('the "atualizando" layer scrolls with the wheel and the keys, a long version wraps inside it', async () => {
    let versao = '0.4';
    while (versao.length < 3000) versao += '.0';
    const app = await openApp({
      ...servers,
      viewport: { width: 480, height: 200 },
      commands: {
        verificar_atualizacao: () => ({
          versao_remota: versao,
          versao_local: '0.3.18',
          atualizacao_disponivel: true,
          url_download: 'http://127.0.0.1:9/l',
          notas: '',
        }),
        iniciar_updater: () => new Promise(() => {}), // the process would end here
      },
    });
    try {
      const { page } = app;
      const camada = page.locator('[data-testid="auto-update-overlay"][data-estado="atualizando"]');
      await camada.waitFor();
      const medida = () =>
        camada.evaluate((c) => ({
          topo: c.scrollTop,
          fim: c.scrollHeight - c.clientHeight,
          larga: c.scrollWidth > c.clientWidth,
          focada: document.activeElement === c,
        }));
      const m = await medida();
      assert.ok(m.fim > 0, 'the content is taller than the window');
      assert.equal(m.larga, false, 'the version wraps: nothing runs off the side');
      assert.equal(m.focada, true, 'the layer holds the keyboard focus');

      await page.mouse.move(240, 100);
      await page.mouse.wheel(0, 300);
      await page.waitForFunction(() => document.querySelector('[data-testid="auto-update-overlay"]').scrollTop > 0);
      await page.keyboard.press('Home');
      await page.waitForFunction(() => document.querySelector('[data-testid="auto-update-overlay"]').scrollTop === 0);
      await page.waitForTimeout(300); // the smooth scroll's last frame
      await page.keyboard.press('End');
      await page.waitForFunction(() => {
        const c = document.querySelector('[data-testid="auto-update-overlay"]');
        return c.scrollTop >= c.scrollHeight - c.clientHeight - 1;
      });
      // At the bottom: the notice's last line is in the window.
      const ultima = await page.getByText('The update window will open shortly...').boundingBox();
      assert.ok(ultima && ultima.y + ultima.height <= 200, JSON.stringify(ultima));
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
