import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import { appWindow, invoke, listen, openUrl, windowLabel } from './native';
import { updatePresence } from './presence';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});
afterEach(() => vi.restoreAllMocks());

describe('native bridge module', () => {
  it('passes command and arguments through and rejects with the plain error text', async () => {
    fake.on('eco', (args) => ({ recebido: args }));
    await expect(invoke('eco', { pastaJogo: '/x' })).resolves.toEqual({ recebido: { pastaJogo: '/x' } });
    await expect(invoke('nao_existe')).rejects.toBe('Command nao_existe not found');
    expect(fake.calls.map((c) => c.command)).toEqual(['eco', 'nao_existe']);
  });

  it('listens until the returned function is called', async () => {
    const seen: unknown[] = [];
    const off = await listen<{ porcentagem: number }>('progresso-download', (e) => seen.push(e.payload));
    fake.emit('progresso-download', { porcentagem: 10 });
    off();
    fake.emit('progresso-download', { porcentagem: 20 });
    expect(seen).toEqual([{ porcentagem: 10 }]);
    expect(fake.listeners('progresso-download')).toBe(0);
  });

  it('uses whatever bridge object is installed at the time of the call', async () => {
    await appWindow.minimize();
    const second = installBridge();
    await appWindow.close();
    await openUrl('https://corvanta.example');
    expect(fake.windowOps).toEqual(['minimize']);
    expect(second.windowOps).toEqual(['close']);
    expect(second.calls).toEqual([{ command: 'opener.openUrl', args: { url: 'https://corvanta.example' } }]);
    expect(windowLabel()).toBe('main');
  });

  it('rejects every operation when no bridge is installed', async () => {
    delete window.__CORVANTA__;
    await expect(invoke('x')).rejects.toBe('ponte nativa indisponível');
    await expect(appWindow.isMaximized()).rejects.toBe('ponte nativa indisponível');
    await expect(listen('e', () => {})).rejects.toBe('ponte nativa indisponível');
    expect(windowLabel()).toBe('');
  });
});

describe('updatePresence', () => {
  it('sends the state with null progress when none is given', async () => {
    await updatePresence('launcher');
    await updatePresence('baixando', 42);
    expect(fake.calls).toEqual([
      { command: 'atualizar_presenca', args: { estado: 'launcher', progresso: null } },
      { command: 'atualizar_presenca', args: { estado: 'baixando', progresso: 42 } },
    ]);
  });

  it('logs a failure to the console and never throws', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    fake.on('atualizar_presenca', () => Promise.reject('canal fechado'));
    await expect(updatePresence('jogando')).resolves.toBeUndefined();
    expect(log).toHaveBeenCalledWith('[DISCORD] Falha ao atualizar presence:', 'canal fechado');
  });
});
