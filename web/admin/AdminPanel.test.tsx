import { fireEvent, screen, waitFor } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../i18n';
import { resetFaqCache } from '../portal/support/api';
import { countOf, renderAs } from '../portal/testing';
import { AdminPanel } from './AdminPanel';

const routes = {
  'GET /api/admin/noticias': { data: { noticias: [] } },
  'GET /api/patches': { data: [] },
  'GET /api/tickets': { data: [] },
  'GET /api/faqs': { data: [] },
  'POST /api/auth/logout': { data: {} },
};
const tab = (id: string) => document.querySelector(`[data-admin-tab="${id}"]`) as HTMLButtonElement;

beforeEach(() => {
  resetFaqCache();
  setLocale('en');
});

describe('AdminPanel', () => {
  it('draws nothing and asks nothing for a player', async () => {
    const { fake, container } = await renderAs('player', () => <AdminPanel />, routes);
    expect(container.textContent).toBe('');
    expect(fake.apiCalls()).toEqual(['GET /api/auth/me']);
  });

  it('staff see the header and the three tabs, news first; the panel goes away at logout', async () => {
    const { auth } = await renderAs('staff', () => <AdminPanel />, routes);
    expect(screen.getByText('Panel')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Administration' })).toBeInTheDocument();
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual(['Manage News', 'Manage Patches', 'Manage Support']);
    expect(tab('noticias')).toHaveAttribute('aria-selected', 'true');
    expect(screen.getByTestId('news-manager')).toBeInTheDocument();
    await auth.sair();
    await waitFor(() => expect(screen.queryByTestId('admin-panel')).toBeNull());
  });

  it('only the active manager is mounted: leaving a tab drops an unsaved form and coming back loads afresh', async () => {
    const { fake } = await renderAs('staff', () => <AdminPanel />, routes);
    fireEvent.click(screen.getByText('New Article'));
    fireEvent.input(document.getElementById('news-pt-titulo')!, { target: { value: 'não salvo' } });
    fireEvent.click(tab('patches'));
    expect(screen.queryByTestId('news-manager')).toBeNull();
    expect(screen.getByTestId('patch-manager')).toBeInTheDocument();
    fireEvent.click(tab('suporte'));
    expect(screen.getByTestId('support-manager')).toBeInTheDocument();
    fireEvent.click(tab('noticias'));
    expect(screen.queryByTestId('news-form')).toBeNull();
    await waitFor(() => expect(countOf(fake, 'GET /api/admin/noticias?pagina=1&limite=50')).toBe(2));
    expect(countOf(fake, 'GET /api/patches')).toBe(1);
  });
});
