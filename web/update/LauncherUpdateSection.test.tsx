import { fireEvent, render, screen } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import type { InfoAtualizacao } from './api';
import { LauncherUpdateSection } from './LauncherUpdateSection';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
  setLocale('en');
});

const newer: InfoAtualizacao = {
  versao_remota: '0.4.0',
  versao_local: '0.3.18',
  atualizacao_disponivel: true,
  url_download: 'https://storage/l',
  notas: 'Linha 1\nLinha 2',
};

const checkButton = () => screen.getByRole('button', { name: /Check for updates/ });

describe('LauncherUpdateSection', () => {
  it('runs no check by itself; while checking the button is disabled and a spinner row shows', async () => {
    const answer = deferred<InfoAtualizacao>();
    fake.on('verificar_atualizacao', () => answer.promise);
    render(() => <LauncherUpdateSection />);
    await flush();
    expect(fake.calls).toEqual([]);
    expect(screen.getByText('Launcher Updates')).toBeInTheDocument();
    fireEvent.click(checkButton());
    await flush();
    expect(checkButton()).toBeDisabled();
    expect(screen.getByText('Checking for updates...')).toBeInTheDocument();
    answer.resolve(newer);
    await flush();
    expect(checkButton()).not.toBeDisabled();
    expect(screen.queryByText('Checking for updates...')).toBeNull();
  });

  it('a newer version: current version, notes with their line breaks and the install button', async () => {
    fake.on('verificar_atualizacao', () => newer);
    fake.on('iniciar_updater', () => new Promise(() => {}));
    render(() => <LauncherUpdateSection />);
    fireEvent.click(checkButton());
    await flush();
    expect(screen.getByText('Current version:')).toBeInTheDocument();
    expect(screen.getByText('0.3.18')).toBeInTheDocument();
    expect(screen.getByText('New version available')).toBeInTheDocument();
    expect(screen.getByText('0.4.0')).toBeInTheDocument();
    const notes = screen.getByTestId('update-notes');
    expect(notes).toHaveTextContent('Release notes');
    expect(notes.querySelector('.whitespace-pre-line')?.textContent).toBe('Linha 1\nLinha 2');
    fireEvent.click(screen.getByRole('button', { name: /Download and install/ }));
    await flush();
    expect(fake.calls.at(-1)).toEqual({
      command: 'iniciar_updater',
      args: { urlDownload: 'https://storage/l', versaoAlvo: '0.4.0' },
    });
  });

  it('no notes: no notes panel; not newer: the up-to-date box and no install button', async () => {
    let answer: InfoAtualizacao = { ...newer, notas: '' };
    fake.on('verificar_atualizacao', () => answer);
    render(() => <LauncherUpdateSection />);
    fireEvent.click(checkButton());
    await flush();
    expect(screen.queryByTestId('update-notes')).toBeNull();
    expect(screen.getByRole('button', { name: /Download and install/ })).toBeInTheDocument();
    answer = { ...newer, versao_remota: '0.3.18', atualizacao_disponivel: false };
    fireEvent.click(checkButton());
    await flush();
    expect(screen.getByText('The launcher is up to date!')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Download and install/ })).toBeNull();
  });

  it('a failed check shows its text in the error box and clears the last result', async () => {
    let fail = false;
    fake.on('verificar_atualizacao', () => {
      if (fail) throw 'Servidor de atualização retornou status 404 Not Found';
      return newer;
    });
    render(() => <LauncherUpdateSection />);
    fireEvent.click(checkButton());
    await flush();
    fail = true;
    fireEvent.click(checkButton());
    await flush();
    expect(
      screen.getByText('Error checking for updates: Servidor de atualização retornou status 404 Not Found'),
    ).toBeInTheDocument();
    expect(screen.queryByText('New version available')).toBeNull();
  });
});
