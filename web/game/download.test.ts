import { beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('../shell/native', () => ({ invoke: (...args: unknown[]) => invoke(...args) }));

import {
  cancelClientDownload,
  cancelPatchDownload,
  controlDownload,
  pauseClientDownload,
  pausePatchDownload,
  resumeClientDownload,
  resumePatchDownload,
} from './download';

describe('download control wrappers', () => {
  beforeEach(() => {
    invoke.mockReset();
    invoke.mockResolvedValue(null);
  });

  it.each([
    [pauseClientDownload, 'cliente', 'pausar'],
    [resumeClientDownload, 'cliente', 'retomar'],
    [cancelClientDownload, 'cliente', 'cancelar'],
    [pausePatchDownload, 'patch', 'pausar'],
    [resumePatchDownload, 'patch', 'retomar'],
    [cancelPatchDownload, 'patch', 'cancelar'],
  ] as const)('%o sends controlar_download for %s / %s and answers nothing', async (fn, jobId, acao) => {
    await expect(fn()).resolves.toBeUndefined();
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke).toHaveBeenCalledWith('controlar_download', { jobId, acao });
  });

  it('lets the command error text through unchanged', async () => {
    invoke.mockRejectedValue("Nenhum download ativo com id 'patch'");
    await expect(cancelPatchDownload()).rejects.toBe("Nenhum download ativo com id 'patch'");
    await expect(controlDownload('cliente', 'pausar')).rejects.toBe("Nenhum download ativo com id 'patch'");
  });
});
