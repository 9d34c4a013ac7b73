import { beforeEach, describe, expect, it } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import { checkServerStatus, STATUS_OFFLINE } from './status';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

describe('checkServerStatus', () => {
  it('answers the command without arguments', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 42 }));
    await expect(checkServerStatus()).resolves.toEqual({ login_online: true, server_online: true, latencia_ms: 42 });
    expect(fake.calls).toEqual([{ command: 'verificar_status_servidores', args: {} }]);
  });

  it.each([
    ['a rejected call', () => Promise.reject('falhou')],
    ['no answer value', () => null],
  ])('treats %s as both servers down, without rejecting', async (_name, handler) => {
    fake.on('verificar_status_servidores', handler);
    const s = await checkServerStatus();
    expect(s).toEqual({ login_online: false, server_online: false, latencia_ms: null });
    s.login_online = true; // the caller's copy; the shared value stays
    expect(STATUS_OFFLINE.login_online).toBe(false);
  });
});
