import { afterEach, describe, expect, it } from 'vitest';
import { setLocale } from '../../i18n';
import { raidDataset } from './dataset';
import { localeFieldSuffix, localizedField } from './localizedField';
import type { Boss, BossAbility, Raid } from './types';

afterEach(() => setLocale('en'));

const raids = [
  { id: 'mogushan', tier: 'Tier 14', titulo: "Cofres Mogu'shan", tituloEn: "Mogu'shan Vaults", imagem: '/raid-mogushan.png', recompensas: 'Item level 489/496/502' },
  { id: 'terrace', tier: 'Tier 14', titulo: 'Terraço da Primavera Eterna', tituloEn: 'Terrace of Endless Spring', imagem: '/raid-terrace.png', recompensas: 'Item level 496/503/509' },
  { id: 'heart-of-fear', tier: 'Tier 14', titulo: 'Coração do Medo', tituloEn: 'Heart of Fear', imagem: '/raid-fear.png', recompensas: 'Item level 489/496/502' },
  { id: 'thunder-king', tier: 'Tier 15', titulo: 'Trono do Trovão', tituloEn: 'Throne of Thunder', imagem: '/news-thunder.png', recompensas: 'Item level 502/509/516' },
];

// [id, Portuguese name, English name where it differs] in dataset order.
const bosses: Record<string, Array<[string, string, string?]>> = {
  mogushan: [
    ['gu-espiritual', 'Os Reis Espirituais', 'The Spirit Kings'],
    ['gara-jal', "Gara'jal o Vidente das Espirituais", "Gara'jal the Spiritbinder"],
    ['espiritos', 'Os Espíritos Protegidos', 'The Protected Spirits'],
    ['elegon', 'Elegon'],
    ['imperador', 'Vontade do Imperador', 'Will of the Emperor'],
    ['jan-xi', 'Jan-Xi e Qin-Xi', 'Jan-xi and Qin-xi'],
  ],
  terrace: [
    ['protegidos', 'Os Protegidos do Imperador', 'Protectors of the Endless'],
    ['tsulong', 'Tsulong'],
    ['lei-shi', 'Lei Shi'],
    ['sha-do-medo', 'Sha do Medo', 'Sha of Fear'],
  ],
  'heart-of-fear': [
    ['zortik', "Imperial Vizier Zor'lok"],
    ['tayak', "Blade Lord Ta'yak"],
    ['garalon', 'Garalon'],
    ['meljarak', "Wind Lord Mel'jarak"],
    ['unsok', "Amber-Shaper Un'sok"],
    ['shekzeer', "Grande Imperatriz Shek'zeer", "Grand Empress Shek'zeer"],
  ],
  'thunder-king': [
    ['jin-rokh', "Jin'rokh, o Rompedor", "Jin'rokh the Breaker"],
    ['horridon', 'Horridon'],
    ['conselho', 'Conselho dos Anciões', 'Council of Elders'],
    ['tortos', 'Tortos'],
    ['megaera', 'Megaera'],
    ['ji-kun', 'Ji-Kun'],
    ['durumu', 'Durumu, o Esquecido', 'Durumu the Forgotten'],
    ['primordius', 'Primordius'],
    ['animus-sombrio', 'Animus Sombrio', 'Dark Animus'],
    ['ra-den', 'Ra-den'],
    ['lei-shen', 'Lei Shen'],
    ['twin-consorts', "Lu'lin e Suen", "Lu'lin and Suen"],
  ],
};

const suffixes = Object.entries(localeFieldSuffix); // [lang, suffix], Portuguese first
const variant = (record: object, field: string, suffix: string): unknown => (record as Record<string, unknown>)[field + suffix];
const filled = (text: unknown): boolean => typeof text === 'string' && text.trim().length > 0;

function bossTexts(b: Boss, suffix: string): string[] {
  const abilities = variant(b, 'habilidades', suffix) as BossAbility[];
  return [
    variant(b, 'descricao', suffix) as string,
    ...abilities.flatMap((a) => [a.nome, a.descricao]),
    ...(variant(b, 'estrategia', suffix) as string[]),
    ...(variant(b, 'dicasTanque', suffix) as string[]),
    ...(variant(b, 'dicasDano', suffix) as string[]),
    ...(variant(b, 'dicasCura', suffix) as string[]),
  ];
}

describe('raidDataset', () => {
  it('holds the four raids in order with their fixed facts', () => {
    expect(raidDataset.map((r) => ({ id: r.id, tier: r.tier, titulo: r.titulo, tituloEn: r.tituloEn, imagem: r.imagem, recompensas: r.recompensas }))).toEqual(raids);
    for (const r of raidDataset) expect(r.dificuldades).toEqual(['Normal', 'Heroico', 'LFR']);
  });

  it.each(raids.map((r) => r.id))('%s has its bosses in order, named as listed', (raidId) => {
    const raid = raidDataset.find((r) => r.id === raidId) as Raid;
    const expected = bosses[raidId];
    expect(raid.bosses.map((b) => b.id)).toEqual(expected.map(([id]) => id));
    expect(raid.bosses.map((b) => b.ordem)).toEqual(expected.map((_, i) => i + 1));
    expect(new Set(raid.bosses.map((b) => b.id)).size).toBe(raid.bosses.length);
    raid.bosses.forEach((b, i) => {
      const [, nome, nomeEn] = expected[i];
      expect(b.nome).toBe(nome);
      if (nomeEn === undefined) expect(b, b.id).not.toHaveProperty('nomeEn');
      else expect(b.nomeEn).toBe(nomeEn);
    });
  });

  it('gives an English name to exactly 13 of the 28 bosses', () => {
    const all = raidDataset.flatMap((r) => r.bosses);
    expect(all).toHaveLength(28);
    expect(all.filter((b) => b.nomeEn != null)).toHaveLength(13);
  });

  describe.each(raidDataset.map((r) => [r.id, r] as const))('%s', (_id, raid) => {
    it.each(suffixes)('has every raid text in %s', (_lang, suffix) => {
      for (const field of ['titulo', 'localizacao', 'descricao']) expect(filled(variant(raid, field, suffix)), field + suffix).toBe(true);
    });

    it.each(suffixes)('has every boss text in %s with the fixed counts', (lang, suffix) => {
      for (const b of raid.bosses) {
        const where = `${b.id} ${lang}`;
        expect(variant(b, 'habilidades', suffix), where).toHaveLength(2);
        expect(variant(b, 'estrategia', suffix), where).toHaveLength(3);
        for (const tips of ['dicasTanque', 'dicasDano', 'dicasCura']) expect(variant(b, tips, suffix), `${where} ${tips}`).toHaveLength(1);
        for (const text of bossTexts(b, suffix)) expect(filled(text), where).toBe(true);
        if (lang !== 'pt' && lang !== 'en') expect(filled(variant(b, 'nome', suffix)), `${where} nome`).toBe(true);
      }
    });

    it('writes each language its own text, not a copy of another', () => {
      const prose = (r: object, s: string) => [variant(r, 'descricao', s) as string];
      for (const record of [raid, ...raid.bosses]) {
        const per = suffixes.map(([, s]) =>
          'bosses' in record ? prose(record, s) : bossTexts(record as Boss, s).filter((_, i) => i !== 1 && i !== 3),
        );
        for (let i = 0; i < per.length; i++)
          for (let j = i + 1; j < per.length; j++)
            per[i].forEach((text, k) => expect(text, `${(record as { id: string }).id} ${suffixes[i][0]}/${suffixes[j][0]}`).not.toBe(per[j][k]));
      }
    });

    it('writes the Russian texts in Cyrillic', () => {
      const cyrillic = /[А-Яа-яЁё]/;
      for (const field of ['titulo', 'localizacao', 'descricao']) expect(variant(raid, field, 'Ru')).toMatch(cyrillic);
      for (const b of raid.bosses) {
        expect(b.nomeRu).toMatch(cyrillic);
        for (const text of bossTexts(b, 'Ru')) expect(text, b.id).toMatch(cyrillic);
      }
    });

    it('keeps two Portuguese loot names per boss', () => {
      for (const b of raid.bosses) {
        expect(b.lootDestaque, b.id).toHaveLength(2);
        expect(b.lootDestaque.every(filled), b.id).toBe(true);
      }
    });
  });

  it('reads boss names through localizedField: English falls back to nome, German always has its own', () => {
    const elegon = raidDataset[0].bosses.find((b) => b.id === 'elegon') as Boss;
    const council = raidDataset[3].bosses.find((b) => b.id === 'conselho') as Boss;
    setLocale('en');
    expect(localizedField(elegon, 'nome')).toBe('Elegon');
    expect(localizedField(council, 'nome')).toBe('Council of Elders');
    setLocale('de');
    for (const b of raidDataset.flatMap((r) => r.bosses)) expect(localizedField(b, 'nome')).toBe(b.nomeDe);
    setLocale('ru');
    expect(localizedField(raidDataset[3], 'titulo')).toBe('Престол Гроз');
  });
});
