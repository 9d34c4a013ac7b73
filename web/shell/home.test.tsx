import { fireEvent, render, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../i18n';
import { deferred, flush, installBridge, type FakeBridge } from '../test/bridge';
import { siteBaseUrl } from './config';
import { HomeHero } from './HomeHero';
import { LatestNews } from './LatestNews';
import { NewsArticleModal } from './NewsArticleModal';
import { newsList, resetNewsState } from './news';

let fake: FakeBridge;
const now = () => new Date().toISOString();
const news = (n: number, lang = 'en') =>
  Array.from({ length: n }, (_, i) => ({
    id: i + 1,
    slug: `n-${lang}-${i + 1}`,
    titulo: `Notícia ${lang} ${i + 1}`,
    imagemUrl: i === 0 ? '/img/capa.png' : i === 1 ? 'https://cdn.example/b.png' : null,
    criadoEm: now(),
  }));

beforeEach(() => {
  fake = installBridge();
  resetNewsState();
  setLocale('en');
});

describe('HomeHero', () => {
  it('shows the checking badge until the status answers, then one badge per server', async () => {
    const status = deferred();
    fake.on('verificar_status_servidores', () => status.promise);
    fake.api({ 'GET /api/stats': { data: { jogadoresOnline: 1234 } } });
    render(() => <HomeHero />);
    expect(screen.getByText('Checking installation...')).toBeInTheDocument();
    expect(screen.getByTestId('figura-jogadores')).toHaveTextContent('—');
    await waitFor(() => expect(screen.getByTestId('figura-jogadores')).toHaveTextContent('1234'));
    status.resolve({ login_online: true, server_online: false, latencia_ms: null });
    expect(await screen.findByText('Login Online')).toHaveAttribute('data-online', 'true');
    expect(screen.getByText('Server Offline')).toHaveAttribute('data-online', 'false');
    expect(screen.queryByText('Checking installation...')).toBeNull();
    expect(screen.getByText('PvE / PvP')).toBeInTheDocument();
    expect(screen.getByText('7x')).toBeInTheDocument();
    expect(fake.calls.filter((c) => c.command === 'verificar_status_servidores')).toEqual([
      { command: 'verificar_status_servidores', args: {} },
    ]);
  });

  it('shows both servers offline when the status command fails, and keeps "—" when stats fail', async () => {
    fake.on('verificar_status_servidores', () => Promise.reject('x'));
    fake.api({ 'GET /api/stats': { status: 500, data: {} } });
    render(() => <HomeHero />);
    expect(await screen.findByText('Login Offline')).toBeInTheDocument();
    expect(screen.getByText('Server Offline')).toBeInTheDocument();
    expect(screen.getByTestId('figura-jogadores')).toHaveTextContent('—');
  });

  it('asks for statistics only while none are held', async () => {
    fake.on('verificar_status_servidores', () => ({ login_online: true, server_online: true, latencia_ms: 3 }));
    fake.api({ 'GET /api/stats': { data: { jogadoresOnline: 7 } } });
    const first = render(() => <HomeHero />);
    await waitFor(() => expect(screen.getByTestId('figura-jogadores')).toHaveTextContent('7'));
    first.unmount();
    render(() => <HomeHero />);
    await flush();
    expect(fake.apiCalls()).toEqual(['GET /api/stats']);
    expect(fake.calls.filter((c) => c.command === 'verificar_status_servidores')).toHaveLength(2);
  });
});

describe('LatestNews', () => {
  it('shows the first four items with thumbnails and relative dates; view all calls back', async () => {
    fake.api({ 'GET /api/noticias?locale=en': { data: news(6) } });
    const onVerTodas = vi.fn();
    render(() => <LatestNews onVerTodas={onVerTodas} />);
    expect(screen.getByText('Loading news...')).toBeInTheDocument();
    await waitFor(() => expect(screen.getAllByTestId('news-item')).toHaveLength(4));
    const imgs = Array.from(document.querySelectorAll('[data-testid="news-item"] img'));
    expect(imgs.map((i) => i.getAttribute('src'))).toEqual([`${siteBaseUrl}/img/capa.png`, 'https://cdn.example/b.png']);
    expect(screen.getAllByText('Today')).toHaveLength(4);
    fireEvent.click(screen.getByRole('button', { name: 'View all' }));
    expect(onVerTodas).toHaveBeenCalledTimes(1);
  });

  it('shows the empty text, and the error text above items already held', async () => {
    fake.api({ 'GET /api/noticias?locale=en': { data: [] } });
    const a = render(() => <LatestNews onVerTodas={() => {}} />);
    expect(await screen.findByText('No news found.')).toBeInTheDocument();
    a.unmount();

    resetNewsState(); // the empty list would otherwise be served from the cache
    fake.api({ 'GET /api/noticias?locale=en': { data: news(2) } });
    const b = render(() => <LatestNews onVerTodas={() => {}} />);
    await waitFor(() => expect(screen.getAllByTestId('news-item')).toHaveLength(2));
    b.unmount();
    fake.api({ 'GET /api/noticias?locale=de': { status: 503, data: {} } });
    setLocale('de');
    render(() => <LatestNews onVerTodas={() => {}} />);
    expect(await screen.findByText('Fehler beim Laden der Nachrichten.')).toBeInTheDocument();
    expect(screen.getAllByTestId('news-item')).toHaveLength(2);
  });

  it.each([
    ['null', null],
    ['an object', { noticias: [] }],
  ])('treats a list answer that is %s as a failed load and keeps the items held', async (_n, data) => {
    fake.api({ 'GET /api/noticias?locale=en': { data: news(2) } });
    const a = render(() => <LatestNews onVerTodas={() => {}} />);
    await waitFor(() => expect(screen.getAllByTestId('news-item')).toHaveLength(2));
    a.unmount();
    fake.api({ 'GET /api/noticias?locale=de': { data } });
    setLocale('de');
    const b = render(() => <LatestNews onVerTodas={() => {}} />);
    expect(await screen.findByText('Fehler beim Laden der Nachrichten.')).toBeInTheDocument();
    expect(screen.getAllByTestId('news-item')).toHaveLength(2);
    expect(newsList()).toHaveLength(2);
    // The next visit still draws the list and asks again.
    b.unmount();
    fake.api({ 'GET /api/noticias?locale=de': { data: news(3, 'de') } });
    render(() => <LatestNews onVerTodas={() => {}} />);
    await waitFor(() => expect(screen.getAllByTestId('news-item')).toHaveLength(3));
  });

  it('makes no request on a new visit while the list holds the current language', async () => {
    fake.api({ 'GET /api/noticias?locale=en': { data: news(1) } });
    const a = render(() => <LatestNews onVerTodas={() => {}} />);
    await screen.findByText('Notícia en 1');
    a.unmount();
    render(() => <LatestNews onVerTodas={() => {}} />);
    await flush();
    expect(fake.apiCalls()).toEqual(['GET /api/noticias?locale=en']);
  });

  it('reloads in the new language while it exists', async () => {
    fake.api({ 'GET /api/noticias?locale=en': { data: news(1) }, 'GET /api/noticias?locale=ru': { data: news(1, 'ru') } });
    render(() => <LatestNews onVerTodas={() => {}} />);
    await screen.findByText('Notícia en 1');
    setLocale('ru');
    expect(await screen.findByText('Notícia ru 1')).toBeInTheDocument();
    expect(screen.getByText('Последние новости')).toBeInTheDocument();
  });

  it('opens the article view for an item and closes it from the back button', async () => {
    fake.api({
      'GET /api/noticias?locale=en': { data: news(1) },
      'GET /api/noticias/n-en-1?locale=en': { data: { ...news(1)[0], conteudo: '**forte**' } },
    });
    render(() => <LatestNews onVerTodas={() => {}} />);
    fireEvent.click(await screen.findByText('Notícia en 1'));
    expect(await screen.findByTestId('news-article')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('NewsArticleModal', () => {
  it('loads once and shows cover, date, title, summary and the sanitised body', async () => {
    fake.api({
      'GET /api/noticias/abc?locale=en': {
        data: {
          id: 1,
          slug: 'abc',
          titulo: 'Patch 5.4.8',
          resumo: 'Resumo',
          imagemUrl: '/capa.png',
          criadoEm: '2026-03-05T12:00:00Z',
          conteudo: 'texto\n\n<script>window.__pwned=1</script>\n\n[link](https://x.example)',
        },
      },
    });
    render(() => <NewsArticleModal slug="abc" onFechar={() => {}} />);
    expect(screen.getByText('Loading article...')).toBeInTheDocument();
    const article = await screen.findByTestId('news-article');
    expect(article.querySelector('img')).toHaveAttribute('src', `${siteBaseUrl}/capa.png`);
    expect(article.querySelector('img')).toHaveAttribute('alt', 'Patch 5.4.8');
    expect(screen.getByText('March 5, 2026')).toBeInTheDocument();
    expect(screen.getByText('Resumo')).toBeInTheDocument();
    const body = screen.getByTestId('news-body');
    expect(body).toHaveClass('whitespace-pre-wrap');
    expect(body.querySelector('script')).toBeNull();
    expect(body.querySelector('a')).toHaveAttribute('target', '_blank');
    expect(fake.apiCalls()).toEqual(['GET /api/noticias/abc?locale=en']);
  });

  it('renders an item without conteudo as an empty body and without a cover', async () => {
    fake.api({ 'GET /api/noticias/x?locale=en': { data: { id: 1, slug: 'x', titulo: 'T', criadoEm: 'não é data' } } });
    render(() => <NewsArticleModal slug="x" onFechar={() => {}} />);
    await screen.findByTestId('news-article');
    expect(screen.getByTestId('news-body').innerHTML).toBe('');
    expect(screen.getByTestId('news-article').querySelector('img')).toBeNull();
  });

  it('shows the error text on failure and closes only from its buttons', async () => {
    fake.api({ 'GET /api/noticias/x?locale=en': { status: 404, data: { erro: 'Notícia não encontrada' } } });
    const onFechar = vi.fn();
    render(() => <NewsArticleModal slug="x" onFechar={onFechar} />);
    expect(await screen.findByText('Error loading article.')).toBeInTheDocument();
    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.click(screen.getByRole('dialog'));
    expect(onFechar).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(onFechar).toHaveBeenCalledTimes(2);
  });
});
