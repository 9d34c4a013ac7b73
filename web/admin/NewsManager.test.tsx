import { fireEvent, screen, waitFor, within } from '@solidjs/testing-library';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { bodiesTo, countOf, renderAs } from '../portal/testing';
import { deferred, flush, type ApiHandler, type ApiRoute } from '../test/bridge';
import type { AdminNewsRecord } from './newsApi';
import { NewsManager } from './NewsManager';
import { getNews, resetNewsState } from '../shell/news';

const item = (over: Partial<AdminNewsRecord> = {}): AdminNewsRecord => ({
  id: 1,
  titulo: 'Patch no ar',
  slug: 'patch-no-ar',
  resumo: null,
  conteudo: 'Texto',
  imagemUrl: 'https://cdn.example/capa.png',
  publicado: true,
  tituloEn: 'Patch is live',
  resumoEn: null,
  conteudoEn: null,
  imagemUrlEn: null,
  criadoEm: '2026-03-04T12:00:00Z',
  ...over,
});

type Routes = Record<string, ApiRoute | ApiHandler>;
const listOf = (...items: AdminNewsRecord[]): Routes => ({ 'GET /api/admin/noticias': { data: { noticias: items } } });

const row = (id: number) => document.querySelector(`[data-news-id="${id}"]`) as HTMLElement;
const field = (id: string) => document.getElementById(id) as HTMLInputElement | HTMLTextAreaElement;
const type = (id: string, value: string) => fireEvent.input(field(id), { target: { value } });

beforeEach(() => {
  setLocale('en');
  resetNewsState();
});
afterEach(() => vi.useRealTimers());

describe('NewsManager: list', () => {
  it('shows every item with its cover, the globe for translated ones, slug and date; publish state per row', async () => {
    await renderAs('staff', () => <NewsManager />, listOf(item(), item({ id: 2, titulo: 'Rascunho', slug: 'rasc', publicado: false, tituloEn: null, imagemUrl: null })));
    expect(row(1)).toHaveTextContent('Patch no ar');
    expect(row(1)).toHaveTextContent('patch-no-ar · 3/4/2026');
    expect(row(1).querySelector('img')).toHaveAttribute('src', 'https://cdn.example/capa.png');
    expect(within(row(1)).getByLabelText('EN')).toBeInTheDocument();
    expect(within(row(2)).queryByLabelText('EN')).toBeNull();
    expect(row(2).querySelector('img')).toBeNull();
    expect(row(1).querySelector('[data-action="toggle-publish"]')).toHaveTextContent('Published');
    expect(row(1).querySelector('[data-action="toggle-publish"]')).toHaveAttribute('title', 'Unpublish');
    expect(row(2).querySelector('[data-action="toggle-publish"]')).toHaveTextContent('Draft');
  });

  it.each([
    ['pt', '04/03/2026'],
    ['de', '3/4/2026'],
    ['es', '3/4/2026'],
  ])('dates under %s read %s', async (lang, date) => {
    setLocale(lang);
    await renderAs('staff', () => <NewsManager />, listOf(item()));
    expect(row(1)).toHaveTextContent(date);
  });

  it('an empty list shows its text; a failed load shows the API text, or a plain rejection text as it is', async () => {
    await renderAs('staff', () => <NewsManager />, listOf());
    expect(screen.getByText('No articles found.')).toBeInTheDocument();
  });

  it.each([
    [{ status: 403, data: { erro: 'Acesso negado' } }, 'Acesso negado'],
    [{ fail: 'Erro ao conectar: connection refused' }, 'Erro ao conectar: connection refused'],
    [{ fail: '' }, 'Erro desconhecido'],
  ])('load failure %j shows %j', async (route, text) => {
    await renderAs('staff', () => <NewsManager />, { 'GET /api/admin/noticias': route as ApiRoute });
    expect(screen.getByTestId('news-list-error')).toHaveTextContent(text);
  });

  it('the row delete deletes at once; the context menu asks for a confirming click', async () => {
    let items = [item(), item({ id: 2, slug: 'b' })];
    const { fake } = await renderAs('staff', () => <NewsManager />, {
      'GET /api/admin/noticias': () => ({ data: { noticias: items } }),
      'DELETE /api/admin/noticias': (req) => {
        items = items.filter((n) => n.id !== (req.body as { id: number }).id);
        return { data: { ok: true } };
      },
    });
    fireEvent.click(row(1).querySelector('[data-action="delete"]')!);
    await waitFor(() => expect(row(2) && !row(1)).toBe(true));
    expect(screen.getByTestId('news-success')).toHaveTextContent('Article deleted!');

    fireEvent.contextMenu(row(2), { clientX: 5, clientY: 5 });
    const del = screen.getByRole('menuitem', { name: 'Delete article' });
    fireEvent.click(del);
    expect(countOf(fake, 'DELETE /api/admin/noticias')).toBe(1);
    expect(del).toHaveTextContent('Confirm deletion?');
    fireEvent.click(del);
    await waitFor(() => expect(screen.getByText('No articles found.')).toBeInTheDocument());
    expect(bodiesTo(fake, 'DELETE', '/api/admin/noticias')).toEqual([{ id: 1 }, { id: 2 }]);
  });

  it('publish toggle sends the opposite state once per click while it runs; a failure goes to the list error', async () => {
    const answer = deferred<ApiRoute>();
    const { fake } = await renderAs('staff', () => <NewsManager />, {
      ...listOf(item()),
      'PATCH /api/admin/noticias': () => answer.promise,
    });
    const toggle = row(1).querySelector('[data-action="toggle-publish"]') as HTMLButtonElement;
    fireEvent.click(toggle);
    fireEvent.click(toggle);
    expect(toggle).toBeDisabled();
    answer.resolve({ status: 500, data: { erro: 'Falhou no banco' } });
    await waitFor(() => expect(screen.getByTestId('news-list-error')).toHaveTextContent('Falhou no banco'));
    expect(bodiesTo(fake, 'PATCH', '/api/admin/noticias')).toEqual([{ id: 1, publicado: false }]);
    expect(toggle).not.toBeDisabled();
  });
});

describe('NewsManager: form', () => {
  it('the slug follows the title until typed in; blanks fail validation and send nothing', async () => {
    const { fake } = await renderAs('staff', () => <NewsManager />, listOf());
    fireEvent.click(screen.getByText('New Article'));
    type('news-pt-titulo', 'Evento de Páscoa — 2x XP');
    expect(field('news-pt-slug').value).toBe('evento-de-pascoa-2x-xp');
    type('news-pt-slug', 'pascoa');
    type('news-pt-titulo', 'Outro título');
    expect(field('news-pt-slug').value).toBe('pascoa');
    type('news-pt-conteudo', '   ');
    fireEvent.click(screen.getByText('Create Article'));
    expect(screen.getByTestId('news-form-error')).toHaveTextContent('Title, slug and content are required.');
    expect(countOf(fake, 'POST /api/admin/noticias')).toBe(0);
  });

  it.each([
    ['a blank title', { titulo: '   ', slug: 'manutencao', conteudo: 'Texto' }, false],
    ['a title that gives no slug', { titulo: '!!!', conteudo: 'Texto' }, false],
    ['blank content, shown as preview', { titulo: 'Manutenção', conteudo: '  ' }, true],
  ])('%s: the one form error, saving off, nothing sent, no field marked or focused', async (_, typed, previewPt) => {
    const { fake } = await renderAs('staff', () => <NewsManager />, listOf());
    fireEvent.click(screen.getByText('New Article'));
    for (const [name, value] of Object.entries(typed)) type(`news-pt-${name}`, value);
    if (previewPt) fireEvent.click(document.querySelector('[data-news-lang="pt"] [data-action="toggle-preview"]')!);
    const before = document.activeElement;
    fireEvent.submit(screen.getByTestId('news-form'));
    await flush();
    expect(screen.getByTestId('news-form-error')).toHaveTextContent('Title, slug and content are required.');
    expect(countOf(fake, 'POST /api/admin/noticias')).toBe(0);
    expect(screen.getByText('Create Article').closest('button')).not.toBeDisabled();
    const form = screen.getByTestId('news-form');
    expect(form.querySelectorAll('[aria-invalid], [aria-describedby], .border-destructive')).toHaveLength(0);
    expect(form).not.toHaveTextContent('Required field.');
    expect(form.querySelectorAll('.text-destructive')).toHaveLength(1);
    expect(document.activeElement).toBe(before);
    // The preview stays as the player left it.
    expect(screen.queryByTestId('news-preview-pt') !== null).toBe(previewPt);
  });

  it('creates with trimmed texts and nulls for empty fields, closes, reloads and clears the notice 3 s after the reload', async () => {
    let items: AdminNewsRecord[] = [];
    const { fake } = await renderAs('staff', () => <NewsManager />, {
      'GET /api/admin/noticias': () => ({ data: { noticias: items } }),
      'POST /api/admin/noticias': () => {
        items = [item({ id: 5 })];
        return { data: { id: 5 } };
      },
    });
    fireEvent.click(screen.getByText('New Article'));
    type('news-pt-titulo', '  Patch no ar ');
    type('news-pt-resumo', '   ');
    type('news-pt-conteudo', ' **Texto** ');
    type('news-en-titulo', ' Patch is live ');
    type('news-en-conteudo', '  ');
    fireEvent.click(screen.getByTestId('news-publish-switch'));
    vi.useFakeTimers();
    fireEvent.click(screen.getByText('Create Article'));
    await vi.advanceTimersByTimeAsync(0);
    expect(bodiesTo(fake, 'POST', '/api/admin/noticias')).toEqual([
      {
        titulo: 'Patch no ar',
        slug: 'patch-no-ar',
        resumo: null,
        conteudo: '**Texto**',
        imagemUrl: null,
        publicado: true,
        tituloEn: 'Patch is live',
        resumoEn: null,
        conteudoEn: null,
        imagemUrlEn: null,
      },
    ]);
    expect(screen.queryByTestId('news-form')).toBeNull();
    expect(row(5)).toBeInTheDocument();
    expect(screen.getByTestId('news-success')).toHaveTextContent('Article created successfully!');
    await vi.advanceTimersByTimeAsync(2_999);
    expect(screen.getByTestId('news-success')).toBeInTheDocument();
    await vi.advanceTimersByTimeAsync(1);
    expect(screen.queryByTestId('news-success')).toBeNull();
  });

  it('edit fills the form from the item (nulls as empty), keeps the slug off the title and sends an update', async () => {
    const { fake } = await renderAs('staff', () => <NewsManager />, {
      ...listOf(item({ resumo: 'Resumo' })),
      'PUT /api/admin/noticias': { data: {} },
    });
    fireEvent.click(row(1).querySelector('[data-action="edit"]')!);
    expect(screen.getByText('Edit Article')).toBeInTheDocument();
    expect(field('news-pt-resumo').value).toBe('Resumo');
    expect(field('news-en-resumo').value).toBe('');
    type('news-pt-titulo', 'Título novo');
    expect(field('news-pt-slug').value).toBe('patch-no-ar');
    fireEvent.click(screen.getByText('Save Changes'));
    await waitFor(() => expect(screen.getByTestId('news-success')).toHaveTextContent('Article updated successfully!'));
    expect(bodiesTo(fake, 'PUT', '/api/admin/noticias')).toEqual([
      expect.objectContaining({ id: 1, titulo: 'Título novo', slug: 'patch-no-ar', resumo: 'Resumo', publicado: true, imagemUrl: 'https://cdn.example/capa.png' }),
    ]);
  });

  it('a refused save keeps the form filled and shows the text; one click sends one request', async () => {
    const answer = deferred<ApiRoute>();
    const { fake } = await renderAs('staff', () => <NewsManager />, { ...listOf(), 'POST /api/admin/noticias': () => answer.promise });
    fireEvent.click(screen.getByText('New Article'));
    type('news-pt-titulo', 'A');
    type('news-pt-conteudo', 'B');
    const submit = screen.getByText('Create Article').closest('button')!;
    fireEvent.click(submit);
    fireEvent.submit(screen.getByTestId('news-form'));
    expect(submit).toBeDisabled();
    answer.resolve({ status: 409, data: { erro: 'Já existe uma notícia com este slug.' } });
    await waitFor(() => expect(screen.getByTestId('news-form-error')).toHaveTextContent('Já existe uma notícia com este slug.'));
    expect(countOf(fake, 'POST /api/admin/noticias')).toBe(1);
    expect(field('news-pt-titulo').value).toBe('A');
    expect(submit).not.toBeDisabled();
  });

  it('image upload: the result fills that language; a cancelled picker is silent; a rejection shows its text', async () => {
    const { fake } = await renderAs('staff', () => <NewsManager />, listOf());
    fireEvent.click(screen.getByText('New Article'));
    const upload = (lang: string) => document.querySelector(`[data-news-lang="${lang}"] [data-action="upload-image"]`) as HTMLButtonElement;

    fake.on('selecionar_imagem', () => '/home/jaina/capa.png');
    fake.on('upload_imagem', (a) => ({ id: 1, nome: 'capa.png', categoria: a.categoria, url_download: 'https://cdn.example/en.png' }));
    fireEvent.click(upload('en'));
    await waitFor(() => expect(field('news-en-imagem').value).toBe('https://cdn.example/en.png'));
    expect(field('news-pt-imagem').value).toBe('');
    expect(screen.getByAltText('Preview EN')).toHaveAttribute('src', 'https://cdn.example/en.png');
    expect(fake.calls.find((c) => c.command === 'upload_imagem')!.args).toEqual({ caminhoArquivo: '/home/jaina/capa.png', categoria: 'noticias' });

    fake.on('selecionar_imagem', () => null);
    fireEvent.click(upload('pt'));
    await flush(10);
    expect(screen.queryByTestId('news-form-error')).toBeNull();
    expect(upload('pt')).not.toBeDisabled();

    fake.on('selecionar_imagem', () => '/home/jaina/capa.png');
    fake.on('upload_imagem', () => Promise.reject('Storage retornou status 403 Forbidden: negado'));
    fireEvent.click(upload('pt'));
    await waitFor(() => expect(screen.getByTestId('news-form-error')).toHaveTextContent('Storage retornou status 403 Forbidden: negado'));
    expect(field('news-en-imagem').value).toBe('https://cdn.example/en.png');
  });

  it('after a change the public news are asked again instead of served from the cache', async () => {
    const { fake } = await renderAs('staff', () => <NewsManager />, {
      ...listOf(item()),
      'GET /api/noticias': { data: [] },
      'PATCH /api/admin/noticias': { data: {} },
    });
    await getNews();
    await getNews();
    expect(countOf(fake, 'GET /api/noticias?locale=en')).toBe(1);
    fireEvent.click(row(1).querySelector('[data-action="toggle-publish"]')!);
    await waitFor(() => expect(countOf(fake, 'GET /api/admin/noticias?pagina=1&limite=50')).toBe(2));
    await getNews();
    expect(countOf(fake, 'GET /api/noticias?locale=en')).toBe(2);
  });

  it('the content preview goes through the news sanitiser', async () => {
    await renderAs('staff', () => <NewsManager />, listOf());
    fireEvent.click(screen.getByText('New Article'));
    type('news-pt-conteudo', '**forte**\n\n<img src=x onerror="window.__pwned=1"><script>window.__pwned=2</script>[js](javascript:alert(1))');
    fireEvent.click(document.querySelector('[data-news-lang="pt"] [data-action="toggle-preview"]')!);
    const preview = screen.getByTestId('news-preview-pt');
    expect(preview.querySelector('strong')).toHaveTextContent('forte');
    expect(preview.querySelector('script')).toBeNull();
    expect(preview.querySelector('img')!.getAttribute('onerror')).toBeNull();
    expect(preview.querySelector('a')!.hasAttribute('href')).toBe(false);
    expect(document.querySelector('[data-news-lang="pt"] [data-action="toggle-preview"]')).toHaveTextContent('Edit');
  });
});
