import { createMemo, createSignal, type Accessor } from 'solid-js';
import { translationTables } from './tables';

export { translationTables } from './tables';

/** Local-storage key holding the chosen interface language. */
export const localeStorageKey = 'corvanta-locale';

/** Interface languages in the order the navigation rail cycles through them. */
export const uiLanguages: ReadonlyArray<{ code: string; label: string }> = [
  { code: 'pt', label: 'Português' },
  { code: 'en', label: 'English' },
  { code: 'de', label: 'Deutsch' },
  { code: 'ru', label: 'Русский' },
  { code: 'es', label: 'Español' },
];

function readStoredLocale(): string {
  try {
    const stored = globalThis.localStorage?.getItem(localeStorageKey);
    return stored ? stored : 'en';
  } catch {
    // Storage can be unavailable (disabled, sandboxed); English is the default.
    return 'en';
  }
}

const [locale, setLocaleSignal] = createSignal(readStoredLocale());

/** The current interface language code (reactive). */
export function getLocale(): string {
  return locale();
}

/** Stores the language choice and switches every text to it at once. */
export function setLocale(code: string): void {
  try {
    globalThis.localStorage?.setItem(localeStorageKey, code);
  } catch (err) {
    console.warn('[i18n] Falha ao salvar idioma:', err);
  }
  setLocaleSignal(code);
}

export type Translate = (key: string) => string;

/** Looks a key up in one language: that table, then English, then the key itself. */
export function translate(code: string, key: string): string {
  const table = translationTables[code] ?? translationTables.en;
  const text = table[key];
  if (text != null) return text;
  const fallback = translationTables.en[key];
  return fallback != null ? fallback : key;
}

/** Reactive lookup function for the current language; read it inside a reactive expression. */
export function useT(): Accessor<Translate> {
  return createMemo(() => {
    const code = locale();
    return (key: string) => translate(code, key);
  });
}

/**
 * Replaces the first occurrence of a placeholder ("{n}", "{v}", ...) with its
 * value. The value is inserted literally: "$&" or "$1" in it stay as typed.
 */
export function fillPlaceholder(text: string, placeholder: string, value: string | number): string {
  const replacement = String(value);
  return text.replace(placeholder, () => replacement);
}
