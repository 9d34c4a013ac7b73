// @vitest-environment node
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { transformWithEsbuild, type Plugin } from 'vite';
import { describe, expect, it } from 'vitest';
import { tablesAsJson } from '../vite.config';
import { translationTables } from './tables';

// The build ships each table as a JSON.parse of its texts; what the page reads
// must be the source table, key for key and in the same order.
describe('tables in the build', () => {
  const plugin = tablesAsJson() as Plugin & { transform: (code: string, id: string) => { code: string } | undefined };
  const context = { error: (msg: string) => { throw new Error(msg); } };

  const built = async (lang: string, source?: string) => {
    const id = resolve(__dirname, `${lang}.ts`);
    const { code } = await transformWithEsbuild(source ?? readFileSync(id, 'utf8'), id);
    const out = plugin.transform.call(context, code, id);
    return out && new Function(out.code.replace(`export const ${lang} =`, 'return'))();
  };

  it.each(Object.keys(translationTables))('%s arrives with the same texts', async (lang) => {
    const table = await built(lang);
    expect(table).toEqual(translationTables[lang]);
    expect(Object.keys(table)).toEqual(Object.keys(translationTables[lang]));
  });

  it('refuses a table module with anything but its texts', async () => {
    await expect(built('en', "export const en = { a: 'A' };\nexport const extra = 1;\n")).rejects.toThrow(/must export only `en`/);
    await expect(built('en', 'export const en = { a: 1 };\n')).rejects.toThrow(/must export only `en`/);
  });
});
