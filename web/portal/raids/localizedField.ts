import { getLocale } from '../../i18n';

/**
 * Suffix of the language variants of a record's fields, per interface
 * language. Portuguese lives under the plain field name.
 */
export const localeFieldSuffix: Readonly<Record<string, string>> = Object.freeze({
  pt: '',
  en: 'En',
  de: 'De',
  ru: 'Ru',
  es: 'Es',
});

function present(value: unknown): boolean {
  return value !== null && value !== undefined;
}

/**
 * The field's value in the current interface language: the suffixed variant,
 * else the English one, else the plain (Portuguese) field. An empty text is a
 * value and is returned as it is; only null or an absent field falls back.
 * A language without a suffix has no variants and so falls back to English.
 */
export function localizedField<R extends object, F extends keyof R & string>(record: R, field: F): R[F] {
  const fields = record as Record<string, unknown>;
  const lang = getLocale();
  const suffix = Object.prototype.hasOwnProperty.call(localeFieldSuffix, lang) ? localeFieldSuffix[lang] : undefined;
  if (suffix === '') return record[field];
  if (suffix !== undefined) {
    const own = fields[field + suffix];
    if (present(own)) return own as R[F];
  }
  const english = fields[field + 'En'];
  if (present(english)) return english as R[F];
  return record[field];
}
