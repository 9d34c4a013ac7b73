import { render, screen } from '@solidjs/testing-library';
import { afterEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { DownloadInfoPage } from './DownloadInfoPage';

afterEach(() => setLocale('en'));

describe('DownloadInfoPage', () => {
  it.each([
    ['en', 'Download Client', 'Approximate size:', '4 GB RAM (8 GB recommended)'],
    ['pt', 'Baixar o Cliente', 'Tamanho aproximado:', '4 GB de RAM (8 GB recomendado)'],
  ])('%s: translated texts, the fixed facts unchanged, four numbered steps', (lang, title, size, ram) => {
    setLocale(lang);
    render(() => <DownloadInfoPage />);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent(title);
    expect(screen.getByText(size)).toBeInTheDocument();
    expect(screen.getByText(ram)).toBeInTheDocument();
    for (const fixed of ['5.4.8 (build 18414)', '22,4 GB', 'Intel Core i3 / AMD equivalente', 'NVIDIA GeForce 8800 / Radeon HD 4850']) {
      expect(screen.getByText(fixed)).toBeInTheDocument();
    }
    const steps = Array.from(document.querySelectorAll('ol > li'));
    expect(steps.map((li) => li.textContent?.charAt(0))).toEqual(['1', '2', '3', '4']);
  });
});
