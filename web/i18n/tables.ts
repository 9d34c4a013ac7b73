// Translation tables of the launcher's interface, one file per language. Every
// table holds the same keys; web/i18n/i18n.test.ts keeps them in step.
import type { Table } from './table';
import { pt } from './pt';
import { en } from './en';
import { de } from './de';
import { ru } from './ru';
import { es } from './es';

export type { Table } from './table';

export const translationTables: Record<string, Table> = { pt, en, de, ru, es };
