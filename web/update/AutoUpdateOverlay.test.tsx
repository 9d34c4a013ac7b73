import { fireEvent, render, screen } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import type { InfoAtualizacao } from './api';
import { AutoUpdateOverlay } from './AutoUpdateOverlay';

let fake: FakeBridge;
const info = (disponivel: boolean): InfoAtualizacao => ({
  versao_remota: disponivel ? '0.4.0' : '0.3.18',
  versao_local: '0.3.18',
  atualizacao_disponivel: disponivel,
  url_download: 'https://storage/corvanta/launcher/corvanta-launcher-0.4.0',
  notas: '',
});

beforeEach(() => {
  fake = installBridge();
  setLocale('en');
});

const commands = () => fake.calls.map((c) => c.command);
const overlay = () => document.querySelector('[data-testid="auto-update-overlay"]');

describe('AutoUpdateOverlay', () => {
  it('without a marker and nothing newer: shows nothing and writes nothing to the console', async () => {
    const warn = vi.spyOn(console, 'warn');
    const error = vi.spyOn(console, 'error');
    fake.on('verificar_flag_update', () => false);
    fake.on('verificar_atualizacao', () => info(false));
    render(() => <AutoUpdateOverlay />);
    await flush(10);
    expect(commands()).toEqual(['verificar_flag_update', 'verificar_atualizacao']);
    expect(overlay()).toBeNull();
    expect(warn).not.toHaveBeenCalled();
    expect(error).not.toHaveBeenCalled();
  });

  it('a newer launcher without a marker: covers the window, cannot be dismissed and hands over', async () => {
    const handover = deferred<null>();
    fake.on('verificar_flag_update', () => false);
    fake.on('verificar_atualizacao', () => info(true));
    fake.on('iniciar_updater', () => handover.promise); // the process ends: never answered
    render(() => <AutoUpdateOverlay />);
    await flush(10);
    expect(fake.calls.at(-1)).toEqual({
      command: 'iniciar_updater',
      args: { urlDownload: 'https://storage/corvanta/launcher/corvanta-launcher-0.4.0', versaoAlvo: '0.4.0' },
    });
    expect(overlay()?.getAttribute('data-estado')).toBe('atualizando');
    expect(overlay()?.className).toContain('z-[9999]');
    expect(screen.getByText('Preparing update')).toBeInTheDocument();
    expect(screen.getByText(/New version\s+0\.4\.0/)).toBeInTheDocument();
    expect(screen.getByText('The update window will open shortly...')).toBeInTheDocument();
    expect(overlay()?.querySelector('button')).toBeNull();
    expect(document.activeElement).toBe(overlay());
  });

  it('a counting marker and the update still available: stays hidden with the anti-loop warning, keeps the marker', async () => {
    const warn = vi.spyOn(console, 'warn');
    fake.on('verificar_flag_update', () => true);
    fake.on('verificar_atualizacao', () => info(true));
    render(() => <AutoUpdateOverlay />);
    await flush(10);
    expect(commands()).toEqual(['verificar_flag_update', 'verificar_atualizacao']);
    expect(warn).toHaveBeenCalledWith('[AUTO-UPDATE] Update anterior falhou, versão ainda é antiga. Flag anti-loop ativo.');
    expect(overlay()).toBeNull();
  });

  it('a counting marker after a successful update: removes the marker', async () => {
    fake.on('verificar_flag_update', () => true);
    fake.on('verificar_atualizacao', () => info(false));
    fake.on('remover_flag_update', () => null);
    render(() => <AutoUpdateOverlay />);
    await flush(10);
    expect(commands()).toEqual(['verificar_flag_update', 'verificar_atualizacao', 'remover_flag_update']);
    expect(overlay()).toBeNull();
  });

  it.each([
    ['the check', 'verificar_atualizacao', 'Erro ao verificar atualização: error sending request for url (x)'],
    ['the hand-over', 'iniciar_updater', 'Erro ao copiar executável para temp: No space left on device'],
    [
      'a hand-over refused for a system-installed launcher',
      'iniciar_updater',
      'O launcher foi instalado pelo sistema e não pode se atualizar sozinho: atualize-o pelo gerenciador de pacotes do sistema.',
    ],
  ])('a failure of %s shows the error layer until Continue', async (_name, failing, text) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    fake.on('verificar_flag_update', () => false);
    fake.on('verificar_atualizacao', () => info(true));
    fake.on(failing, () => {
      throw text;
    });
    render(() => <AutoUpdateOverlay />);
    await flush(10);
    expect(overlay()?.getAttribute('data-estado')).toBe('erro');
    // The layer holds the keyboard focus, so the arrow and page keys scroll it.
    expect(document.activeElement).toBe(overlay());
    expect(screen.getByText('Update check failed')).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith('[AUTO-UPDATE] Erro:', text);
    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
    expect(overlay()).toBeNull();
  });
});
