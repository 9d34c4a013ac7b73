import { beforeEach, describe, expect, it } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import { pickAndUploadImage, type ImagemEnviada } from './upload';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

const enviada: ImagemEnviada = { id: 0, nome: 'a.png', categoria: 'tickets', url_download: 'https://cdn/a.png' };

describe('pickAndUploadImage', () => {
  it('uploads the picked path under the category and answers the stored image', async () => {
    fake.on('selecionar_imagem', () => '/home/p/a.png');
    fake.on('upload_imagem', () => enviada);
    await expect(pickAndUploadImage('tickets')).resolves.toEqual(enviada);
    expect(fake.calls).toEqual([
      { command: 'selecionar_imagem', args: {} },
      { command: 'upload_imagem', args: { caminhoArquivo: '/home/p/a.png', categoria: 'tickets' } },
    ]);
  });

  it('uses "noticias" when no category is given', async () => {
    fake.on('selecionar_imagem', () => '/x.webp');
    fake.on('upload_imagem', (args) => ({ ...enviada, categoria: args.categoria }));
    await expect(pickAndUploadImage()).resolves.toMatchObject({ categoria: 'noticias' });
  });

  it.each([null, ''])('answers null without uploading when the picker gives %o', async (answer) => {
    fake.on('selecionar_imagem', () => answer);
    await expect(pickAndUploadImage('tickets')).resolves.toBeNull();
    expect(fake.calls.map((c) => c.command)).toEqual(['selecionar_imagem']);
  });

  it('lets the error text of either command through unchanged', async () => {
    fake.on('selecionar_imagem', () => Promise.reject('Diálogo cancelado'));
    await expect(pickAndUploadImage()).rejects.toBe('Diálogo cancelado');
    fake.on('selecionar_imagem', () => '/a.png');
    fake.on('upload_imagem', () => Promise.reject('Storage retornou status 403 Forbidden: '));
    await expect(pickAndUploadImage()).rejects.toBe('Storage retornou status 403 Forbidden: ');
  });
});
