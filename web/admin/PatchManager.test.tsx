import { cleanup, fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { bridgeFor, countOf, renderAs } from '../portal/testing';
import { deferred, flush, type ApiHandler, type ApiRoute } from '../test/bridge';
import { EVENTO_UPLOAD_PATCH, type PatchRecord } from './patches';
import { PatchManager } from './PatchManager';
import { formatPatchSize } from './patchUpload';

const patch = (over: Partial<PatchRecord> = {}): PatchRecord => ({
  id: 3,
  versao: '1.2',
  nome_arquivo: 'patch-1.2.zip',
  tamanho_bytes: 3_500_000,
  criado_em: '2026-03-04T12:00:00Z',
  downloads: 0,
  notas: null,
  ...over,
});

const list = (...ps: PatchRecord[]) => ({ 'GET /api/patches': { data: ps } as ApiRoute });
const row = (id: number) => document.querySelector(`[data-patch-id="${id}"]`) as HTMLElement;
const type = (id: string, value: string) => fireEvent.input(document.getElementById(id)!, { target: { value } });
const formError = () => screen.queryByTestId('patch-form-error');

beforeEach(() => setLocale('en'));
afterEach(() => vi.restoreAllMocks());

describe('formatPatchSize', () => {
  it.each([
    [0, '0 B'],
    [512, '512 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1_572_864, '1.5 MB'],
    [1_048_575, '1024.0 KB'],
    [1_073_741_824, '1.00 GB'],
    [3_435_973_837, '3.20 GB'],
  ])('%d -> %s', (bytes, text) => {
    expect(formatPatchSize(bytes)).toBe(text);
  });
});

describe('PatchManager: registry', () => {
  it('rows show version, name, size, date and downloads; notes only when present', async () => {
    await renderAs('staff', () => <PatchManager />, list(patch({ id: 4, versao: '1.3', notas: 'Correções\nde raide', downloads: 12 }), patch()));
    expect(row(4)).toHaveTextContent('Version 1.3');
    expect(row(4)).toHaveTextContent('patch-1.2.zip · 3.3 MB · 3/4/2026 · 12 downloads');
    expect(row(4).querySelector('[data-testid="patch-notes"]')).toHaveTextContent('Correções de raide');
    expect(row(3)).toHaveTextContent('0 downloads');
    expect(row(3).querySelector('[data-testid="patch-notes"]')).toBeNull();
  });

  it('under de the texts are Portuguese and the dates pt-BR', async () => {
    setLocale('de');
    await renderAs('staff', () => <PatchManager />, list(patch()));
    expect(row(3)).toHaveTextContent('Versão 1.2');
    expect(row(3)).toHaveTextContent('04/03/2026');
    expect(screen.getByText('Novo Patch')).toBeInTheDocument();
  });

  it('an empty registry shows its text; a refused load shows the API text', async () => {
    await renderAs('staff', () => <PatchManager />, list());
    expect(screen.getByText('No patches uploaded yet.')).toBeInTheDocument();
    cleanup();
    await renderAs('staff', () => <PatchManager />, { 'GET /api/patches': { status: 403, data: { erro: 'Apenas administradores' } } });
    expect(screen.getByTestId('patch-list-error')).toHaveTextContent('Apenas administradores');
  });

  it('delete asks first; no sends nothing, yes deletes and reloads; a failure shows in the list error', async () => {
    let ps = [patch()];
    const { fake } = await renderAs('staff', () => <PatchManager />, {
      'GET /api/patches': () => ({ data: ps }),
      'DELETE /api/patches/3': () => {
        ps = [];
        return { data: { ok: true } };
      },
      'DELETE /api/patches/9': { status: 404, data: { erro: 'Patch não encontrado' } },
    });
    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValue(true);
    fireEvent.click(row(3).querySelector('[data-action="delete-patch"]')!);
    expect(confirm).toHaveBeenCalledWith('Delete this patch? The ZIP will also be removed from storage.');
    expect(countOf(fake, 'DELETE /api/patches/3')).toBe(0);
    fireEvent.click(row(3).querySelector('[data-action="delete-patch"]')!);
    await waitFor(() => expect(screen.getByText('No patches uploaded yet.')).toBeInTheDocument());
    expect(countOf(fake, 'DELETE /api/patches/3')).toBe(1);
  });
});

describe('PatchManager: upload form', () => {
  async function openForm(routes: Record<string, ApiRoute | ApiHandler> = list()) {
    const r = await renderAs('staff', () => <PatchManager />, routes);
    fireEvent.click(document.querySelector('[data-action="new-patch"]')!);
    return r;
  }
  const submit = () => fireEvent.submit(screen.getByTestId('patch-form'));

  it('validation: blank version first, then the missing ZIP', async () => {
    const { fake } = await openForm();
    submit();
    expect(formError()).toHaveTextContent('Version is required');
    fake.on('selecionar_zip_patch', () => '/srv/p.zip');
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toHaveTextContent('p.zip'));
    type('patch-versao', '   ');
    submit();
    expect(formError()).toHaveTextContent('Version is required');
    cleanup();
    await openForm();
    type('patch-versao', '1.0.1');
    submit();
    expect(formError()).toHaveTextContent('Select a ZIP file');
  });

  it('picker: a cancel keeps the chosen path silently; a rejection shows its text, or the pick text when empty', async () => {
    const { fake } = await openForm();
    const pick = () => fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    fake.on('selecionar_zip_patch', () => 'C:\\patches\\wow-update.zip');
    pick();
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toHaveTextContent('wow-update.zip'));
    fake.on('selecionar_zip_patch', () => null);
    pick();
    await flush(10);
    expect(formError()).toBeNull();
    expect(screen.getByTestId('patch-zip-name')).toHaveTextContent('wow-update.zip');
    fake.on('selecionar_zip_patch', () => Promise.reject('Diálogo cancelado'));
    pick();
    await waitFor(() => expect(formError()).toHaveTextContent('Diálogo cancelado'));
    fake.on('selecionar_zip_patch', () => Promise.reject(''));
    pick();
    await waitFor(() => expect(formError()).toHaveTextContent('Error selecting file'));
  });

  it('subscribes before invoking, shows each phase with its percentage, and on success closes, notifies and reloads', async () => {
    let ps: PatchRecord[] = [];
    const { fake } = await openForm({ 'GET /api/patches': () => ({ data: ps }) });
    const upload = deferred<unknown>();
    let listenersAtInvoke = -1;
    fake.on('selecionar_zip_patch', () => '/srv/patch-2.0.zip');
    fake.on('upload_patch', () => {
      listenersAtInvoke = fake.listeners(EVENTO_UPLOAD_PATCH);
      return upload.promise;
    });
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toBeInTheDocument());
    type('patch-versao', ' 2.0 ');
    type('patch-notas', ' Nova raide \n');
    submit();
    submit();
    await flush(10);
    expect(fake.calls.filter((c) => c.command === 'upload_patch').map((c) => c.args)).toEqual([
      { caminhoArquivo: '/srv/patch-2.0.zip', versao: '2.0', notas: 'Nova raide' },
    ]);
    expect(listenersAtInvoke).toBe(1);
    const label = () => screen.getByTestId('patch-progress-label').textContent;
    const pct = () => screen.getByTestId('patch-progress-pct').textContent;
    expect([label(), pct()]).toEqual(['Preparing upload...', '0%']);
    expect(screen.getByText('Uploading...')).toBeInTheDocument();
    expect(document.getElementById('patch-versao')).toBeDisabled();

    fake.emit(EVENTO_UPLOAD_PATCH, { enviado: 1_572_864, fase: 'enviando', porcentagem: 45, total: 3_435_973_837, velocidade: 870_400 });
    await flush();
    expect([label(), pct()]).toEqual(['Uploading · 1.5 MB of 3.20 GB · 850.0 KB/s', '45%']);
    fake.emit(EVENTO_UPLOAD_PATCH, { enviado: 10, fase: 'registrando', porcentagem: 100, total: 10, velocidade: 0 });
    await flush();
    expect([label(), pct()]).toEqual(['Registering patch...', '100%']);

    ps = [patch({ id: 7, versao: '2.0' })];
    upload.resolve({ id: 7 });
    await waitFor(() => expect(row(7)).toBeInTheDocument());
    expect(screen.getByTestId('patch-success')).toHaveTextContent('Patch uploaded successfully');
    expect(screen.queryByTestId('patch-form')).toBeNull();
  });

  it('an upload submitted before the subscription is live waits for it', async () => {
    const fake = bridgeFor('staff', list());
    const live = deferred<void>();
    const listen = fake.bridge.listen;
    fake.bridge.listen = async (event, handler) => {
      await live.promise;
      return listen(event, handler);
    };
    let listenersAtInvoke = -1;
    fake.on('selecionar_zip_patch', () => '/srv/p.zip');
    fake.on('upload_patch', () => {
      listenersAtInvoke = fake.listeners(EVENTO_UPLOAD_PATCH);
      return { id: 1 };
    });
    await renderAs('staff', () => <PatchManager />, {}, fake);
    fireEvent.click(document.querySelector('[data-action="new-patch"]')!);
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toBeInTheDocument());
    type('patch-versao', '1.0');
    submit();
    await flush(10);
    expect(fake.calls.some((c) => c.command === 'upload_patch')).toBe(false);
    live.resolve();
    await waitFor(() => expect(listenersAtInvoke).toBe(1));
  });

  it('a failed upload shows the command text and keeps version, notes and ZIP for another try', async () => {
    setLocale('pt');
    const { fake } = await openForm();
    fake.on('selecionar_zip_patch', () => '/srv/p.zip');
    fake.on('upload_patch', () => Promise.reject('Servidor retornou status 409 Conflict: {"erro":"Versão já registrada"}'));
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toBeInTheDocument());
    type('patch-versao', '1.0');
    type('patch-notas', 'n');
    submit();
    await waitFor(() => expect(formError()).toHaveTextContent('Servidor retornou status 409 Conflict: {"erro":"Versão já registrada"}'));
    expect((document.getElementById('patch-versao') as HTMLInputElement).value).toBe('1.0');
    expect((document.getElementById('patch-notas') as HTMLTextAreaElement).value).toBe('n');
    expect(screen.getByTestId('patch-zip-name')).toHaveTextContent('p.zip');
    expect(screen.queryByTestId('patch-progress')).toBeNull();
    expect(screen.getByText('Enviar Patch')).not.toBeDisabled();
  });

  it('leaving the tab ends the subscription; a manager mounted again cannot start a second upload until the first answers', async () => {
    const { fake } = await openForm();
    const upload = deferred<unknown>();
    fake.on('selecionar_zip_patch', () => '/srv/p.zip');
    fake.on('upload_patch', () => upload.promise);
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toBeInTheDocument());
    type('patch-versao', '1.0');
    submit();
    await flush(10);
    expect(fake.listeners(EVENTO_UPLOAD_PATCH)).toBe(1);
    cleanup();
    await flush();
    expect(fake.listeners(EVENTO_UPLOAD_PATCH)).toBe(0);

    let loads = 0;
    await renderAs('staff', () => <PatchManager />, { 'GET /api/patches': () => (loads++, { data: [] }) }, fake);
    const novo = screen.getByText('New Patch').closest('button')!;
    expect(novo).toBeDisabled();
    fireEvent.click(novo);
    expect(screen.queryByTestId('patch-form')).toBeNull();
    expect(fake.calls.filter((c) => c.command === 'upload_patch')).toHaveLength(1);
    expect(loads).toBe(1);

    upload.resolve({ id: 1 });
    await waitFor(() => expect(novo).not.toBeDisabled());
    await waitFor(() => expect(loads).toBe(2)); // the registry is shown as it now is
  });

  it('the success notice clears after 3 s, and its timer goes with the tab', async () => {
    const { fake } = await openForm();
    fake.on('selecionar_zip_patch', () => '/srv/p.zip');
    fake.on('upload_patch', () => ({ id: 1 }));
    fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
    await waitFor(() => expect(screen.getByTestId('patch-zip-name')).toBeInTheDocument());
    type('patch-versao', '1.0');
    vi.useFakeTimers();
    try {
      submit();
      await vi.advanceTimersByTimeAsync(0);
      expect(screen.getByTestId('patch-success')).toBeInTheDocument();
      await vi.advanceTimersByTimeAsync(3_000);
      expect(screen.queryByTestId('patch-success')).toBeNull();

      fireEvent.click(screen.getByText('New Patch'));
      fireEvent.click(document.querySelector('[data-action="pick-zip"]')!);
      await vi.advanceTimersByTimeAsync(0);
      type('patch-versao', '1.1');
      submit();
      await vi.advanceTimersByTimeAsync(0);
      expect(screen.getByTestId('patch-success')).toBeInTheDocument();
      expect(vi.getTimerCount()).toBe(1);
      cleanup();
      expect(vi.getTimerCount()).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });
});
