// What `make demo` shows: news in the five interface languages, group-finder
// listings, support tickets, the FAQ and the daily chest's catalogue, written
// as a live realm would publish them. The tests' fixtures (markup probes,
// missing translations, an unknown rarity) stay in tools/fake-portal; this is
// passed to it as its `seed`.
import { CHEST_REWARDS } from '../fake-portal/routes/rewards.mjs';

export const LANGUAGES = ['pt', 'en', 'es', 'de', 'ru'];

const DAY = 24 * 3600 * 1000;
const HOUR = 3600 * 1000;

/** Every item in every language: {titulo, resumo, conteudo}. */
const NEWS = [
  {
    id: 1,
    slug: 'patch-1-1-interface-e-correcoes',
    ageDays: 0.2,
    pt: {
      titulo: 'Patch 1.1: interface renovada e correções de raide',
      resumo: 'O launcher baixa o patch sozinho na próxima vez que você clicar em Jogar.',
      conteudo:
        '## O que mudou\n\n- Textos da interface revistos em todos os idiomas.\n- **Trono do Trovão**: Ji-Kun não reinicia mais ao trocar de fase.\n- Missões diárias da Ilha do Trovão voltam a contar para a reputação.\n\n## Como atualizar\n\nAbra o launcher e clique em **Jogar**: o patch é aplicado antes de o jogo abrir.',
    },
    en: {
      titulo: 'Patch 1.1: refreshed interface and raid fixes',
      resumo: 'The launcher downloads the patch by itself the next time you press Play.',
      conteudo:
        '## What changed\n\n- Interface texts reviewed in every language.\n- **Throne of Thunder**: Ji-Kun no longer resets between phases.\n- Isle of Thunder dailies count towards reputation again.\n\n## How to update\n\nOpen the launcher and press **Play**: the patch is applied before the game starts.',
    },
    es: {
      titulo: 'Parche 1.1: interfaz renovada y correcciones de banda',
      resumo: 'El launcher descarga el parche por sí solo la próxima vez que pulses Jugar.',
      conteudo:
        '## Qué cambió\n\n- Textos de la interfaz revisados en todos los idiomas.\n- **Solio del Trueno**: Ji-Kun ya no se reinicia entre fases.\n- Las diarias de la Isla del Trueno vuelven a contar para la reputación.\n\n## Cómo actualizar\n\nAbre el launcher y pulsa **Jugar**: el parche se aplica antes de que se abra el juego.',
    },
    de: {
      titulo: 'Patch 1.1: überarbeitete Oberfläche und Schlachtzugskorrekturen',
      resumo: 'Der Launcher lädt den Patch selbst, wenn Sie das nächste Mal auf Spielen klicken.',
      conteudo:
        '## Was sich geändert hat\n\n- Oberflächentexte in allen Sprachen überarbeitet.\n- **Thron des Donners**: Ji-Kun setzt zwischen den Phasen nicht mehr zurück.\n- Die Tagesquests der Donnerinsel zählen wieder für den Ruf.\n\n## So aktualisieren Sie\n\nÖffnen Sie den Launcher und klicken Sie auf **Spielen**: Der Patch wird vor dem Spielstart angewendet.',
    },
    ru: {
      titulo: 'Патч 1.1: обновлённый интерфейс и исправления рейдов',
      resumo: 'Лаунчер сам скачает патч, когда вы в следующий раз нажмёте «Играть».',
      conteudo:
        '## Что изменилось\n\n- Тексты интерфейса пересмотрены на всех языках.\n- **Престол Гроз**: Цзи-Кунь больше не сбрасывается между фазами.\n- Ежедневные задания Острова Грома снова дают репутацию.\n\n## Как обновиться\n\nОткройте лаунчер и нажмите **Играть**: патч установится до запуска игры.',
    },
  },
  {
    id: 2,
    slug: 'festival-da-lua-nova',
    ageDays: 1.5,
    pt: {
      titulo: 'Festival da Lua Nova começa neste fim de semana',
      resumo: 'Anciões espalhados por Pandária, fogos de artifício e montarias temáticas.',
      conteudo:
        'Visite os **anciões** em cada zona de Pandária para receber moedas da sorte.\n\n1. Fale com o Arauto da Lua em Ventobravo ou Orgrimmar.\n2. Visite ao menos dez anciões.\n3. Troque as moedas por trajes e fogos na Clareira da Lua.\n\nO evento termina em duas semanas.',
    },
    en: {
      titulo: 'Lunar Festival starts this weekend',
      resumo: 'Elders across Pandaria, fireworks and festive mounts.',
      conteudo:
        'Visit the **elders** in every zone of Pandaria to collect coins of ancestry.\n\n1. Talk to the Lunar Festival Harbinger in Stormwind or Orgrimmar.\n2. Visit at least ten elders.\n3. Trade your coins for outfits and fireworks in Moonglade.\n\nThe event ends in two weeks.',
    },
    es: {
      titulo: 'El Festival Lunar empieza este fin de semana',
      resumo: 'Ancestros por toda Pandaria, fuegos artificiales y monturas festivas.',
      conteudo:
        'Visita a los **ancestros** de cada zona de Pandaria para reunir monedas de ascendencia.\n\n1. Habla con el Heraldo del Festival Lunar en Ventormenta u Orgrimmar.\n2. Visita al menos a diez ancestros.\n3. Cambia las monedas por trajes y fuegos en Claro de la Luna.\n\nEl evento termina en dos semanas.',
    },
    de: {
      titulo: 'Das Mondfest beginnt an diesem Wochenende',
      resumo: 'Urahnen in ganz Pandaria, Feuerwerk und festliche Reittiere.',
      conteudo:
        'Besuchen Sie die **Urahnen** in jeder Zone Pandarias und sammeln Sie Münzen der Urahnen.\n\n1. Sprechen Sie mit dem Herold des Mondfests in Sturmwind oder Orgrimmar.\n2. Besuchen Sie mindestens zehn Urahnen.\n3. Tauschen Sie die Münzen auf der Mondlichtung gegen Gewänder und Feuerwerk.\n\nDas Fest endet in zwei Wochen.',
    },
    ru: {
      titulo: 'Лунный фестиваль начинается в эти выходные',
      resumo: 'Предки по всей Пандарии, фейерверки и праздничные маунты.',
      conteudo:
        'Посетите **предков** во всех зонах Пандарии и соберите монеты предков.\n\n1. Поговорите с вестником Лунного фестиваля в Штормграде или Оргриммаре.\n2. Посетите не менее десяти предков.\n3. Обменяйте монеты на наряды и фейерверки в Лунной поляне.\n\nПраздник продлится две недели.',
    },
  },
  {
    id: 3,
    slug: 'temporada-de-arena-15',
    ageDays: 3,
    pt: {
      titulo: 'Temporada 15 de arena: recompensas e datas',
      resumo: 'Títulos de gladiador, montaria da temporada e novas regras de fila.',
      conteudo:
        '| Classificação | Recompensa |\n|---|---|\n| Top 0,5% | Título **Gladiador** e montaria |\n| Top 3% | Título Duelista |\n| 2200+ | Elmo e ombreiras de elite |\n\nA temporada termina no dia 30. Boa sorte nas arenas!',
    },
    en: {
      titulo: 'Arena season 15: rewards and dates',
      resumo: 'Gladiator titles, the season mount and new queue rules.',
      conteudo:
        '| Rating | Reward |\n|---|---|\n| Top 0.5% | **Gladiator** title and mount |\n| Top 3% | Duelist title |\n| 2200+ | Elite helm and shoulders |\n\nThe season ends on the 30th. Good luck in the arenas!',
    },
    es: {
      titulo: 'Temporada 15 de arena: recompensas y fechas',
      resumo: 'Títulos de gladiador, la montura de la temporada y nuevas reglas de cola.',
      conteudo:
        '| Índice | Recompensa |\n|---|---|\n| 0,5% superior | Título de **Gladiador** y montura |\n| 3% superior | Título de Duelista |\n| 2200+ | Yelmo y hombreras de élite |\n\nLa temporada termina el día 30. ¡Suerte en las arenas!',
    },
    de: {
      titulo: 'Arenasaison 15: Belohnungen und Termine',
      resumo: 'Gladiatorentitel, das Reittier der Saison und neue Warteschlangenregeln.',
      conteudo:
        '| Wertung | Belohnung |\n|---|---|\n| Beste 0,5 % | Titel **Gladiator** und Reittier |\n| Beste 3 % | Titel Duellant |\n| 2200+ | Elite-Helm und -Schultern |\n\nDie Saison endet am 30. Viel Glück in der Arena!',
    },
    ru: {
      titulo: 'Сезон арены 15: награды и сроки',
      resumo: 'Звания гладиатора, маунт сезона и новые правила очереди.',
      conteudo:
        '| Рейтинг | Награда |\n|---|---|\n| Топ 0,5% | Звание **Гладиатор** и маунт |\n| Топ 3% | Звание Дуэлянт |\n| 2200+ | Элитные шлем и наплечники |\n\nСезон завершится 30-го числа. Удачи на арене!',
    },
  },
  {
    id: 4,
    slug: 'manutencao-programada',
    ageDays: 9,
    pt: {
      titulo: 'Manutenção programada na quarta-feira',
      resumo: 'O reino fica fora do ar das 6h às 8h (horário de Brasília).',
      conteudo:
        'Vamos atualizar o hardware do servidor de mundo.\n\n- Início: quarta-feira, **6h**\n- Fim previsto: **8h**\n\nO estado dos servidores aparece na tela inicial do launcher.',
    },
    en: {
      titulo: 'Scheduled maintenance on Wednesday',
      resumo: 'The realm is offline from 09:00 to 11:00 UTC.',
      conteudo:
        'We are upgrading the world server hardware.\n\n- Start: Wednesday, **09:00 UTC**\n- Expected end: **11:00 UTC**\n\nThe server status is shown on the launcher\'s home screen.',
    },
    es: {
      titulo: 'Mantenimiento programado el miércoles',
      resumo: 'El reino estará fuera de línea de 09:00 a 11:00 UTC.',
      conteudo:
        'Vamos a renovar el hardware del servidor de mundo.\n\n- Inicio: miércoles, **09:00 UTC**\n- Fin previsto: **11:00 UTC**\n\nEl estado de los servidores aparece en la pantalla de inicio del launcher.',
    },
    de: {
      titulo: 'Geplante Wartung am Mittwoch',
      resumo: 'Der Realm ist von 09:00 bis 11:00 UTC nicht erreichbar.',
      conteudo:
        'Wir erneuern die Hardware des Weltservers.\n\n- Beginn: Mittwoch, **09:00 UTC**\n- Voraussichtliches Ende: **11:00 UTC**\n\nDer Serverstatus steht auf der Startseite des Launchers.',
    },
    ru: {
      titulo: 'Плановые работы в среду',
      resumo: 'Игровой мир будет недоступен с 09:00 до 11:00 UTC.',
      conteudo:
        'Мы обновляем оборудование игрового сервера.\n\n- Начало: среда, **09:00 UTC**\n- Ожидаемое окончание: **11:00 UTC**\n\nСостояние серверов показано на главном экране лаунчера.',
    },
  },
  {
    id: 5,
    slug: 'recrute-um-amigo-em-dobro',
    ageDays: 16,
    pt: {
      titulo: 'Recrute um amigo: recompensas em dobro',
      resumo: 'Até o fim do mês, cada amigo recrutado conta em dobro.',
      conteudo:
        'Convide amigos pelo site e acompanhe o progresso na página **Recompensas** do launcher.\n\n> Cada amigo precisa jogar ao menos sete dias para liberar a recompensa.',
    },
    en: {
      titulo: 'Recruit-a-Friend: double rewards',
      resumo: 'Until the end of the month, every recruited friend counts twice.',
      conteudo:
        'Invite friends through the website and follow their progress on the launcher\'s **Rewards** page.\n\n> Each friend must play for at least seven days to unlock the reward.',
    },
    es: {
      titulo: 'Recluta a un amigo: recompensas dobles',
      resumo: 'Hasta fin de mes, cada amigo reclutado cuenta el doble.',
      conteudo:
        'Invita a tus amigos desde la web y sigue su progreso en la página **Recompensas** del launcher.\n\n> Cada amigo debe jugar al menos siete días para desbloquear la recompensa.',
    },
    de: {
      titulo: 'Werbt einen Freund: doppelte Belohnungen',
      resumo: 'Bis Monatsende zählt jeder geworbene Freund doppelt.',
      conteudo:
        'Laden Sie Freunde über die Website ein und verfolgen Sie den Fortschritt auf der Seite **Belohnungen** des Launchers.\n\n> Jeder Freund muss mindestens sieben Tage spielen, um die Belohnung freizuschalten.',
    },
    ru: {
      titulo: '«Пригласи друга»: двойные награды',
      resumo: 'До конца месяца каждый приглашённый друг засчитывается дважды.',
      conteudo:
        'Приглашайте друзей через сайт и следите за прогрессом на странице **Награды** в лаунчере.\n\n> Каждый друг должен отыграть не менее семи дней, чтобы открыть награду.',
    },
  },
];

/** Two colours of each item's cover, by id. */
const COVER_COLOURS = { 1: ['#1d3b2a', '#c9a227'], 2: ['#2a1d3b', '#7fb3d5'], 3: ['#3b1d1d', '#e07a5f'], 4: ['#1d2a3b', '#a8dadc'], 5: ['#2f2a1d', '#f4d35e'] };

/** The storage key of an item's cover image. */
export const coverKey = (n) => `imagens/noticias/demo-${n.slug}.svg`;

/**
 * The news covers: a hand-made landscape (hills, a moon and the sky in the
 * item's colours), one per item, as [storage key, SVG text].
 */
export function demoCovers() {
  return NEWS.map((n) => {
    const [dark, light] = COVER_COLOURS[n.id] ?? ['#222222', '#888888'];
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="500" viewBox="0 0 1200 500">
<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${dark}"/><stop offset="1" stop-color="${light}"/></linearGradient></defs>
<rect width="1200" height="500" fill="url(#c)"/>
<circle cx="${620 + n.id * 50}" cy="${120 + n.id * 10}" r="60" fill="#fdf6e3" opacity="0.85"/>
<path d="M0 380 Q200 260 420 360 T840 330 T1200 350 V500 H0 Z" fill="${dark}" opacity="0.75"/>
<path d="M0 430 Q300 340 600 420 T1200 400 V500 H0 Z" fill="#0b0b0b" opacity="0.6"/>
</svg>
`;
    return [coverKey(n), svg];
  });
}

/**
 * The demo's news of one language (unknown languages get English), newest
 * first; with `imageBase`, each item names its cover under that origin.
 */
export function demoNewsFor(locale, now = Date.now(), imageBase = null) {
  const lang = LANGUAGES.includes(locale) ? locale : 'en';
  return NEWS.map((n) => ({
    id: n.id,
    slug: n.slug,
    ...n[lang],
    imagemUrl: imageBase ? `${imageBase}/${coverKey(n)}` : null,
    criadoEm: new Date(now - n.ageDays * DAY).toISOString(),
  }));
}

/** Group-finder listings of other players (accounts that cannot log in). */
export function demoListings(now = Date.now()) {
  const at = (hours) => new Date(now - hours * HOUR).toISOString();
  return [
    {
      id: 'lfg-demo-1', usuarioId: 211, nomeUsuario: 'taranzhu', nomePersonagem: 'Taranzhu',
      raidId: 'thunder-king', raidTitulo: 'Trono do Trovão', dificuldade: '25N', funcao: 'heal', vagas: 2,
      mensagem: 'Raide semanal, quinta às 21h. Discord obrigatório.', criadoEm: at(1),
    },
    {
      id: 'lfg-demo-2', usuarioId: 212, nomeUsuario: 'valeera', nomePersonagem: 'Valeera',
      raidId: 'heart-of-fear', raidTitulo: 'Coração do Medo', dificuldade: '10HC', funcao: 'tank', vagas: 1,
      mensagem: 'Precisamos de um tanque para a Imperatriz. ilvl 500+.', criadoEm: at(5),
    },
    {
      id: 'lfg-demo-3', usuarioId: 213, nomeUsuario: 'magni', nomePersonagem: 'Magni',
      raidId: 'mogushan', raidTitulo: "Cofres Mogu'shan", dificuldade: '10N', funcao: 'dps', vagas: 3,
      mensagem: 'Grupo de guilda, iniciantes bem-vindos.', criadoEm: at(20),
    },
    {
      id: 'lfg-demo-4', usuarioId: 214, nomeUsuario: 'lili', nomePersonagem: 'Li Li',
      raidId: 'terrace', raidTitulo: 'Terraço da Primavera Eterna', dificuldade: 'LFR', funcao: 'any', vagas: 5,
      mensagem: '', criadoEm: at(30),
    },
  ];
}

/** Two tickets of `thrall` (user 101): one answered by staff, one open. */
export function demoTickets(now = Date.now()) {
  const at = (hours) => new Date(now - hours * HOUR).toISOString();
  const thrall = { id: 101, nomeUsuario: 'thrall' };
  return [
    {
      id: 1, assunto: 'Personagem preso no Vale das Flores Eternas', categoria: 'bug_jogo', severidade: 'media',
      personagem: 'Thrall', status: 'respondido', criadoEm: at(50), atualizadoEm: at(46), usuario: thrall, usuarioId: 101,
      mensagens: [
        { autorTipo: 'usuario', criadoEm: at(50), mensagem: 'Depois de deslogar no vale, não consigo mais entrar com o Thrall.', imagemUrl: null },
        { autorTipo: 'admin', criadoEm: at(46), mensagem: 'Movemos o personagem para o Santuário das Duas Luas. Pode entrar de novo.', imagemUrl: null },
      ],
    },
    {
      id: 2, assunto: 'Voto no Ranking MMO não contou', categoria: 'loja_doacoes', severidade: 'baixa',
      personagem: null, status: 'aberto', criadoEm: at(4), atualizadoEm: at(4), usuario: thrall, usuarioId: 101,
      mensagens: [{ autorTipo: 'usuario', criadoEm: at(4), mensagem: 'Votei há quatro horas e os pontos ainda não apareceram.', imagemUrl: null }],
    },
  ];
}

export const DEMO_FAQS = [
  {
    id: 1, ordem: 1,
    pergunta: 'Como instalo o jogo?', resposta: 'Clique em Instalar na tela inicial e escolha uma pasta com ao menos 20 GB livres.',
    perguntaEn: 'How do I install the game?', respostaEn: 'Press Install on the home screen and choose a folder with at least 20 GB free.',
  },
  {
    id: 2, ordem: 2,
    pergunta: 'O download parou. Perdi o progresso?', resposta: 'Não: pause ou feche o launcher quando quiser; o download continua de onde parou.',
    perguntaEn: 'The download stopped. Did I lose my progress?', respostaEn: 'No: pause or close the launcher at any time; the download resumes where it stopped.',
  },
  {
    id: 3, ordem: 3,
    pergunta: 'Como altero o realmlist?', resposta: 'O launcher configura o realmlist sozinho antes de abrir o jogo.',
    perguntaEn: 'How do I change the realmlist?', respostaEn: 'The launcher sets the realmlist for you before the game starts.',
  },
  {
    id: 4, ordem: 4,
    pergunta: 'Esqueci minha senha. E agora?', resposta: 'Use "Esqueci minha senha" no site; o e-mail chega em alguns minutos.',
    perguntaEn: 'I forgot my password. What now?', respostaEn: 'Use "Forgot my password" on the website; the e-mail arrives within minutes.',
  },
];

/** The chest's catalogue without the tests' reward of an unknown rarity. */
export const DEMO_CHEST_REWARDS = CHEST_REWARDS.filter((r) => r.raridade !== 'desconhecida');

/** The whole seed, as `startFakePortal({ seed })` takes it. */
export const DEMO_SEED = {
  newsFor: demoNewsFor,
  listings: demoListings,
  tickets: demoTickets,
  faqs: DEMO_FAQS,
  chestRewards: DEMO_CHEST_REWARDS,
};

/**
 * Uploaded images and the news covers are read from the portal's own origin,
 * one the launcher is configured with, so its page policy lets them show.
 */
export function withImagesOnPortal(portal) {
  portal.imagesOnPortal = true;
  for (const [key, svg] of demoCovers()) {
    const bytes = Buffer.from(svg, 'utf8');
    portal.storage.objects.set(key, { bytes, size: bytes.length, contentType: 'image/svg+xml', headers: {} });
  }
  portal.newsFor = (locale) => demoNewsFor(locale, Date.now(), portal.url);
  portal.adminNews.reset(); // the news manager's records, from the news above
}
