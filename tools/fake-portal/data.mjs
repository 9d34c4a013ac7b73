// Seeded data of the fake community web API.

export const USERS = [
  {
    usuario: { id: 101, nomeUsuario: 'thrall', email: 'thrall@corvanta.test', criadoEm: '2025-02-10T18:00:00Z' },
    senha: 'lok-tar-ogar',
    isAdmin: false,
    saldo: 1250,
  },
  {
    usuario: { id: 1, nomeUsuario: 'jaina', email: 'jaina@corvanta.test', criadoEm: '2024-11-01T12:00:00Z' },
    senha: 'kul-tiras-1',
    isAdmin: true,
    saldo: 98000,
  },
];

export const STATS = {
  jogadoresOnline: 1337,
  contasRegistradas: 52310,
  personagens: 118204,
  guildas: 842,
  uptimeHoras: 312,
};

/** The article whose Markdown tries everything a sanitiser must stop. */
export const HOSTILE_SLUG = 'aviso-de-seguranca';
export const HOSTILE_MARKDOWN = [
  '# Aviso de segurança',
  'Primeira linha',
  'segunda linha do mesmo parágrafo',
  '',
  '<script>window.__pwned = "script"</script>',
  '',
  '<img src="x.png" onerror="window.__pwned = \'onerror\'">',
  '',
  '<p onclick="window.__pwned = \'onclick\'" style="position:fixed;inset:0">clique aqui</p>',
  '',
  '<iframe src="https://evil.example/"></iframe>',
  '',
  '<form action="https://evil.example/"><input name="senha"><button>Enviar</button></form>',
  '',
  '[link javascript](javascript:window.__pwned=\'javascript\')',
  '',
  '[link relativo](/pt/regras)',
  '',
  '[site oficial](https://corvanta.example/pt/regras)',
  '',
  '| Raide | Dificuldade |',
  '|---|---|',
  '| Mogu\'shan | Heroica |',
].join('\n');

const DAY = 24 * 3600 * 1000;

const TITLES = {
  pt: ['Patch 5.4.8 no ar', 'Evento de Ano Novo Lunar', 'Temporada de arena 15', 'Manutenção programada', 'Recrute um amigo em dobro', 'Abertura do servidor'],
  en: ['Patch 5.4.8 is live', 'Lunar New Year event', 'Arena season 15', 'Scheduled maintenance', 'Double Recruit-a-Friend', 'Server launch'],
  de: ['Patch 5.4.8 ist live', 'Mondneujahrsfest', 'Arenasaison 15', 'Geplante Wartung', 'Doppelte Freundschaftswerbung', 'Serverstart'],
  ru: ['Патч 5.4.8 вышел', 'Лунный Новый год', 'Сезон арены 15', 'Плановые работы', 'Двойная награда «Приведи друга»', 'Открытие сервера'],
  es: ['Parche 5.4.8 disponible', 'Evento del Año Nuevo Lunar', 'Temporada de arena 15', 'Mantenimiento programado', 'Recluta a un amigo doble', 'Apertura del servidor'],
};

/** The news of one language (unknown languages get English), newest first. */
export function newsFor(locale, now = Date.now()) {
  const lang = TITLES[locale] ? locale : 'en';
  const items = TITLES[lang].map((titulo, i) => ({
    id: i + 2,
    slug: `noticia-${i + 1}`,
    titulo,
    resumo: `${titulo} — ${lang}`,
    conteudo: `## ${titulo}\n\nTexto da notícia ${i + 1} (${lang}).\nCom **negrito** e uma [ligação](https://corvanta.example/pt/noticias/${i + 1}).`,
    imagemUrl: null,
    criadoEm: new Date(now - [0.2, 1.5, 3, 9, 16, 45][i] * DAY).toISOString(),
  }));
  items.splice(1, 0, {
    id: 1,
    slug: HOSTILE_SLUG,
    titulo: lang === 'pt' ? 'Aviso de segurança' : 'Security notice',
    resumo: null,
    conteudo: HOSTILE_MARKDOWN,
    imagemUrl: null,
    criadoEm: new Date(now - 0.5 * DAY).toISOString(),
  });
  return items;
}
