import { beforeEach, describe, expect, it } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import { applyGamePatch, checkGamePatch, formatPatchBytes, mergePatchProgress, onGamePatchProgress, type PatchProgress } from './patch';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

describe('patch wrappers', () => {
  it('checkGamePatch answers the InfoPatch and passes an error text on unchanged', async () => {
    const info = { versao_remota: '1.1', versao_local: '1.0', patch_disponivel: true, pode_reaplicar: false, url_download: 'u', notas: '' };
    fake.on('verificar_patch_jogo', () => info);
    await expect(checkGamePatch()).resolves.toEqual(info);
    fake.on('verificar_patch_jogo', () => {
      throw 'Servidor de patches retornou status 503 Service Unavailable';
    });
    await expect(checkGamePatch()).rejects.toBe('Servidor de patches retornou status 503 Service Unavailable');
    expect(fake.calls.map((c) => c.command)).toEqual(['verificar_patch_jogo', 'verificar_patch_jogo']);
  });

  it('applyGamePatch sends the three arguments, resolves with nothing and rejects with the text', async () => {
    fake.on('baixar_e_aplicar_patch', () => null);
    await expect(applyGamePatch('http://127.0.0.1:1/p.zip', 'v1.2 beta', '/jogos/wow')).resolves.toBeUndefined();
    expect(fake.calls[0]).toEqual({
      command: 'baixar_e_aplicar_patch',
      args: { urlDownload: 'http://127.0.0.1:1/p.zip', versaoPatch: 'v1.2 beta', pastaJogo: '/jogos/wow' },
    });
    fake.on('baixar_e_aplicar_patch', () => {
      throw 'Download do patch cancelado pelo usuário.';
    });
    await expect(applyGamePatch('u', 'v', 'p')).rejects.toBe('Download do patch cancelado pelo usuário.');
  });

  it('onGamePatchProgress hands each payload over until the subscription ends', async () => {
    const seen: PatchProgress[] = [];
    const off = await onGamePatchProgress((p) => seen.push(p));
    expect(fake.listeners('progresso-patch-jogo')).toBe(1);
    fake.emit('progresso-patch-jogo', { estado: 'baixando', porcentagem: 5 });
    off();
    fake.emit('progresso-patch-jogo', { estado: 'baixando', porcentagem: 6 });
    expect(seen).toEqual([{ estado: 'baixando', porcentagem: 5 }]);
    expect(fake.listeners('progresso-patch-jogo')).toBe(0);
  });
});

describe('formatPatchBytes', () => {
  it.each([
    [undefined, '0 B'],
    [null, '0 B'],
    [0, '0 B'],
    [-5, '0 B'],
    [512, '0.5 KB'],
    [1536, '1.5 KB'],
    [1_048_575, '1024.0 KB'],
    [1_048_576, '1.0 MB'],
    [1_073_741_823, '1024.0 MB'],
    [1_073_741_824, '1.0 GB'],
    [5 * 1024 ** 4, '5120.0 GB'],
  ])('%s bytes read %s', (bytes, text) => {
    expect(formatPatchBytes(bytes as number)).toBe(text);
  });
});

describe('mergePatchProgress', () => {
  const before: PatchProgress = { estado: 'baixando', baixado: 600, total: 1000, porcentagem: 60, velocidade: 9 };
  it.each<[string, PatchProgress | null, PatchProgress, PatchProgress]>([
    ['a retry at 0 % keeps the percent, total and amount', before, { estado: 'retentando', baixado: 0, total: 0, porcentagem: 0, velocidade: 0 },
      { estado: 'retentando', baixado: 600, total: 1000, porcentagem: 60, velocidade: 0 }],
    ['a retry keeps its own non-zero size', before, { estado: 'retentando', baixado: 650, total: 0, porcentagem: 0, velocidade: 0 },
      { estado: 'retentando', baixado: 650, total: 1000, porcentagem: 60, velocidade: 0 }],
    ['a retry with its own percent replaces', before, { estado: 'retentando', baixado: 650, total: 1000, porcentagem: 65, velocidade: 0 },
      { estado: 'retentando', baixado: 650, total: 1000, porcentagem: 65, velocidade: 0 }],
    ['a retry after 0 % replaces', { ...before, porcentagem: 0 }, { estado: 'retentando', baixado: 0, total: 0, porcentagem: 0, velocidade: 0 },
      { estado: 'retentando', baixado: 0, total: 0, porcentagem: 0, velocidade: 0 }],
    ['a first retry replaces', null, { estado: 'retentando', porcentagem: 0 }, { estado: 'retentando', porcentagem: 0 }],
    ['any other payload replaces', before, { estado: 'pausado', baixado: 0, total: 0, porcentagem: 0, velocidade: 0 },
      { estado: 'pausado', baixado: 0, total: 0, porcentagem: 0, velocidade: 0 }],
    ['an extraction payload replaces', before, { arquivo_atual: 1, fase: 'extraindo', porcentagem: 33, total_arquivos: 3 },
      { arquivo_atual: 1, fase: 'extraindo', porcentagem: 33, total_arquivos: 3 }],
  ])('%s', (_n, previous, next, merged) => {
    expect(mergePatchProgress(previous, next)).toEqual(merged);
  });
});
