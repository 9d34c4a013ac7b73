import { describe, expect, it } from 'vitest';
import { installBridge } from '../test/bridge';
import { checkLauncherUpdate, clearUpdateFlag, getUpdateFlag, startUpdater } from './api';
import { formatUpdateSize } from './formatUpdateSize';

describe('self-update wrappers', () => {
  it('call their commands with the page argument names and pass answers and failures through', async () => {
    const fake = installBridge();
    const info = { versao_remota: '0.4.0', versao_local: '0.3.18', atualizacao_disponivel: true, url_download: 'u', notas: '' };
    fake.on('verificar_atualizacao', () => info);
    fake.on('verificar_flag_update', () => true);
    fake.on('remover_flag_update', () => null);
    fake.on('iniciar_updater', () => {
      throw 'Erro ao iniciar updater: Permission denied';
    });
    await expect(checkLauncherUpdate()).resolves.toEqual(info);
    await expect(getUpdateFlag()).resolves.toBe(true);
    await expect(clearUpdateFlag()).resolves.toBeUndefined();
    await expect(startUpdater('https://s/l', '0.4.0')).rejects.toBe('Erro ao iniciar updater: Permission denied');
    expect(fake.calls).toEqual([
      { command: 'verificar_atualizacao', args: {} },
      { command: 'verificar_flag_update', args: {} },
      { command: 'remover_flag_update', args: {} },
      { command: 'iniciar_updater', args: { urlDownload: 'https://s/l', versaoAlvo: '0.4.0' } },
    ]);
  });

  it('a successful hand-over never settles', async () => {
    const fake = installBridge();
    fake.on('iniciar_updater', () => new Promise(() => {}));
    let settled = false;
    startUpdater('u', 'v').then(() => (settled = true), () => (settled = true));
    await new Promise((r) => setTimeout(r, 20));
    expect(settled).toBe(false);
  });
});

describe('formatUpdateSize', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [10485760, '10.0 MB'],
    [30224208, '28.8 MB'],
  ])('%d bytes read as %s', (bytes, text) => {
    expect(formatUpdateSize(bytes)).toBe(text);
  });
});
