import { fireEvent, screen, waitFor, within } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../i18n';
import { faqCache, resetFaqCache, type FaqEntry, type Ticket } from '../portal/support/api';
import { bodiesTo, countOf, renderAs } from '../portal/testing';
import { deferred, flush, type ApiHandler, type ApiRoute } from '../test/bridge';
import { SupportManager } from './SupportManager';

const HOSTILE = '<img src=x onerror="window.__pwned=1">\nsegunda linha';
const ticket = (over: Partial<Ticket> = {}): Ticket => ({
  id: 7,
  assunto: 'Preso na parede',
  categoria: 'bug_jogo',
  severidade: 'alta',
  personagem: 'Thrall',
  status: 'aberto',
  atualizadoEm: new Date(Date.now() - 2 * 3600_000).toISOString(),
  usuario: { nomeUsuario: 'thrall' },
  ...over,
});
const withMessages = (over: Partial<Ticket> = {}) =>
  ticket({
    mensagens: [
      { autorTipo: 'usuario', criadoEm: new Date().toISOString(), mensagem: HOSTILE, imagemUrl: 'https://cdn.example/shot.png' },
      { autorTipo: 'admin', criadoEm: new Date().toISOString(), mensagem: 'Resolvido?', imagemUrl: 'javascript:alert(1)' },
    ],
    ...over,
  });
const FAQ: FaqEntry[] = [
  { id: 1, pergunta: 'Como?', resposta: 'Assim.', perguntaEn: 'How?', respostaEn: 'Like so.', ordem: 1 },
  { id: 2, pergunta: 'Onde?', resposta: 'Ali.', perguntaEn: null, respostaEn: null, ordem: 2 },
];

type Routes = Record<string, ApiRoute | ApiHandler>;
const base = (over: Routes = {}): Routes => ({
  'GET /api/tickets': { data: [ticket(), ticket({ id: 8, assunto: 'Sem usuário', status: 'fechado', usuario: undefined })] },
  'GET /api/tickets/7': { data: withMessages() },
  'GET /api/faqs': { data: FAQ },
  ...over,
});

const rowOf = (id: number) => document.querySelector(`[data-ticket-id="${id}"]`) as HTMLElement;
const view = () => screen.getByTestId('admin-ticket-view');
const select = () => screen.getByTestId('ticket-status-select') as HTMLSelectElement;

beforeEach(() => {
  resetFaqCache();
  setLocale('en');
});

describe('SupportManager: tickets', () => {
  it('lists every ticket with status, player ("—" without one), category and age; the filter keeps the order', async () => {
    await renderAs('staff', () => <SupportManager />, base());
    expect(rowOf(7)).toHaveTextContent('Preso na parede');
    expect(rowOf(7)).toHaveTextContent('Open');
    expect(rowOf(7)).toHaveTextContent('thrall');
    expect(rowOf(7)).toHaveTextContent('Game bug');
    expect(rowOf(7)).toHaveTextContent('2h ago');
    expect(rowOf(8)).toHaveTextContent('—');
    fireEvent.click(document.querySelector('[data-filter="fechado"]')!);
    expect(rowOf(7)).toBeNull();
    expect(rowOf(8)).toBeInTheDocument();
    fireEvent.click(document.querySelector('[data-filter="resolvido"]')!);
    expect(screen.getByText('No tickets found.')).toBeInTheDocument();
  });

  it('the view shows the conversation; player text stays text and only web images are shown', async () => {
    await renderAs('staff', () => <SupportManager />, base());
    fireEvent.click(rowOf(7));
    await waitFor(() => expect(view()).toBeInTheDocument());
    expect(view()).toHaveTextContent('thrall');
    expect(view()).toHaveTextContent('High');
    expect(view()).toHaveTextContent('Personagem: Thrall');
    const [player, staff] = Array.from(view().querySelectorAll('[data-author]'));
    expect(player).toHaveTextContent('thrall');
    expect(player.querySelector('p.whitespace-pre-wrap')!.textContent).toBe(HOSTILE);
    expect(player.querySelectorAll('img')).toHaveLength(1);
    expect(player.querySelector('img')).toHaveAttribute('alt', 'Anexo');
    expect(staff).toHaveTextContent('You (Staff)');
    expect(staff.querySelector('img')).toBeNull();
    expect((window as { __pwned?: unknown }).__pwned).toBeUndefined();
    fireEvent.click(player.querySelector('img')!);
    expect(screen.getByTestId('image-viewer').querySelector('img')).toHaveAttribute('src', 'https://cdn.example/shot.png');
    expect(select().value).toBe('aberto');
  });

  it('a reply is sent trimmed without an image, the view and list refresh; blanks are not sent; a failure keeps the text', async () => {
    let fail = false;
    const { fake } = await renderAs('staff', () => <SupportManager />, base({ 'POST /api/tickets/7': () => (fail ? { status: 500, data: { erro: 'x' } } : { data: { ok: true } }) }));
    fireEvent.click(rowOf(7));
    await waitFor(() => expect(view()).toBeInTheDocument());
    const box = screen.getByTestId('ticket-reply') as HTMLTextAreaElement;
    const send = screen.getByText('Send').closest('button')!;
    fireEvent.input(box, { target: { value: '   ' } });
    expect(send).toBeDisabled();
    fireEvent.submit(box.closest('form')!);
    await flush();
    expect(countOf(fake, 'POST /api/tickets/7')).toBe(0);

    fireEvent.input(box, { target: { value: '  Já corrigimos.\n' } });
    fireEvent.click(send);
    await waitFor(() => expect(box.value).toBe(''));
    expect(bodiesTo(fake, 'POST', '/api/tickets/7')).toEqual([{ mensagem: 'Já corrigimos.' }]);
    expect(countOf(fake, 'GET /api/tickets/7')).toBe(2);
    await waitFor(() => expect(countOf(fake, 'GET /api/tickets')).toBe(2));

    fail = true;
    fireEvent.input(box, { target: { value: 'De novo' } });
    fireEvent.click(send);
    await waitFor(() => expect(send).not.toBeDisabled());
    expect(box.value).toBe('De novo');
  });

  it('an accepted reply is cleared even when the refresh fails, so a second press cannot post it again', async () => {
    let posted = false;
    const { fake } = await renderAs(
      'staff',
      () => <SupportManager />,
      base({
        'GET /api/tickets/7': () => (posted ? { status: 500, data: {} } : { data: withMessages() }),
        'POST /api/tickets/7': () => {
          posted = true;
          return { data: { ok: true } };
        },
      }),
    );
    fireEvent.click(rowOf(7));
    await waitFor(() => expect(view()).toBeInTheDocument());
    const box = screen.getByTestId('ticket-reply') as HTMLTextAreaElement;
    const send = screen.getByText('Send').closest('button')!;
    fireEvent.input(box, { target: { value: 'Já corrigimos.' } });
    fireEvent.click(send);
    await waitFor(() => expect(box.value).toBe(''));
    expect(send).toBeDisabled();
    fireEvent.click(send);
    await flush(10);
    expect(countOf(fake, 'POST /api/tickets/7')).toBe(1);
    expect(view()).toBeInTheDocument();
    await waitFor(() => expect(countOf(fake, 'GET /api/tickets')).toBe(2));
  });

  it('a failed status change puts the selector back to the real status; a good one refreshes view and list', async () => {
    const answer = deferred<ApiRoute>();
    let status = 'aberto';
    const { fake } = await renderAs(
      'staff',
      () => <SupportManager />,
      base({
        'GET /api/tickets/7': () => ({ data: withMessages({ status }) }),
        'PATCH /api/tickets/7': (req) => answer.promise.then((r) => ((status = r.status ? status : (req.body as { status: string }).status), r)),
      }),
    );
    fireEvent.click(rowOf(7));
    await waitFor(() => expect(view()).toBeInTheDocument());
    fireEvent.change(select(), { target: { value: 'resolvido' } });
    expect(select()).toBeDisabled();
    answer.resolve({ status: 500, data: { erro: 'falhou' } });
    await waitFor(() => expect(select()).not.toBeDisabled());
    expect(select().value).toBe('aberto');

    const ok = deferred<ApiRoute>();
    fake.api({ 'PATCH /api/tickets/7': (req) => ok.promise.then((r) => ((status = (req.body as { status: string }).status), r)) });
    fireEvent.change(select(), { target: { value: 'fechado' } });
    ok.resolve({ data: { ok: true } });
    await waitFor(() => expect(screen.queryByTestId('ticket-reply')).toBeNull()); // closed: no reply box
    expect(select().value).toBe('fechado');
    expect(bodiesTo(fake, 'PATCH', '/api/tickets/7')).toEqual([{ status: 'resolvido' }, { status: 'fechado' }]);
  });

  it('the menu offers every status but the current one, and deletes only on the confirming click', async () => {
    const { fake } = await renderAs('staff', () => <SupportManager />, base({ 'PATCH /api/tickets/7': { data: {} }, 'DELETE /api/tickets/7': { data: {} } }));
    fireEvent.contextMenu(rowOf(7), { clientX: 3, clientY: 3 });
    const items = screen.getAllByRole('menuitem').map((b) => b.textContent);
    expect(items).toEqual(['Open ticket', 'Mark as: In review', 'Mark as: Answered', 'Mark as: Resolved', 'Mark as: Closed', 'Delete ticket']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Mark as: Resolved' }));
    await waitFor(() => expect(bodiesTo(fake, 'PATCH', '/api/tickets/7')).toEqual([{ status: 'resolvido' }]));
    fireEvent.contextMenu(rowOf(7), { clientX: 3, clientY: 3 });
    const del = screen.getByRole('menuitem', { name: 'Delete ticket' });
    fireEvent.click(del);
    expect(del).toHaveTextContent('Confirm deletion?');
    expect(countOf(fake, 'DELETE /api/tickets/7')).toBe(0);
    fireEvent.click(del);
    await waitFor(() => expect(countOf(fake, 'DELETE /api/tickets/7')).toBe(1));
  });

  it('under es the manager speaks Portuguese while the shared labels follow the interface', async () => {
    setLocale('es');
    await renderAs('staff', () => <SupportManager />, base());
    expect(screen.getByText('Chamados')).toBeInTheDocument();
    expect(screen.getByText('Todos')).toBeInTheDocument();
    expect(rowOf(7)).toHaveTextContent('Abierto');
    expect(rowOf(7)).toHaveTextContent('Bug del juego');
    fireEvent.click(rowOf(8));
    await waitFor(() => expect(screen.getByText('Carregando chamado...')).toBeInTheDocument());
  });
});

describe('SupportManager: FAQ', () => {
  const openFaq = () => fireEvent.click(document.querySelector('[data-subtab="faq"]')!);
  const input = (id: string, value: string) => fireEvent.input(document.getElementById(id)!, { target: { value } });

  it('loads with the cache skipped and refreshed; rows show order and the EN mark', async () => {
    faqCache.dados = [FAQ[0]];
    faqCache.timestamp = Date.now();
    const { fake } = await renderAs('staff', () => <SupportManager />, base());
    openFaq();
    expect(countOf(fake, 'GET /api/faqs')).toBe(1);
    const rows = Array.from(document.querySelectorAll('[data-faq-id]'));
    expect(rows).toHaveLength(2);
    expect(rows[0]).toHaveTextContent('Ordem: 1');
    expect(rows[0]).toHaveTextContent('EN ✓');
    expect(rows[1]).not.toHaveTextContent('EN ✓');
    expect(faqCache.dados).toHaveLength(2);
  });

  it.each([
    ['12abc', 12],
    ['-3', -3],
    ['abc', 0],
    ['', 0],
  ])('saving with the order %j sends %d; blank English texts go as null', async (ordem, sent) => {
    const { fake } = await renderAs('staff', () => <SupportManager />, base({ 'POST /api/faqs': { data: {} } }));
    openFaq();
    fireEvent.click(screen.getByText('New FAQ'));
    input('faq-pergunta', ' P? ');
    input('faq-resposta', ' R. ');
    input('faq-pergunta-en', '   ');
    input('faq-ordem', ordem);
    fireEvent.submit(screen.getByTestId('faq-form'));
    await waitFor(() => expect(screen.queryByTestId('faq-form')).toBeNull());
    expect(bodiesTo(fake, 'POST', '/api/faqs')).toEqual([{ pergunta: 'P?', resposta: 'R.', perguntaEn: null, respostaEn: null, ordem: sent }]);
    await waitFor(() => expect(countOf(fake, 'GET /api/faqs')).toBe(2));
  });

  it('a blank Portuguese answer sends nothing; editing sends a PUT; a refused save keeps the form', async () => {
    const { fake } = await renderAs('staff', () => <SupportManager />, base({ 'PUT /api/faqs/2': { status: 400, data: { erro: 'x' } } }));
    openFaq();
    fireEvent.click(screen.getByText('New FAQ'));
    input('faq-pergunta', 'P?');
    fireEvent.submit(screen.getByTestId('faq-form'));
    await flush();
    expect(countOf(fake, 'POST /api/faqs')).toBe(0);

    fireEvent.click(document.querySelector('[data-faq-id="2"] [data-action="edit-faq"]')!);
    expect((document.getElementById('faq-pergunta') as HTMLInputElement).value).toBe('Onde?');
    expect((document.getElementById('faq-pergunta-en') as HTMLInputElement).value).toBe('');
    expect((document.getElementById('faq-ordem') as HTMLInputElement).value).toBe('2');
    fireEvent.submit(screen.getByTestId('faq-form'));
    await waitFor(() => expect(countOf(fake, 'PUT /api/faqs/2')).toBe(1));
    await flush();
    expect(screen.getByTestId('faq-form')).toBeInTheDocument();
    expect(bodiesTo(fake, 'PUT', '/api/faqs/2')).toEqual([{ pergunta: 'Onde?', resposta: 'Ali.', perguntaEn: null, respostaEn: null, ordem: 2 }]);
  });

  it('"New FAQ": closes a form open for an entry, clears one open for a new entry', async () => {
    await renderAs('staff', () => <SupportManager />, base());
    openFaq();
    fireEvent.click(document.querySelector('[data-faq-id="1"] [data-action="edit-faq"]')!);
    fireEvent.click(screen.getByText('New FAQ'));
    expect(screen.queryByTestId('faq-form')).toBeNull();
    fireEvent.click(screen.getByText('New FAQ'));
    input('faq-pergunta', 'rascunho');
    fireEvent.click(screen.getByText('New FAQ'));
    expect(screen.getByTestId('faq-form')).toBeInTheDocument();
    expect((document.getElementById('faq-pergunta') as HTMLInputElement).value).toBe('');
  });

  it('the row deletes at once, the menu after a confirming click; switching sub-tabs keeps the FAQ form', async () => {
    const { fake } = await renderAs('staff', () => <SupportManager />, base({ 'DELETE /api/faqs/1': { data: {} }, 'DELETE /api/faqs/2': { data: {} } }));
    openFaq();
    fireEvent.click(document.querySelector('[data-faq-id="1"] [data-action="delete-faq"]')!);
    await waitFor(() => expect(countOf(fake, 'DELETE /api/faqs/1')).toBe(1));
    fireEvent.contextMenu(document.querySelector('[data-faq-id="2"]')!, { clientX: 1, clientY: 1 });
    const del = screen.getByRole('menuitem', { name: 'Delete FAQ' });
    fireEvent.click(del);
    expect(countOf(fake, 'DELETE /api/faqs/2')).toBe(0);
    fireEvent.click(del);
    await waitFor(() => expect(countOf(fake, 'DELETE /api/faqs/2')).toBe(1));

    fireEvent.click(screen.getByText('New FAQ'));
    input('faq-pergunta', 'meio escrito');
    fireEvent.click(document.querySelector('[data-subtab="tickets"]')!);
    openFaq();
    expect((document.getElementById('faq-pergunta') as HTMLInputElement).value).toBe('meio escrito');
    expect(within(screen.getByTestId('faq-tab')).getByTestId('faq-form')).toBeInTheDocument();
  });
});
