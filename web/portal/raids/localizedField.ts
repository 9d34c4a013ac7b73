// Picks the text of a field in the interface language from a record that keeps
// Portuguese under the plain name and the other languages under the name with
// a suffix (tituloEn, tituloDe, ...).
import { getLocale } from '../../i18n';

const localeFieldSuffix: ReadonlyMap<string, string> = new Map([
  ['pt', ''],
  ['en', 'En'],
  ['de', 'De'],
  ['ru', 'Ru'],
  ['es', 'Es'],
]);

/**
 * The field in the current language: Portuguese as it stands; any other
 * language takes its own variant when it is set (an empty text counts), else
 * the English one, else the Portuguese one. A language without a suffix has no
 * variants of its own and so falls back to English, then Portuguese.
 */
export function localizedField<R extends object, K extends keyof R & string>(record: R, field: K): R[K] {
  const suffix = localeFieldSuffix.get(getLocale());
  const fields = record as Record<string, unknown>;
  if (suffix === '') return record[field];
  if (suffix !== undefined) {
    const own = fields[field + suffix];
    if (own !== null && own !== undefined) return own as R[K];
  }
  const en = fields[field + 'En'];
  if (en !== null && en !== undefined) return en as R[K];
  return record[field];
}
