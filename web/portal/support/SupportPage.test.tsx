import { fireEvent, screen, waitFor, within } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { deferred, flush, type ApiHandler, type ApiRoute, type FakeBridge } from '../../test/bridge';
import { bodiesTo, bridgeFor, countOf, renderAs } from '../testing';
import { resetFaqCache } from './api';
import { SupportPage } from './SupportPage';

beforeEach(() => {
  resetFaqCache();
  setLocale('en');
});

const SHOT = 'https://cdn.example/tickets/shot.png';
const ticket = (over: Record<string, unknown> = {}) => ({
  id: 7,
  assunto: 'Preso na parede',
  categoria: 'bug_jogo',
  severidade: 'alta',
  status: 'aberto',
  atualizadoEm: new Date(Date.now() - 2 * 3600_000).toISOString(),
  ...over,
});
const message = (over: Record<string, unknown> = {}) => ({
  autorTipo: 'usuario',
  criadoEm: new Date().toISOString(),
  mensagem: 'Olá',
  imagemUrl: null,
  ...over,
});
const FAQ = [
  { id: 1, pergunta: 'Pergunta 1?', resposta: 'Resposta 1', perguntaEn: 'Question 1?', respostaEn: 'Answer 1', ordem: 1 },
  { id: 2, pergunta: 'Pergunta 2?', resposta: 'Resposta 2', perguntaEn: '', respostaEn: '', ordem: 2 },
];

type Routes = Record<string, ApiRoute | ApiHandler>;

function baseRoutes(over: Routes = {}): Routes {
  return {
    'GET /api/tickets': { data: [ticket()] },
    'GET /api/faqs': { data: FAQ },
    'GET /api/personagens/me': { data: { personagens: [{ id: 1, nome: 'Thrall', nivel: 90, raca: 'Orc', classe: 'Xamã', online: true }] } },
    ...over,
  };
}

/** Makes the image picker answer a path and the upload answer `url`. */
function withUpload(fake: FakeBridge, url = SHOT) {
  fake.on('selecionar_imagem', () => '/home/p/shot.png');
  fake.on('upload_imagem', (args) => ({ id: 0, nome: 'shot.png', categoria: args.categoria, url_download: url }));
}

describe('SupportPage: loading', () => {
  it('nobody logged in: cards, disabled button, notice, FAQ, and no ticket or character request', async () => {
    const { fake } = await renderAs('nobody', () => <SupportPage />, baseRoutes());
    expect(screen.getByTestId('open-ticket-button')).toBeDisabled();
    expect(screen.getByTestId('support-login-notice')).toHaveTextContent('You need to be logged in');
    expect(screen.queryByTestId('ticket-list')).toBeNull();
    expect(screen.getByText('Question 1?')).toBeInTheDocument();
    expect(fake.apiCalls()).toEqual(['GET /api/auth/me', 'GET /api/faqs']);
  });

  it.each([
    ['a list', { data: [ticket(), ticket({ id: 8, assunto: 'Loja', categoria: 'loja_doacoes', status: 'respondido' })] }, 2, null],
    ['an empty list', { data: [] }, 0, 'No tickets yet.'],
    ['a failure', { status: 500, data: { erro: 'x' } }, 0, 'Error loading tickets.'],
    ['an answer that is no list', { data: { tickets: [] } }, 0, 'Error loading tickets.'],
  ])('ticket list: %s', async (_name, route, rows, text) => {
    await renderAs('player', () => <SupportPage />, baseRoutes({ 'GET /api/tickets': route }));
    expect(screen.queryAllByTestId('ticket-row')).toHaveLength(rows);
    expect(screen.getByTestId('ticket-count')).toHaveTextContent(`${rows} tickets`);
    if (text) expect(screen.getByText(text)).toBeInTheDocument();
  });

  it('a ticket row shows subject, status chip, category and age; unknown ids read as sent', async () => {
    await renderAs('player', () => <SupportPage />, baseRoutes({ 'GET /api/tickets': { data: [ticket({ status: 'arquivado', categoria: 'nova' })] } }));
    const row = screen.getByTestId('ticket-row');
    expect(row).toHaveTextContent('Preso na parede');
    expect(row).toHaveTextContent('arquivado');
    expect(row).toHaveTextContent('nova');
    expect(row).toHaveTextContent('2h ago');
  });

  it('the FAQ says it is empty only once the web API has answered so', async () => {
    // While the request runs (a hung web API): the loading line, no empty notice.
    const answer = deferred<ApiRoute>();
    await renderAs('player', () => <SupportPage />, baseRoutes({ 'GET /api/faqs': () => answer.promise }));
    expect(screen.getByTestId('faq-loading')).toHaveTextContent('Loading...');
    expect(screen.queryByText('No FAQs available.')).toBeNull();
    answer.resolve({ data: [] });
    await flush(30);
    expect(screen.queryByTestId('faq-loading')).toBeNull();
    expect(screen.getByText('No FAQs available.')).toBeInTheDocument();
  });

  it.each([
    ['an error status', { status: 500, data: {} }],
    ['a failed call', { fail: 'Erro na requisição: Timeout was reached' }],
  ])('a failed FAQ (%s) is silent: no loading line, no empty notice', async (_name, route) => {
    await renderAs('player', () => <SupportPage />, baseRoutes({ 'GET /api/faqs': route }));
    expect(screen.queryByTestId('faq-loading')).toBeNull();
    expect(screen.queryByText('No FAQs available.')).toBeNull();
    expect(screen.queryAllByTestId('faq-entry')).toHaveLength(0);
  });

  it('the FAQ accordion keeps one entry open and picks texts by language', async () => {
    await renderAs('nobody', () => <SupportPage />, baseRoutes());
    expect(screen.getAllByTestId('faq-answer')).toHaveLength(1);
    expect(screen.getByText('Answer 1')).toBeInTheDocument();
    // An empty English question falls back to the Portuguese one.
    fireEvent.click(screen.getByText('Pergunta 2?'));
    expect(screen.getAllByTestId('faq-answer').map((e) => e.textContent)).toEqual(['Resposta 2']);
    expect(screen.getByText('Pergunta 2?').closest('button')).toHaveAttribute('aria-expanded', 'true');
    fireEvent.click(screen.getByText('Pergunta 2?'));
    expect(screen.queryAllByTestId('faq-answer')).toHaveLength(0);
    setLocale('de');
    expect(screen.getByText('Pergunta 1?')).toBeInTheDocument();
    expect(screen.queryByText('Question 1?')).toBeNull();
  });

  it('loads the tickets of a player who logs in while the page is shown', async () => {
    const { fake, auth } = await renderAs('nobody', () => <SupportPage />, {
      ...baseRoutes(),
      'POST /api/auth/login': { data: { usuario: { id: 101, nomeUsuario: 'thrall' } } },
    });
    expect(countOf(fake, 'GET /api/tickets')).toBe(0);
    await auth.entrar('thrall', 'x');
    await flush(20);
    expect(countOf(fake, 'GET /api/tickets')).toBe(1);
    expect(screen.getAllByTestId('ticket-row')).toHaveLength(1);
  });
});

describe('SupportPage: new ticket', () => {
  async function openForm(routes: Routes = {}) {
    const r = await renderAs('player', () => <SupportPage />, baseRoutes(routes));
    fireEvent.click(screen.getByTestId('open-ticket-button'));
    return r;
  }
  const type = (label: string, value: string) => fireEvent.input(screen.getByLabelText(label), { target: { value } });

  it('sends the form with a screenshot, announces it, reloads the list and opens the new ticket', async () => {
    const created = ticket({ id: 'novo/1', mensagens: [message({ imagemUrl: SHOT })] });
    const { fake } = await openForm({
      'POST /api/tickets': { data: created },
      'GET /api/tickets/novo%2F1': { data: created },
    });
    withUpload(fake);
    fireEvent.change(screen.getByLabelText('Category'), { target: { value: 'conexao' } });
    const high = () => document.querySelector('[data-severity="alta"]')!;
    fireEvent.click(high());
    type('Subject', '  Caio no mapa  ');
    type('Description', ' Preso \n em Orgrimmar ');
    fireEvent.click(screen.getByTestId('ticket-attach'));
    await waitFor(() => expect(screen.getByTestId('attached-image').querySelector('img')).toHaveAttribute('src', SHOT));
    expect(fake.calls.find((c) => c.command === 'upload_imagem')?.args).toEqual({ caminhoArquivo: '/home/p/shot.png', categoria: 'tickets' });
    fireEvent.click(screen.getByTestId('ticket-submit'));
    await screen.findByTestId('ticket-view');
    expect(bodiesTo(fake, 'POST', '/api/tickets')).toStrictEqual([
      { assunto: 'Caio no mapa', categoria: 'conexao', severidade: 'alta', mensagem: 'Preso \n em Orgrimmar', imagemUrl: SHOT },
    ]);
    expect(screen.queryByTestId('ticket-form')).toBeNull();
    expect(screen.getByTestId('ticket-created')).toHaveTextContent('Ticket created successfully!');
    expect(countOf(fake, 'GET /api/tickets')).toBe(2);
    // Reopened, the form keeps category and severity but not the sent texts.
    fireEvent.click(screen.getByText('Close'));
    fireEvent.click(screen.getByTestId('open-ticket-button'));
    expect(screen.getByLabelText('Subject')).toHaveValue('');
    expect(screen.getByLabelText('Category')).toHaveValue('conexao');
    expect(high()).toHaveAttribute('aria-checked', 'true');
    expect(high()).toHaveTextContent('High');
    expect(screen.queryByTestId('attached-image')).toBeNull();
  });

  it.each([
    ['blank subject', '   ', 'texto'],
    ['blank description', 'Assunto', ' \n '],
  ])('%s sends nothing and says nothing', async (_name, subject, description) => {
    const { fake } = await openForm();
    type('Subject', subject);
    type('Description', description);
    fireEvent.click(screen.getByTestId('ticket-submit'));
    await flush();
    expect(countOf(fake, 'POST /api/tickets')).toBe(0);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['the server text of an error answer', { status: 400, data: { erro: 'Categoria inválida.' } }, 'Categoria inválida.'],
    ['the fixed text for a rejected command', { fail: 'conexão recusada' }, 'Erro ao criar ticket'],
  ])('a failed create shows %s and keeps the fields', async (_name, route, text) => {
    await openForm({ 'POST /api/tickets': route });
    type('Subject', 'Assunto');
    type('Description', 'Descrição');
    type('Affected character', 'Thrall');
    fireEvent.click(screen.getByTestId('ticket-submit'));
    expect(await screen.findByTestId('ticket-form-error')).toHaveTextContent(text);
    expect(screen.getByLabelText('Subject')).toHaveValue('Assunto');
    expect(screen.getByLabelText('Description')).toHaveValue('Descrição');
    expect(screen.getByLabelText('Affected character')).toHaveValue('Thrall');
    expect(screen.getByTestId('ticket-submit')).not.toBeDisabled();
  });

  it('one submission at a time: the button is disabled and a second submit is ignored', async () => {
    const answer = deferred();
    const { fake } = await openForm({ 'POST /api/tickets': () => answer.promise as never });
    type('Subject', 'Assunto');
    type('Description', 'Descrição');
    fireEvent.click(screen.getByTestId('ticket-submit'));
    await flush();
    expect(screen.getByTestId('ticket-submit')).toBeDisabled();
    fireEvent.submit(screen.getByTestId('ticket-form'));
    await flush();
    expect(countOf(fake, 'POST /api/tickets')).toBe(1);
    answer.resolve({ status: 500, data: { erro: 'falhou' } });
    await screen.findByText('falhou');
  });

  it.each([
    ['a cancelled picker', (f: FakeBridge) => f.on('selecionar_imagem', () => null)],
    ['a failed upload', (f: FakeBridge) => (withUpload(f), f.on('upload_imagem', () => Promise.reject('Storage retornou status 403 Forbidden: ')))],
    ['an address that is not http(s)', (f: FakeBridge) => withUpload(f, 'javascript:alert(1)')],
  ])('%s attaches nothing', async (_name, setup) => {
    const { fake } = await openForm();
    setup(fake);
    fireEvent.click(screen.getByTestId('ticket-attach'));
    await flush(10);
    expect(screen.queryByTestId('attached-image')).toBeNull();
    expect(screen.getByTestId('ticket-attach')).not.toBeDisabled();
  });

  it('suggests the characters matching the typed text and takes a pressed one', async () => {
    await openForm();
    const field = screen.getByLabelText('Affected character');
    fireEvent.focus(field);
    expect(screen.getAllByTestId('character-suggestion')).toHaveLength(1);
    expect(screen.getByTestId('character-suggestion')).toHaveTextContent('Thrall90 · Orc · Xamã');
    type('Affected character', 'zz');
    expect(screen.queryByTestId('character-suggestions')).toBeNull();
    type('Affected character', 'thr');
    fireEvent.mouseDown(screen.getByTestId('character-suggestion'));
    expect(field).toHaveValue('Thrall');
    expect(screen.queryByTestId('character-suggestions')).toBeNull();
  });
});

describe('SupportPage: conversation', () => {
  async function openTicket(detail: Record<string, unknown>, routes: Routes = {}) {
    const r = await renderAs('player', () => <SupportPage />, baseRoutes({ 'GET /api/tickets/7': { data: detail }, ...routes }));
    fireEvent.click(screen.getByTestId('ticket-row'));
    await screen.findByTestId('ticket-view');
    return r;
  }

  it('shows staff and player messages as text, with http(s) images only', async () => {
    await openTicket(
      ticket({
        mensagens: [
          message({ mensagem: 'linha 1\nlinha 2 <b>x</b>', imagemUrl: SHOT }),
          message({ autorTipo: 'admin', mensagem: '<img src=x onerror="window.__pwned=1">', imagemUrl: 'javascript:alert(1)' }),
        ],
      }),
    );
    const [mine, staff] = screen.getAllByTestId('ticket-message');
    expect(mine).toHaveAttribute('data-autor', 'usuario');
    expect(mine).toHaveTextContent('You');
    expect(within(mine).getByText(/linha 1/).textContent).toBe('linha 1\nlinha 2 <b>x</b>');
    expect(staff).toHaveTextContent('Staff');
    expect(staff).toHaveTextContent('<img src=x onerror="window.__pwned=1">');
    expect(staff.querySelector('img')).toBeNull();
    fireEvent.click(within(mine).getByTestId('message-image'));
    const viewer = screen.getByTestId('image-viewer');
    fireEvent.click(viewer.querySelector('img')!);
    expect(screen.getByTestId('image-viewer')).toBeInTheDocument();
    fireEvent.click(viewer);
    expect(screen.queryByTestId('image-viewer')).toBeNull();
  });

  it('a closed ticket has no reply bar', async () => {
    await openTicket(ticket({ status: 'fechado', mensagens: [message()] }));
    expect(screen.queryByTestId('reply-bar')).toBeNull();
    expect(screen.getByTestId('ticket-view')).toHaveTextContent('Closed');
  });

  it('sends a reply with Enter, clears it and shows the fresh conversation', async () => {
    let answered = false;
    const { fake } = await openTicket(ticket({ mensagens: [message()] }), {
      'GET /api/tickets/7': () => ({ data: ticket({ mensagens: answered ? [message(), message({ mensagem: 'Mais detalhes' })] : [message()] }) }),
      'POST /api/tickets/7': () => {
        answered = true;
        return { data: { ok: true } };
      },
    });
    const input = screen.getByTestId('reply-input');
    expect(screen.getByTestId('reply-send')).toBeDisabled();
    fireEvent.keyDown(input, { key: 'Enter' });
    await flush();
    expect(countOf(fake, 'POST /api/tickets/7')).toBe(0);
    fireEvent.input(input, { target: { value: '  Mais detalhes ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    await waitFor(() => expect(screen.getAllByTestId('ticket-message')).toHaveLength(2));
    expect(bodiesTo(fake, 'POST', '/api/tickets/7')).toStrictEqual([{ mensagem: 'Mais detalhes' }]);
    expect(input).toHaveValue('');
    expect(countOf(fake, 'GET /api/tickets')).toBe(2);
  });

  it('a reply with only an image goes with an empty text', async () => {
    const { fake } = await openTicket(ticket({ mensagens: [message()] }), { 'POST /api/tickets/7': { data: { ok: true } } });
    withUpload(fake);
    fireEvent.click(screen.getByTestId('reply-attach'));
    await waitFor(() => expect(screen.getByTestId('reply-send')).not.toBeDisabled());
    fireEvent.click(screen.getByTestId('reply-send'));
    await flush(10);
    expect(bodiesTo(fake, 'POST', '/api/tickets/7')).toStrictEqual([{ mensagem: '', imagemUrl: SHOT }]);
    expect(screen.queryByTestId('attached-image')).toBeNull();
  });

  it('a failed reply keeps the text and image; the button is disabled while it runs', async () => {
    const answer = deferred();
    const { fake } = await openTicket(ticket({ mensagens: [message()] }), { 'POST /api/tickets/7': () => answer.promise as never });
    withUpload(fake);
    fireEvent.click(screen.getByTestId('reply-attach'));
    await screen.findByTestId('attached-image');
    const input = screen.getByTestId('reply-input');
    fireEvent.input(input, { target: { value: 'Texto longo' } });
    fireEvent.click(screen.getByTestId('reply-send'));
    await flush();
    expect(screen.getByTestId('reply-send')).toBeDisabled();
    fireEvent.keyDown(input, { key: 'Enter' });
    await flush();
    expect(countOf(fake, 'POST /api/tickets/7')).toBe(1);
    answer.resolve({ fail: 'sem rede' });
    await waitFor(() => expect(screen.getByTestId('reply-send')).not.toBeDisabled());
    expect(input).toHaveValue('Texto longo');
    expect(screen.getByTestId('attached-image')).toBeInTheDocument();
  });

  it('a sent reply is cleared even when the refresh fails, so it is not sent twice', async () => {
    let posted = false;
    await openTicket(ticket({ mensagens: [message()] }), {
      'GET /api/tickets/7': () => (posted ? { status: 500, data: {} } : { data: ticket({ mensagens: [message()] }) }),
      'POST /api/tickets/7': () => {
        posted = true;
        return { data: { ok: true } };
      },
    });
    fireEvent.input(screen.getByTestId('reply-input'), { target: { value: 'Oi' } });
    fireEvent.click(screen.getByTestId('reply-send'));
    await flush(10);
    expect(screen.getByTestId('reply-input')).toHaveValue('');
    expect(screen.getByTestId('ticket-view')).toBeInTheDocument();
  });
});
