import { fireEvent, render, screen, within } from '@solidjs/testing-library';
import { beforeEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { AuthProvider } from '../../shell/auth';
import { flush, installBridge, type FakeBridge } from '../../test/bridge';
import { raidDataset } from './dataset';
import { RaidsPage } from './RaidsPage';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
  fake.api({ 'GET /api/auth/me': { status: 401, data: { erro: 'Não autenticado' } }, 'GET /api/lfg': { data: { anuncios: [] } } });
  setLocale('en');
});

const renderPage = () => render(() => <AuthProvider><RaidsPage /></AuthProvider>);
const card = (id: string) => document.querySelector(`[data-testid="raid-card"][data-raid="${id}"]`) as HTMLElement;

describe('RaidsPage', () => {
  it('lists a card per raid in order, with tier, boss count, difficulties and full progress', () => {
    renderPage();
    const cards = screen.getAllByTestId('raid-card');
    expect(cards.map((c) => c.dataset.raid)).toEqual(raidDataset.map((r) => r.id));
    const tot = within(card('thunder-king'));
    expect(tot.getByText('Tier 15')).toBeInTheDocument();
    expect(tot.getByRole('img')).toHaveAttribute('alt', 'Throne of Thunder');
    expect(tot.getByRole('img')).toHaveAttribute('src', '/news-thunder.png');
    expect(card('thunder-king')).toHaveTextContent('12 bosses');
    expect(card('thunder-king')).toHaveTextContent('Normal / Heroico / LFR');
    expect(card('thunder-king')).toHaveTextContent('100%');
    expect(screen.getByTestId('raid-lfg-hint')).toHaveTextContent('Looking for a group?');
  });

  it('opens a raid, then a boss; back and another raid start with no boss chosen', () => {
    renderPage();
    fireEvent.click(card('mogushan'));
    const detail = screen.getByTestId('raid-detail');
    expect(detail).toHaveTextContent("Mogu'shan Vaults");
    expect(detail).toHaveTextContent(raidDataset[0].localizacaoEn);
    expect(detail).toHaveTextContent('Item level 489/496/502');
    expect(screen.getAllByTestId('boss-button').map((b) => b.textContent)).toEqual(
      raidDataset[0].bosses.map((b) => `${b.ordem}. ${b.nomeEn ?? b.nome}`),
    );
    expect(screen.getAllByTestId('boss-button')[1]).toHaveTextContent("2. Gara'jal the Spiritbinder");
    expect(screen.getByTestId('boss-placeholder')).toHaveTextContent('Select a boss above to view the full strategy.');

    fireEvent.click(screen.getAllByTestId('boss-button')[3]);
    const boss = screen.getByTestId('boss-detail');
    expect(boss).toHaveTextContent('4. Elegon');
    expect(boss).toHaveTextContent('Raid boss 4');
    expect(within(boss).getAllByTestId('boss-ability')).toHaveLength(2);
    expect(within(boss).getByTestId('boss-strategy').querySelectorAll('li')).toHaveLength(3);
    for (const id of ['tips-tank', 'tips-dps', 'tips-heal']) expect(within(boss).getByTestId(id)).toBeInTheDocument();
    expect(screen.getAllByTestId('boss-button')[3]).toHaveAttribute('aria-pressed', 'true');

    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getAllByTestId('raid-card')).toHaveLength(4);
    fireEvent.click(card('terrace'));
    expect(screen.queryByTestId('boss-detail')).toBeNull();
    expect(screen.getByTestId('boss-placeholder')).toBeInTheDocument();
  });

  it('switching to the group finder and back keeps no group-finder state', async () => {
    renderPage();
    fireEvent.click(screen.getByTestId('mode-lfg'));
    expect(screen.getByTestId('group-finder')).toBeInTheDocument();
    expect(screen.queryByTestId('raid-card')).toBeNull();
    await flush();
    fireEvent.click(screen.getByTestId('mode-wiki'));
    expect(screen.queryByTestId('group-finder')).toBeNull();
    expect(screen.getAllByTestId('raid-card')).toHaveLength(4);
    fireEvent.click(screen.getByTestId('mode-lfg'));
    await flush();
    // a new group finder: one more first load
    expect(fake.apiCalls().filter((c) => c.startsWith('GET /api/lfg'))).toHaveLength(2);
  });

  it.each(['pt', 'en', 'de', 'ru', 'es'])('in %s the rewards and loot stay Portuguese and names follow the language', (lang) => {
    setLocale(lang);
    renderPage();
    fireEvent.click(card('heart-of-fear'));
    const raid = raidDataset[2];
    expect(screen.getByTestId('raid-detail')).toHaveTextContent(raid.recompensas);
    fireEvent.click(screen.getAllByTestId('boss-button')[5]);
    const boss = raid.bosses[5];
    expect(screen.getAllByTestId('loot-chip').map((c) => c.textContent)).toEqual(boss.lootDestaque);
    const expected = { pt: boss.nome, en: boss.nomeEn, de: boss.nomeDe, ru: boss.nomeRu, es: boss.nomeEs }[lang];
    expect(screen.getByTestId('boss-detail')).toHaveTextContent(`6. ${expected}`);
  });
});
