import { beforeEach, describe, expect, it } from 'vitest';
import { ApiError } from '../shell/api';
import { installBridge, type FakeBridge } from '../test/bridge';
import {
  deletePatch,
  listPatches,
  onPatchUploadProgress,
  pickPatchZip,
  uploadPatch,
  type PatchRecord,
  type ProgressoUploadPatch,
} from './patches';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

const registro: PatchRecord = {
  id: 3,
  versao: '1.2',
  nome_arquivo: 'patch-1.2.zip',
  tamanho_bytes: 1048576,
  criado_em: '2026-01-02T10:00:00Z',
  downloads: 0,
  notas: null,
};

describe('patch wrappers', () => {
  it.each([
    ['a path', '/home/staff/patch.zip', '/home/staff/patch.zip'],
    ['null (cancelled)', null, null],
    ['no value', undefined, null],
  ])('pickPatchZip answers %s', async (_name, answer, expected) => {
    fake.on('selecionar_zip_patch', () => answer);
    await expect(pickPatchZip()).resolves.toBe(expected);
    expect(fake.calls).toEqual([{ command: 'selecionar_zip_patch', args: {} }]);
  });

  it('pickPatchZip lets a dialog without answer through', async () => {
    fake.on('selecionar_zip_patch', () => Promise.reject('Diálogo cancelado'));
    await expect(pickPatchZip()).rejects.toBe('Diálogo cancelado');
  });

  it('uploadPatch sends the three arguments unchanged and answers the reply', async () => {
    fake.on('upload_patch', () => ({ id: 9 }));
    await expect(uploadPatch('/p.zip', ' 1.2 ', '')).resolves.toEqual({ id: 9 });
    expect(fake.calls).toEqual([{ command: 'upload_patch', args: { caminhoArquivo: '/p.zip', versao: ' 1.2 ', notas: '' } }]);
    fake.on('upload_patch', () => Promise.reject('Servidor não retornou upload_url'));
    await expect(uploadPatch('/p.zip', '1', '')).rejects.toBe('Servidor não retornou upload_url');
  });

  it('listPatches reads the registry and deletePatch removes by id', async () => {
    fake.api({ 'GET /api/patches': { data: [registro] }, 'DELETE /api/patches/3': { data: { ok: true } } });
    await expect(listPatches()).resolves.toEqual([registro]);
    await expect(deletePatch(3)).resolves.toBeUndefined();
    expect(fake.apiCalls()).toEqual(['GET /api/patches', 'DELETE /api/patches/3']);
    const body = (fake.calls[1].args.request as { body: unknown }).body;
    expect(body).toBeNull();
  });

  it('registry refusals arrive as ApiError with the server text', async () => {
    fake.api({ 'DELETE /api/patches/abc': { status: 403, data: { erro: 'Apenas administradores' } } });
    const err = await deletePatch('abc').catch((e: unknown) => e);
    expect(err).toBeInstanceOf(ApiError);
    expect((err as ApiError).message).toBe('Apenas administradores');
  });

  it('onPatchUploadProgress hands each payload on until unsubscribed', async () => {
    const seen: ProgressoUploadPatch[] = [];
    const off = await onPatchUploadProgress((p) => seen.push(p));
    const p: ProgressoUploadPatch = { enviado: 10, fase: 'enviando', porcentagem: 50, total: 20, velocidade: 5 };
    fake.emit('progresso-upload-patch', p);
    fake.emit('progresso-download', { enviado: 1 });
    expect(seen).toEqual([p]);
    off();
    expect(fake.listeners('progresso-upload-patch')).toBe(0);
    fake.emit('progresso-upload-patch', p);
    expect(seen).toHaveLength(1);
  });
});
