import { fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { siteBaseUrl } from '../../shell/config';
import { resetNewsState } from '../../shell/news';
import { deferred, flush } from '../../test/bridge';
import { bodiesTo, bridgeFor, countOf, renderAs } from '../testing';
import { NewsPage } from './NewsPage';

beforeEach(() => {
  resetNewsState();
  setLocale('en');
});

const item = (i: number, over: Record<string, unknown> = {}) => ({
  id: i,
  slug: `n-${i}`,
  titulo: `Title ${i}`,
  resumo: `Summary ${i}`,
  imagemUrl: null,
  criadoEm: '2026-12-01T12:00:00Z',
  ...over,
});

describe('NewsPage', () => {
  it.each([
    ['three items', { data: [item(1), item(2), item(3)] }, 1, 2, null],
    ['one item', { data: [item(1)] }, 1, 0, null],
    ['no items', { data: [] }, 0, 0, 'No news found.'],
    ['failed request', { status: 500, data: { erro: 'x' } }, 0, 0, 'Error loading news.'],
    ['an answer that is no list', { data: { noticias: [] } }, 0, 0, 'Error loading news.'],
  ])('%s', async (_name, route, featured, cards, text) => {
    await renderAs('player', () => <NewsPage />, { 'GET /api/noticias': route });
    expect(screen.queryAllByTestId('news-featured')).toHaveLength(featured);
    expect(screen.queryAllByTestId('news-card')).toHaveLength(cards);
    if (text) expect(screen.getByText(text)).toBeInTheDocument();
  });

  it('shows the spinner while loading, then the featured card with its parts', async () => {
    const answer = deferred();
    await renderAs('player', () => <NewsPage />, { 'GET /api/noticias': () => answer.promise as never });
    expect(screen.getByText('Loading news...')).toBeInTheDocument();
    answer.resolve({
      data: [item(1, { imagemUrl: '/img/capa.png', resumo: '' }), item(2, { imagemUrl: 'https://cdn.example/b.png' })],
    });
    const featured = await screen.findByTestId('news-featured');
    expect(featured).toHaveTextContent('Featured');
    expect(featured).toHaveTextContent('December 1, 2026');
    expect(featured.querySelector('img')).toHaveAttribute('src', `${siteBaseUrl}/img/capa.png`);
    expect(featured.querySelector('img')).toHaveAttribute('alt', 'Title 1');
    expect(featured.querySelectorAll('p')).toHaveLength(1); // the date only: no empty summary
    expect(screen.getByTestId('news-card').querySelector('img')).toHaveAttribute('src', 'https://cdn.example/b.png');
  });

  it('opens an item in the article view from a card and from the button', async () => {
    await renderAs('player', () => <NewsPage />, {
      'GET /api/noticias': { data: [item(1), item(2)] },
      'GET /api/noticias/n-2': { data: { ...item(2), conteudo: 'Body two' } },
      'GET /api/noticias/n-1': { data: { ...item(1), conteudo: 'Body one' } },
    });
    fireEvent.click(screen.getByTestId('news-card'));
    expect(await screen.findByText('Body two')).toBeInTheDocument();
    fireEvent.click(screen.getByText('Back'));
    fireEvent.click(screen.getByText('Read full article'));
    expect(await screen.findByText('Body one')).toBeInTheDocument();
  });

  it('renders hostile titles and summaries as text', async () => {
    const hostile = '<img src=x onerror="window.__pwned=1">';
    await renderAs('player', () => <NewsPage />, { 'GET /api/noticias': { data: [item(1, { titulo: hostile, resumo: hostile })] } });
    const featured = screen.getByTestId('news-featured');
    expect(featured).toHaveTextContent(hostile);
    expect(featured.querySelector('img')).toBeNull();
  });

  it('gives staff a menu that deletes after confirmation, then reloads', async () => {
    let deleted = false;
    const fake = bridgeFor('staff', {
      'GET /api/noticias': () => ({ data: deleted ? [item(1)] : [item(1), item(2)] }),
      'DELETE /api/admin/noticias': () => {
        deleted = true;
        return { data: { ok: true } };
      },
    });
    await renderAs('staff', () => <NewsPage />, {}, fake);
    const card = screen.getByTestId('news-card');
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 40, clientY: 50 });
    card.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete article' }));
    expect(countOf(fake, 'DELETE /api/admin/noticias')).toBe(0);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Confirm deletion?' }));
    await waitFor(() => expect(screen.queryAllByTestId('news-card')).toHaveLength(0));
    expect(bodiesTo(fake, 'DELETE', '/api/admin/noticias')).toEqual([{ id: 2 }]);
    expect(countOf(fake, 'GET /api/noticias?locale=en')).toBe(2);
  });

  it('shows the error when the deletion fails', async () => {
    const fake = bridgeFor('staff', {
      'GET /api/noticias': { data: [item(1)] },
      'DELETE /api/admin/noticias': { status: 403, data: { erro: 'Acesso negado' } },
    });
    await renderAs('staff', () => <NewsPage />, {}, fake);
    fireEvent.contextMenu(screen.getByTestId('news-featured'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete article' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Confirm deletion?' }));
    expect(await screen.findByText('Error loading news.')).toBeInTheDocument();
  });

  it('leaves the right click to the web view for a player', async () => {
    await renderAs('player', () => <NewsPage />, { 'GET /api/noticias': { data: [item(1)] } });
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    screen.getByTestId('news-featured').dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('loads the list of a new interface language', async () => {
    const { fake } = await renderAs('player', () => <NewsPage />, {
      'GET /api/noticias?locale=en': { data: [item(1)] },
      'GET /api/noticias?locale=de': { data: [item(1, { titulo: 'Titel' })] },
    });
    setLocale('de');
    await screen.findByText('Titel');
    expect(fake.apiCalls().filter((c) => c.startsWith('GET /api/noticias'))).toEqual(['GET /api/noticias?locale=en', 'GET /api/noticias?locale=de']);
    await flush();
  });
});
