// The daily chest's visual kit: palette, rarities and categories.

export const rarityOrder = ['comum', 'incomum', 'rara', 'epica', 'lendaria', 'mitica'] as const;
export type Rarity = (typeof rarityOrder)[number];

type Labels = Record<'pt' | 'en' | 'de' | 'ru' | 'es', string>;

interface RarityRow {
  color: string;
  highlight: string;
  bg: string;
  animado: boolean;
  labels: Labels;
}

const RARITIES: Record<Rarity, RarityRow> = {
  comum: {
    color: '#9CA3AF',
    highlight: '#c0c0cc',
    bg: 'rgba(156,163,175,0.06)',
    animado: false,
    labels: { pt: 'Comum', en: 'Common', de: 'Gewöhnlich', ru: 'Обычный', es: 'Común' },
  },
  incomum: {
    color: '#22C55E',
    highlight: '#8af0b0',
    bg: 'rgba(34,197,94,0.07)',
    animado: false,
    labels: { pt: 'Incomum', en: 'Uncommon', de: 'Ungewöhnlich', ru: 'Необычный', es: 'Poco común' },
  },
  rara: {
    color: '#3B82F6',
    highlight: '#9cc8ff',
    bg: 'rgba(59,130,246,0.07)',
    animado: false,
    labels: { pt: 'Rara', en: 'Rare', de: 'Selten', ru: 'Редкий', es: 'Raro' },
  },
  epica: {
    color: '#A855F7',
    highlight: '#d4a8ff',
    bg: 'rgba(168,85,247,0.08)',
    animado: false,
    labels: { pt: 'Épica', en: 'Epic', de: 'Episch', ru: 'Эпический', es: 'Épico' },
  },
  lendaria: {
    color: '#F59E0B',
    highlight: '#ffe08a',
    bg: 'rgba(245,158,11,0.08)',
    animado: true,
    labels: { pt: 'Lendária', en: 'Legendary', de: 'Legendär', ru: 'Легендарный', es: 'Legendario' },
  },
  mitica: {
    color: '#EF4444',
    highlight: '#ff9a8a',
    bg: 'rgba(239,68,68,0.09)',
    animado: true,
    labels: { pt: 'Mítica', en: 'Mythic', de: 'Mythisch', ru: 'Мифический', es: 'Mítico' },
  },
};

export interface RarityFrameStyle {
  border: string;
  glow: string;
  highlight: string;
  bg: string;
  animado: boolean;
}

export const rarityColors = Object.fromEntries(rarityOrder.map((r) => [r, RARITIES[r].color])) as Record<Rarity, string>;
export const rarityLabels = Object.fromEntries(rarityOrder.map((r) => [r, RARITIES[r].labels])) as Record<Rarity, Labels>;
export const rarityFrameStyles = Object.fromEntries(
  rarityOrder.map((r) => {
    const row = RARITIES[r];
    return [r, { border: row.color, glow: row.color, highlight: row.highlight, bg: row.bg, animado: row.animado }];
  }),
) as Record<Rarity, RarityFrameStyle>;

/** The id when it is one of the six rarities, else `comum`. */
export function normalizeRarity(id: unknown): Rarity {
  return typeof id === 'string' && (rarityOrder as readonly string[]).includes(id) ? (id as Rarity) : 'comum';
}

export const rarityColor = (id: unknown) => rarityColors[normalizeRarity(id)];

export const rarityFrameStyle = (id: Rarity) => rarityFrameStyles[id];

const labelLang = (lang: string): keyof Labels => (['pt', 'en', 'de', 'ru', 'es'].includes(lang) ? (lang as keyof Labels) : 'en');

export const rarityLabel = (id: unknown, lang: string) => rarityLabels[normalizeRarity(id)][labelLang(lang)];

/** The tab's own colours. */
export const ornatePalette = {
  bg: '#0D0916',
  surface: '#171522',
  surface2: '#242033',
  border: '#493a54',
  violet: '#9570D8',
  violetBright: '#C5ABF5',
  lavender: '#AD9CC2',
  gold: '#C9AB72',
  text: '#F4EDDF',
  textMuted: '#B8B0C8',
} as const;

/** Catalogue filter chips, in order. */
export const rewardCategories: ReadonlyArray<{ chave: string; nomes: Labels }> = [
  { chave: 'todas', nomes: { pt: 'Todas', en: 'All', de: 'Alle', ru: 'Все', es: 'Todas' } },
  { chave: 'pvp', nomes: { pt: 'PvP', en: 'PvP', de: 'PvP', ru: 'PvP', es: 'PvP' } },
  { chave: 'pve', nomes: { pt: 'PvE', en: 'PvE', de: 'PvE', ru: 'PvE', es: 'PvE' } },
  {
    chave: 'cosmetico',
    nomes: {
      pt: 'Transmog & Cosméticos',
      en: 'Transmog & Cosmetics',
      de: 'Transmog & Kosmetik',
      ru: 'Трансмог и косметика',
      es: 'Transmog y Cosméticos',
    },
  },
  { chave: 'utilidade', nomes: { pt: 'Utilidade', en: 'Utility', de: 'Nützlichkeit', ru: 'Полезные', es: 'Utilidad' } },
];

export const categoryName = (c: { nomes: Labels }, lang: string) => c.nomes[labelLang(lang)];

const PLAIN_HEX = /^#[0-9a-fA-F]{6}$/;

/**
 * A colour sent by the server goes into style values only when it is a plain
 * "#RRGGBB"; anything else takes the rarity's own colour.
 */
export function safeColor(cor: unknown, raridade: unknown): string {
  return typeof cor === 'string' && PLAIN_HEX.test(cor) ? cor : rarityColor(raridade);
}
