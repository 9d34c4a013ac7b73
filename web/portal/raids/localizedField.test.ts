import { afterEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { localeFieldSuffix, localizedField } from './localizedField';

afterEach(() => setLocale('en'));

type Texts = {
  nome: string;
  nomeEn?: string | null;
  nomeDe?: string | null;
  nomeRu?: string | null;
  nomeEs?: string | null;
};

const full: Texts = { nome: 'Conselho', nomeEn: 'Council', nomeDe: 'Rat', nomeRu: 'Совет', nomeEs: 'Consejo' };
const onlyPt: Texts = { nome: 'Elegon' };
const deNull: Texts = { nome: 'Conselho', nomeEn: 'Council', nomeDe: null };
const allNull: Texts = { nome: 'Conselho', nomeEn: null, nomeDe: null, nomeRu: null, nomeEs: null };
const emptyEn: Texts = { nome: 'Conselho', nomeEn: '', nomeDe: null };
const emptyDe: Texts = { nome: 'Conselho', nomeEn: 'Council', nomeDe: '' };
const emptyPt: Texts = { nome: '', nomeEn: 'Council' };

describe('localizedField', () => {
  it('maps each interface language to its suffix', () => {
    expect(localeFieldSuffix).toEqual({ pt: '', en: 'En', de: 'De', ru: 'Ru', es: 'Es' });
  });

  it.each([
    // language, record, expected, why
    ['pt', full, 'Conselho', 'Portuguese reads the plain field'],
    ['pt', emptyPt, '', 'Portuguese returns the plain field even when empty'],
    ['en', full, 'Council', 'English variant'],
    ['de', full, 'Rat', 'German variant'],
    ['ru', full, 'Совет', 'Russian variant'],
    ['es', full, 'Consejo', 'Spanish variant'],
    ['en', onlyPt, 'Elegon', 'no English variant: the plain field'],
    ['de', onlyPt, 'Elegon', 'no variants at all: the plain field'],
    ['de', deNull, 'Council', 'German null: English'],
    ['ru', deNull, 'Council', 'Russian absent: English'],
    ['de', allNull, 'Conselho', 'German and English null: Portuguese'],
    ['en', allNull, 'Conselho', 'English null: Portuguese'],
    ['en', emptyEn, '', 'English empty text is a value, not a gap'],
    ['de', emptyEn, '', 'German null falls back to the empty English text'],
    ['de', emptyDe, '', 'German empty text is returned as it is'],
    ['fr', full, 'Council', 'unknown language: English'],
    ['fr', onlyPt, 'Elegon', 'unknown language without English: Portuguese'],
    ['', full, 'Council', 'empty language code: English'],
  ])('%s on %j gives %j (%s)', (lang, record, expected) => {
    setLocale(lang);
    expect(localizedField(record, 'nome')).toBe(expected);
  });

  it('returns lists as they are stored, for any record with suffixed fields', () => {
    const steps = { estrategia: ['um', 'dois'], estrategiaEn: ['one', 'two'], estrategiaDe: null as string[] | null };
    setLocale('en');
    expect(localizedField(steps, 'estrategia')).toBe(steps.estrategiaEn);
    setLocale('de');
    expect(localizedField(steps, 'estrategia')).toBe(steps.estrategiaEn);
    setLocale('pt');
    expect(localizedField(steps, 'estrategia')).toBe(steps.estrategia);
  });
});
