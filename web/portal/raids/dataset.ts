// Stand-in for the raid guide's content: the four raids with their real ids,
// titles, pictures, tiers and bosses, and short provisional texts. The full
// guide texts replace this file.
import type { Boss, BossAbility, Raid } from './types';

type Names = { pt: string; en?: string; de: string; ru: string; es: string };
const LANGS = ['', 'En', 'De', 'Ru', 'Es'] as const;
const PROVISIONAL: Record<(typeof LANGS)[number], string> = {
  '': 'Texto provisório do guia.',
  En: 'Provisional guide text.',
  De: 'Vorläufiger Leitfadentext.',
  Ru: 'Временный текст руководства.',
  Es: 'Texto provisional de la guía.',
};

function variants<T>(field: string, make: (sfx: (typeof LANGS)[number]) => T): Record<string, T> {
  return Object.fromEntries(LANGS.map((s) => [field + s, make(s)]));
}

function boss(ordem: number, id: string, n: Names): Boss {
  const abilities = (s: (typeof LANGS)[number]): BossAbility[] => [
    { nome: `${n.pt} I`, descricao: PROVISIONAL[s] },
    { nome: `${n.pt} II`, descricao: PROVISIONAL[s] },
  ];
  return {
    id,
    nome: n.pt,
    ...(n.en ? { nomeEn: n.en } : {}),
    nomeDe: n.de,
    nomeRu: n.ru,
    nomeEs: n.es,
    ordem,
    lootDestaque: [`Relíquia de ${n.pt}`, `Elmo de ${n.pt}`],
    ...variants('descricao', (s) => PROVISIONAL[s]),
    ...variants('habilidades', abilities),
    ...variants('estrategia', (s) => [PROVISIONAL[s], PROVISIONAL[s], PROVISIONAL[s]]),
    ...variants('dicasTanque', (s) => [PROVISIONAL[s]]),
    ...variants('dicasDano', (s) => [PROVISIONAL[s]]),
    ...variants('dicasCura', (s) => [PROVISIONAL[s]]),
  } as Boss;
}

function raid(
  id: string,
  tier: Raid['tier'],
  titulos: Omit<Names, 'en'> & { en: string },
  imagem: string,
  local: Omit<Names, 'en'> & { en: string },
  recompensas: string,
  bosses: Boss[],
): Raid {
  return {
    id,
    tier,
    titulo: titulos.pt,
    tituloEn: titulos.en,
    tituloDe: titulos.de,
    tituloRu: titulos.ru,
    tituloEs: titulos.es,
    imagem,
    dificuldades: ['Normal', 'Heroico', 'LFR'],
    localizacao: local.pt,
    localizacaoEn: local.en,
    localizacaoDe: local.de,
    localizacaoRu: local.ru,
    localizacaoEs: local.es,
    recompensas,
    ...variants('descricao', (s) => PROVISIONAL[s]),
    bosses,
  } as Raid;
}

export const raidDataset: readonly Raid[] = [
  raid(
    'mogushan',
    'Tier 14',
    { pt: "Cofres Mogu'shan", en: "Mogu'shan Vaults", de: "Mogu'shangewölbe", ru: "Подземелья Могу'шан", es: "Cámaras Mogu'shan" },
    '/raid-mogushan.png',
    { pt: 'Cume de Kun-Lai', en: 'Kun-Lai Summit', de: 'Kun-Lai-Gipfel', ru: 'Вершина Кунь-Лай', es: 'Cumbre de Kun-Lai' },
    'Item level 489/496/502',
    [
      boss(1, 'gu-espiritual', { pt: 'Os Reis Espirituais', en: 'The Spirit Kings', de: 'Die Geisterkönige', ru: 'Короли-духи', es: 'Los Reyes Espíritu' }),
      boss(2, 'gara-jal', { pt: "Gara'jal o Vidente das Espirituais", en: "Gara'jal the Spiritbinder", de: "Gara'jal der Geisterbinder", ru: "Гара'джал Заклинатель Душ", es: "Gara'jal el Vinculador de espíritus" }),
      boss(3, 'espiritos', { pt: 'Os Espíritos Protegidos', en: 'The Protected Spirits', de: 'Die beschützten Geister', ru: 'Защищённые духи', es: 'Los Espíritus Protegidos' }),
      boss(4, 'elegon', { pt: 'Elegon', de: 'Elegon', ru: 'Элегон', es: 'Elegon' }),
      boss(5, 'imperador', { pt: 'Vontade do Imperador', en: 'Will of the Emperor', de: 'Wille des Kaisers', ru: 'Воля императора', es: 'Voluntad del Emperador' }),
      boss(6, 'jan-xi', { pt: 'Jan-Xi e Qin-Xi', en: 'Jan-Xi and Qin-Xi', de: 'Jan-Xi und Qin-Xi', ru: 'Цзань-Си и Цинь-Си', es: 'Jan-Xi y Qin-Xi' }),
    ],
  ),
  raid(
    'terrace',
    'Tier 14',
    { pt: 'Terraço da Primavera Eterna', en: 'Terrace of Endless Spring', de: 'Terrasse des Endlosen Frühlings', ru: 'Терраса Вечной Весны', es: 'Veranda de la Primavera Eterna' },
    '/raid-terrace.png',
    { pt: 'Escadaria Velada', en: 'The Veiled Stair', de: 'Die Verhüllte Treppe', ru: 'Туманная лестница', es: 'La Escalera Velada' },
    'Item level 496/503/509',
    [
      boss(1, 'protegidos', { pt: 'Os Protegidos do Imperador', en: 'Protectors of the Endless', de: 'Beschützer des Endlosen', ru: 'Защитники Вечной Весны', es: 'Protectores de lo Eterno' }),
      boss(2, 'tsulong', { pt: 'Tsulong', de: 'Tsulong', ru: 'Цулон', es: 'Tsulong' }),
      boss(3, 'lei-shi', { pt: 'Lei Shi', de: 'Lei Shi', ru: 'Лэй Ши', es: 'Lei Shi' }),
      boss(4, 'sha-do-medo', { pt: 'Sha do Medo', en: 'Sha of Fear', de: 'Sha der Angst', ru: 'Ша Страха', es: 'Sha del Miedo' }),
    ],
  ),
  raid(
    'heart-of-fear',
    'Tier 14',
    { pt: 'Coração do Medo', en: 'Heart of Fear', de: 'Das Herz der Angst', ru: 'Сердце Страха', es: 'Corazón del Miedo' },
    '/raid-fear.png',
    { pt: 'Ermos do Pavor', en: 'Dread Wastes', de: 'Schreckensöde', ru: 'Жуткие пустоши', es: 'Desierto del Pavor' },
    'Item level 489/496/502',
    [
      boss(1, 'zortik', { pt: "Imperial Vizier Zor'lok", de: "Kaiserlicher Wesir Zor'lok", ru: "Императорский визирь Зор'лок", es: "Visir imperial Zor'lok" }),
      boss(2, 'tayak', { pt: "Blade Lord Ta'yak", de: "Klingenfürst Ta'yak", ru: "Повелитель клинков Та'як", es: "Señor de las Espadas Ta'yak" }),
      boss(3, 'garalon', { pt: 'Garalon', de: 'Garalon', ru: 'Гаралон', es: 'Garalon' }),
      boss(4, 'meljarak', { pt: "Wind Lord Mel'jarak", de: "Windfürst Mel'jarak", ru: "Повелитель ветров Мел'джарак", es: "Señor del Viento Mel'jarak" }),
      boss(5, 'unsok', { pt: "Amber-Shaper Un'sok", de: "Bernformer Un'sok", ru: "Ваятель янтаря Ун'сок", es: "Formador de ámbar Un'sok" }),
      boss(6, 'shekzeer', { pt: "Grande Imperatriz Shek'zeer", en: "Grand Empress Shek'zeer", de: "Großkaiserin Shek'zeer", ru: "Великая императрица Шек'зир", es: "Gran emperatriz Shek'zeer" }),
    ],
  ),
  raid(
    'thunder-king',
    'Tier 15',
    { pt: 'Trono do Trovão', en: 'Throne of Thunder', de: 'Thron des Donners', ru: 'Престол Гроз', es: 'Solio del Trueno' },
    '/news-thunder.png',
    { pt: 'Ilha do Trovão', en: 'Isle of Thunder', de: 'Donnerinsel', ru: 'Остров Грома', es: 'Isla del Trueno' },
    'Item level 502/509/516',
    [
      boss(1, 'jin-rokh', { pt: "Jin'rokh, o Rompedor", en: "Jin'rokh the Breaker", de: "Jin'rokh der Zerstörer", ru: "Джин'рок Разрушитель", es: "Jin'rokh el Rompedor" }),
      boss(2, 'horridon', { pt: 'Horridon', de: 'Horridon', ru: 'Хорридон', es: 'Horridon' }),
      boss(3, 'conselho', { pt: 'Conselho dos Anciões', en: 'Council of Elders', de: 'Ältestenrat', ru: 'Совет старейшин', es: 'Consejo de Ancianos' }),
      boss(4, 'tortos', { pt: 'Tortos', de: 'Tortos', ru: 'Тортос', es: 'Tortos' }),
      boss(5, 'megaera', { pt: 'Megaera', de: 'Megaera', ru: 'Мегера', es: 'Megaera' }),
      boss(6, 'ji-kun', { pt: 'Ji-Kun', de: 'Ji-Kun', ru: 'Цзи-Кунь', es: 'Ji-Kun' }),
      boss(7, 'durumu', { pt: 'Durumu, o Esquecido', en: 'Durumu the Forgotten', de: 'Durumu der Vergessene', ru: 'Дуруму Позабытый', es: 'Durumu el Olvidado' }),
      boss(8, 'primordius', { pt: 'Primordius', de: 'Primordius', ru: 'Изначалий', es: 'Primordius' }),
      boss(9, 'animus-sombrio', { pt: 'Animus Sombrio', en: 'Dark Animus', de: 'Dunkler Animus', ru: 'Темный Анимус', es: 'Ánimus Oscuro' }),
      boss(10, 'ra-den', { pt: 'Ra-den', de: 'Ra-den', ru: 'Ра-ден', es: 'Ra-den' }),
      boss(11, 'lei-shen', { pt: 'Lei Shen', de: 'Lei Shen', ru: 'Лэй Шэнь', es: 'Lei Shen' }),
      boss(12, 'twin-consorts', { pt: "Lu'lin e Suen", en: "Lu'lin and Suen", de: "Lu'lin und Suen", ru: "Лу'лин и Сюэнь", es: "Lu'lin y Suen" }),
    ],
  ),
];
