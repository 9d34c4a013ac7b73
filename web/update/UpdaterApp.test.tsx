import { fireEvent, render, screen } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import { ESPERA_FECHAR_MS, UpdaterApp } from './UpdaterApp';

let fake: FakeBridge;
const args = { exe_original: '/opt/corvanta/corvanta-launcher', url: 'https://storage/l', versao_alvo: '0.4.0', extra: 1 };

beforeEach(() => {
  fake = installBridge();
  fake.bridge.label = 'updater';
  setLocale('en');
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => vi.useRealTimers());

describe('UpdaterApp', () => {
  it('subscribes before reading its arguments, shows "Conectando..." then the bar, closes 1.5 s after success', async () => {
    vi.useFakeTimers();
    const order: string[] = [];
    const replaced = deferred<null>();
    const listen = fake.bridge.listen;
    fake.bridge.listen = (event, handler) => {
      order.push(`listen:${event}`);
      return listen(event, handler);
    };
    fake.on('ler_args_updater', () => {
      order.push('ler_args_updater');
      return args;
    });
    fake.on('baixar_e_substituir', () => replaced.promise);
    render(() => <UpdaterApp />);
    await flush(10);
    expect(order).toEqual(['listen:progresso-atualizacao', 'ler_args_updater']);
    expect(fake.calls.at(-1)).toEqual({
      command: 'baixar_e_substituir',
      args: { url: 'https://storage/l', exeOriginal: '/opt/corvanta/corvanta-launcher' },
    });
    expect(screen.getByText('Downloading update...')).toBeInTheDocument();
    expect(screen.getByText('Conectando...')).toBeInTheDocument();

    fake.emit('progresso-atualizacao', { baixado: 0, total: 0, porcentagem: 0, velocidade: 0, estado: 'baixando' });
    expect(screen.queryByText('Conectando...')).toBeNull();
    expect(screen.getByTestId('updater-bar').style.width).toBe('0%');
    expect(screen.getByTestId('updater-bytes').textContent).toBe('0 B / 0 B');
    expect(screen.getByTestId('updater-percent').textContent).toBe('0%');

    fake.emit('progresso-atualizacao', { baixado: 1536, total: 10485760, porcentagem: 42, velocidade: 9, estado: 'baixando' });
    expect(screen.getByTestId('updater-bar').style.width).toBe('42%');
    expect(screen.getByTestId('updater-bytes').textContent).toBe('1.5 KB / 10.0 MB');

    replaced.resolve(null);
    await flush(10);
    expect(fake.listeners('progresso-atualizacao')).toBe(0);
    expect(screen.getByText('Update complete!')).toBeInTheDocument();
    expect(screen.getByText('The launcher will open shortly...')).toBeInTheDocument();
    vi.advanceTimersByTime(ESPERA_FECHAR_MS - 1);
    expect(fake.windowOps).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(fake.windowOps).toEqual(['close']);
  });

  it.each([
    ['reading the arguments', 'ler_args_updater', 'Erro ao ler args do updater: No such file or directory'],
    ['the replacement', 'baixar_e_substituir', 'Não foi possível remover o executável antigo após 30 tentativas.'],
  ])('a failure of %s stays on screen with "Fechar" and nothing closes by itself', async (_n, failing, text) => {
    vi.useFakeTimers();
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    fake.on('ler_args_updater', () => args);
    fake.on(failing, () => {
      throw text;
    });
    render(() => <UpdaterApp />);
    await flush(10);
    expect(screen.getByText('Update check failed')).toBeInTheDocument();
    expect(screen.getByTestId('updater-erro').textContent).toBe(text);
    expect(error).toHaveBeenCalledWith('[UPDATER] Erro:', text);
    expect(fake.listeners('progresso-atualizacao')).toBe(0);
    vi.advanceTimersByTime(60000);
    expect(fake.windowOps).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    await flush();
    expect(fake.windowOps).toEqual(['close']);
  });
});
