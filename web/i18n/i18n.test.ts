import { createRoot } from 'solid-js';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fillPlaceholder, getLocale, localeStorageKey, setLocale, translate, translationTables, uiLanguages, useT } from './index';

afterEach(() => setLocale('en'));

describe('translation tables', () => {
  const langs = Object.keys(translationTables);
  const en = translationTables.en;
  const placeholders = (s: string) => (s.match(/\{[a-z]+\}/g) ?? []).sort();

  it('has the five interface languages in cycle order', () => {
    expect(langs).toEqual(['pt', 'en', 'de', 'ru', 'es']);
    expect(uiLanguages.map((l) => l.code)).toEqual(langs);
  });

  it.each(langs)('%s has the same key set as English, no empty text and the same placeholders', (lang) => {
    const table = translationTables[lang];
    expect(Object.keys(table).sort()).toEqual(Object.keys(en).sort());
    for (const [key, text] of Object.entries(table)) {
      expect(text.trim(), `${lang} ${key}`).not.toBe('');
      expect(placeholders(text), `${lang} ${key}`).toEqual(placeholders(en[key]));
    }
  });

  it('keys have the form area.name', () => {
    for (const key of Object.keys(en)) expect(key).toMatch(/^[a-z][a-zA-Z0-9]*(\.[a-zA-Z0-9]+)+$/);
  });
});

describe('lookup', () => {
  it('falls back from an unknown language to English, and from a missing key to the key', () => {
    expect(translate('de', 'title.fechar')).toBe('Schließen');
    expect(translate('fr', 'title.fechar')).toBe('Close');
    expect(translate('de', 'nao.existe.chave')).toBe('nao.existe.chave');
  });

  it('uses the English text for a key missing only from the current table', () => {
    const de = translationTables.de;
    const saved = de['news.voltar'];
    delete de['news.voltar'];
    try {
      expect(translate('de', 'news.voltar')).toBe('Back');
    } finally {
      de['news.voltar'] = saved;
    }
  });

  it('useT follows setLocale at once and setLocale stores the choice', () => {
    createRoot((dispose) => {
      const t = useT();
      expect(getLocale()).toBe('en');
      expect(t()('nav.config')).toBe('Settings');
      setLocale('de');
      expect(t()('nav.config')).toBe('Einstellungen');
      expect(localStorage.getItem(localeStorageKey)).toBe('de');
      setLocale('fr');
      expect(getLocale()).toBe('fr');
      expect(t()('nav.config')).toBe('Settings');
      dispose();
    });
  });

  it('survives a storage that throws', () => {
    const spy = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(() => setLocale('ru')).not.toThrow();
    expect(getLocale()).toBe('ru');
    spy.mockRestore();
  });
});

describe('start language', () => {
  async function freshModule() {
    vi.resetModules();
    // A second copy of the module graph makes Solid warn about two instances.
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    return import('./index');
  }
  it.each([
    [null, 'en'],
    ['', 'en'],
    ['de', 'de'],
    ['fr', 'fr'],
  ])('stored %j starts in %s', async (stored, expected) => {
    if (stored !== null) localStorage.setItem(localeStorageKey, stored);
    const mod = await freshModule();
    expect(mod.getLocale()).toBe(expected);
  });

  it('starts in English when reading the storage throws', async () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('SecurityError');
    });
    const mod = await freshModule();
    expect(mod.getLocale()).toBe('en');
  });
});

describe('fillPlaceholder', () => {
  it.each([
    ['Patch {v} disponível', '{v}', '1.2', 'Patch 1.2 disponível'],
    ['há {n} min', '{n}', 5, 'há 5 min'],
    ['{n} e {n}', '{n}', 1, '1 e {n}'],
    ['Olá {n}', '{n}', '$&$1$$', 'Olá $&$1$$'],
    ['sem marcador', '{n}', 3, 'sem marcador'],
  ])('%j with %s = %j', (text, ph, value, expected) => {
    expect(fillPlaceholder(text, ph, value)).toBe(expected);
  });
});

describe('keys used by the screens', () => {
  it('every literal key looked up in the front end has an English text', () => {
    const sources = import.meta.glob(['../**/*.{ts,tsx}', '!../**/*.test.{ts,tsx}', '!../dist/**'], {
      query: '?raw',
      import: 'default',
      eager: true,
    }) as Record<string, string>;
    const used = new Set<string>();
    for (const src of Object.values(sources)) {
      for (const m of src.matchAll(/t\(\)\(\s*'([a-zA-Z]+(?:\.[a-zA-Z0-9]+)+)'\s*\)/g)) used.add(m[1]);
      for (const m of src.matchAll(/labelKey[:=]\s*["']([a-zA-Z]+(?:\.[a-zA-Z0-9]+)+)["']/g)) used.add(m[1]);
    }
    expect(used.size).toBeGreaterThan(30);
    const missing = [...used].filter((k) => translationTables.en[k] == null);
    expect(missing).toEqual([]);
  });
});
