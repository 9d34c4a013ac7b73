import type { Raid } from '../types';
import { boss, raid } from './build';

export const heartOfFear: Raid = raid({
  id: 'heart-of-fear',
  tier: 'Tier 14',
  imagem: '/raid-fear.png',
  recompensas: 'Item level 489/496/502',
  textos: {
    pt: {
      titulo: 'Coração do Medo',
      localizacao: 'Ermos do Pavor',
      descricao:
        "A colmeia da imperatriz Shek'zeer, tomada pelo Sha do Medo no coração dos Ermos do Pavor. Seis encontros contra o império mantídeo: enxames, ventos, âmbar e a própria imperatriz.",
    },
    en: {
      titulo: 'Heart of Fear',
      localizacao: 'Dread Wastes',
      descricao:
        "Empress Shek'zeer's hive, seized by the Sha of Fear in the heart of the Dread Wastes. Six encounters against the mantid empire: swarms, winds, amber and the empress herself.",
    },
    de: {
      titulo: 'Herz der Angst',
      localizacao: 'Schreckensöde',
      descricao:
        "Der Stock der Kaiserin Shek'zeer, vom Sha der Angst im Herzen der Schreckensöde ergriffen. Sechs Kämpfe gegen das Mantisreich: Schwärme, Winde, Bernstein und die Kaiserin selbst.",
    },
    ru: {
      titulo: 'Сердце Страха',
      localizacao: 'Жуткие пустоши',
      descricao:
        "Улей императрицы Шек'зир, захваченный Ша Страха в сердце Жутких пустошей. Шесть боёв против империи богомолов: рои, ветра, янтарь и сама императрица.",
    },
    es: {
      titulo: 'Corazón del Miedo',
      localizacao: 'Desierto del Pavor',
      descricao:
        "La colmena de la emperatriz Shek'zeer, tomada por el Sha del Miedo en el corazón del Desierto del Pavor. Seis encuentros contra el imperio mántide: enjambres, vientos, ámbar y la propia emperatriz.",
    },
  },
  bosses: [
    boss({
      id: 'zortik',
      ordem: 1,
      nome: "Imperial Vizier Zor'lok",
      nomeDe: "Kaiserlicher Wesir Zor'lok",
      nomeRu: "Императорский визирь Зор'лок",
      nomeEs: "Visir imperial Zor'lok",
      lootDestaque: ["Kri'tak, Cetro Imperial do Enxame", 'Sinete de Rubi do Vizir'],
      textos: {
        pt: {
          descricao:
            'A voz da imperatriz luta com ondas sonoras e salta entre três plataformas conforme perde vida; no fim desce ao chão e usa tudo ao mesmo tempo.',
          habilidades: [
            {
              nome: 'Força e Vigor',
              descricao: 'Explosão sonora na sala toda; só quem está nas bolhas de Cancelamento de Ruído sofre menos dano.',
            },
            {
              nome: 'Atenuação',
              descricao: 'Anéis sonoros giram para fora a partir do chefe; passe pelos espaços entre eles.',
            },
          ],
          estrategia: [
            'Cada plataforma traz uma mecânica: Força e Vigor, Atenuação ou Converter; abaixo de 40% ele usa as três no chão.',
            'Em Força e Vigor corra para as bolhas; em Atenuação ache o espaço e mova-se junto com os anéis.',
            'Converter controla a mente de jogadores: cause dano neles até o controle quebrar, sem matá-los.',
          ],
          tanque: "Entre na linha entre Zor'lok e o alvo da Exalação para absorver o golpe no lugar do jogador.",
          dano: 'Em Converter, bata nos aliados controlados só até o efeito sair; depois volte ao chefe.',
          cura: 'Guarde cooldowns para Força e Vigor, quando as bolhas ficam lotadas.',
        },
        en: {
          descricao:
            "The empress's voice fights with sound waves and jumps between three platforms as he loses health; at the end he lands on the floor and uses everything at once.",
          habilidades: [
            {
              nome: 'Force and Verve',
              descricao: 'A sonic blast through the whole room; only players inside the Noise Cancelling bubbles take less damage.',
            },
            {
              nome: 'Attenuation',
              descricao: 'Sonic rings spiral outward from the boss; move through the gaps between them.',
            },
          ],
          estrategia: [
            'Each platform brings one mechanic: Force and Verve, Attenuation or Convert; below 40% he uses all three on the floor.',
            'On Force and Verve run into the bubbles; on Attenuation find the gap and move with the rings.',
            'Convert mind-controls players: damage them until the control breaks, without killing them.',
          ],
          tanque: "Step into the line between Zor'lok and the target of Exhale to take the hit in the player's place.",
          dano: 'On Convert, damage controlled allies only until the effect ends, then return to the boss.',
          cura: 'Save cooldowns for Force and Verve, when the bubbles are crowded.',
        },
        de: {
          descricao:
            'Die Stimme der Kaiserin kämpft mit Schallwellen und springt mit sinkender Gesundheit zwischen drei Plattformen; am Ende landet er am Boden und setzt alles gleichzeitig ein.',
          habilidades: [
            {
              nome: 'Kraft und Elan',
              descricao: 'Ein Schallstoß durch den ganzen Raum; nur Spieler in den Blasen von Lärmdämpfung erleiden weniger Schaden.',
            },
            {
              nome: 'Dämpfung',
              descricao: 'Schallringe breiten sich spiralförmig vom Boss aus; durch die Lücken zwischen ihnen gehen.',
            },
          ],
          estrategia: [
            'Jede Plattform bringt eine Mechanik: Kraft und Elan, Dämpfung oder Bekehren; unter 40 % nutzt er alle drei am Boden.',
            'Bei Kraft und Elan in die Blasen laufen; bei Dämpfung die Lücke finden und mit den Ringen mitgehen.',
            'Bekehren übernimmt die Kontrolle über Spieler: Ihnen Schaden zufügen, bis die Kontrolle bricht, ohne sie zu töten.',
          ],
          tanque: "In die Linie zwischen Zor'lok und dem Ziel von Ausatmen treten, um den Treffer anstelle des Spielers zu nehmen.",
          dano: 'Bei Bekehren kontrollierte Verbündete nur so lange schlagen, bis der Effekt endet, dann zurück zum Boss.',
          cura: 'Cooldowns für Kraft und Elan aufheben, wenn die Blasen voll sind.',
        },
        ru: {
          descricao:
            'Голос императрицы сражается звуковыми волнами и по мере потери здоровья перелетает между тремя платформами; в конце он спускается на пол и использует всё сразу.',
          habilidades: [
            {
              nome: 'Сила и энергия',
              descricao: 'Звуковой удар по всему залу; меньше урона получают лишь игроки внутри сфер Подавления шума.',
            },
            {
              nome: 'Затухание',
              descricao: 'Звуковые кольца расходятся спиралью от босса; проходите сквозь промежутки между ними.',
            },
          ],
          estrategia: [
            'Каждая платформа приносит одну механику: Сила и энергия, Затухание или Обращение; ниже 40% он использует все три на полу.',
            'При Силе и энергии бегите в сферы; при Затухании найдите промежуток и двигайтесь вместе с кольцами.',
            'Обращение подчиняет игроков: наносите им урон, пока контроль не спадёт, но не убивайте их.',
          ],
          tanque: "Встаньте на линию между Зор'локом и целью Выдоха, чтобы принять удар вместо игрока.",
          dano: 'При Обращении бейте подчинённых союзников лишь до снятия эффекта, затем возвращайтесь к боссу.',
          cura: 'Берегите кулдауны на Силу и энергию, когда сферы переполнены.',
        },
        es: {
          descricao:
            'La voz de la emperatriz lucha con ondas sonoras y salta entre tres plataformas a medida que pierde salud; al final baja al suelo y lo usa todo a la vez.',
          habilidades: [
            {
              nome: 'Fuerza y brío',
              descricao: 'Una explosión sónica en toda la sala; solo quienes estén dentro de las burbujas de Supresión de ruido reciben menos daño.',
            },
            {
              nome: 'Atenuación',
              descricao: 'Anillos sónicos salen en espiral desde el jefe; pasa por los huecos entre ellos.',
            },
          ],
          estrategia: [
            'Cada plataforma trae una mecánica: Fuerza y brío, Atenuación o Convertir; por debajo del 40% usa las tres en el suelo.',
            'Con Fuerza y brío corred a las burbujas; con Atenuación buscad el hueco y moveos con los anillos.',
            'Convertir controla la mente de jugadores: dañadlos hasta que se rompa el control, sin matarlos.',
          ],
          tanque: "Métete en la línea entre Zor'lok y el objetivo de Exhalar para recibir el golpe en lugar del jugador.",
          dano: 'Con Convertir, golpea a los aliados controlados solo hasta que termine el efecto y vuelve al jefe.',
          cura: 'Guarda defensivos para Fuerza y brío, cuando las burbujas están llenas.',
        },
      },
    }),
    boss({
      id: 'tayak',
      ordem: 2,
      nome: "Blade Lord Ta'yak",
      nomeDe: "Klingenfürst Ta'yak",
      nomeRu: "Повелитель клинков Та'як",
      nomeEs: "Señor de las espadas Ta'yak",
      lootDestaque: ['Gorjal do Vento Cortante', 'Braçadeiras do Passo do Vento'],
      textos: {
        pt: {
          descricao:
            'O maior espadachim mantídeo luta num longo corredor. Com 20% de vida ele solta a tempestade e transforma o corredor num túnel de vento.',
          habilidades: [
            {
              nome: 'Golpe Invisível',
              descricao: "Ta'yak some e atinge um jogador marcado; o dano é dividido entre todos que estiverem perto dele.",
            },
            {
              nome: 'Tempestade Liberada',
              descricao: 'Abaixo de 20% o vento empurra a raide pelo corredor e lança tornados.',
            },
          ],
          estrategia: [
            'Fase 1: a raide se junta no alvo do Golpe Invisível para dividir o dano.',
            'Desvie dos tornados do Talho Tempestuoso e nunca fique na frente do chefe.',
            'Fase 2: siga o chefe até a ponta do corredor, ande contra o vento, desvie dos tornados e solte o Heroísmo.',
          ],
          tanque: 'Troque após cada Investida Esmagadora: o próximo golpe no mesmo tanque causa muito mais dano.',
          dano: 'Mantenha o dano enquanto se junta no Golpe Invisível; chegar rápido a 20% encurta a fase de vento.',
          cura: 'O Passo do Vento deixa sangramentos em vários jogadores; cure-os rápido.',
        },
        en: {
          descricao:
            'The greatest mantid swordsman fights in a long hallway. At 20% health he unleashes the storm and turns the hallway into a wind tunnel.',
          habilidades: [
            {
              nome: 'Unseen Strike',
              descricao: "Ta'yak vanishes and strikes a marked player; the damage is split among everyone close to that player.",
            },
            {
              nome: 'Storm Unleashed',
              descricao: 'Below 20% the wind pushes the raid along the hallway and launches tornadoes.',
            },
          ],
          estrategia: [
            'Phase 1: the raid gathers on the Unseen Strike target to split the damage.',
            'Dodge the Tempest Slash tornadoes and never stand in front of the boss.',
            'Phase 2: follow the boss to the end of the hallway, walk against the wind, dodge the tornadoes and use Heroism.',
          ],
          tanque: 'Swap after every Overwhelming Assault: the next hit on the same tank deals far more damage.',
          dano: 'Keep up damage while gathering for Unseen Strike; reaching 20% quickly shortens the wind phase.',
          cura: 'Wind Step leaves bleeds on several players; heal them quickly.',
        },
        de: {
          descricao:
            'Der größte Schwertkämpfer der Mantis kämpft in einem langen Gang. Bei 20 % Gesundheit entfesselt er den Sturm und verwandelt den Gang in einen Windkanal.',
          habilidades: [
            {
              nome: 'Unsichtbarer Schlag',
              descricao: "Ta'yak verschwindet und trifft einen markierten Spieler; der Schaden wird auf alle in dessen Nähe aufgeteilt.",
            },
            {
              nome: 'Entfesselter Sturm',
              descricao: 'Unter 20 % schiebt der Wind den Schlachtzug durch den Gang und schleudert Tornados.',
            },
          ],
          estrategia: [
            'Phase 1: Der Schlachtzug sammelt sich beim Ziel des Unsichtbaren Schlags, um den Schaden zu teilen.',
            'Den Tornados von Sturmhieb ausweichen und nie vor dem Boss stehen.',
            'Phase 2: Dem Boss ans Ende des Gangs folgen, gegen den Wind laufen, Tornados ausweichen und Heldentum zünden.',
          ],
          tanque: 'Nach jedem Überwältigenden Ansturm wechseln: Der nächste Treffer auf denselben Tank ist viel stärker.',
          dano: 'Schaden halten, während ihr euch für den Unsichtbaren Schlag sammelt; schnell 20 % zu erreichen verkürzt die Windphase.',
          cura: 'Windschritt hinterlässt Blutungen auf mehreren Spielern; sie schnell heilen.',
        },
        ru: {
          descricao:
            'Величайший мечник богомолов сражается в длинном коридоре. На 20% здоровья он высвобождает бурю и превращает коридор в аэродинамическую трубу.',
          habilidades: [
            {
              nome: 'Невидимый удар',
              descricao: "Та'як исчезает и бьёт отмеченного игрока; урон делится между всеми, кто стоит рядом с ним.",
            },
            {
              nome: 'Высвобождение бури',
              descricao: 'Ниже 20% ветер толкает рейд по коридору и запускает смерчи.',
            },
          ],
          estrategia: [
            'Фаза 1: рейд собирается у цели Невидимого удара, чтобы разделить урон.',
            'Уклоняйтесь от смерчей Грозового разреза и никогда не стойте перед боссом.',
            'Фаза 2: следуйте за боссом в конец коридора, идите против ветра, уклоняйтесь от смерчей и используйте Героизм.',
          ],
          tanque: 'Меняйтесь после каждого Сокрушительного натиска: следующий удар по тому же танку намного сильнее.',
          dano: 'Не прекращайте урон, собираясь на Невидимый удар; быстрый выход на 20% сокращает фазу ветра.',
          cura: 'Шаг ветра оставляет кровотечения на нескольких игроках; лечите их быстро.',
        },
        es: {
          descricao:
            'El mayor espadachín mántide lucha en un largo pasillo. Al 20% de salud desata la tormenta y convierte el pasillo en un túnel de viento.',
          habilidades: [
            {
              nome: 'Golpe invisible',
              descricao: "Ta'yak desaparece y golpea a un jugador marcado; el daño se reparte entre todos los que estén cerca de él.",
            },
            {
              nome: 'Tormenta desatada',
              descricao: 'Por debajo del 20% el viento empuja a la banda por el pasillo y lanza tornados.',
            },
          ],
          estrategia: [
            'Fase 1: la banda se reúne en el objetivo del Golpe invisible para repartir el daño.',
            'Esquivad los tornados de Tajo de tempestad y no os pongáis nunca delante del jefe.',
            'Fase 2: seguid al jefe hasta el final del pasillo, caminad contra el viento, esquivad los tornados y usad Heroísmo.',
          ],
          tanque: 'Cambia tras cada Asalto abrumador: el siguiente golpe al mismo tanque hace mucho más daño.',
          dano: 'Mantén el daño mientras os reunís para el Golpe invisible; llegar rápido al 20% acorta la fase de viento.',
          cura: 'Paso del viento deja sangrados en varios jugadores; sánalos rápido.',
        },
      },
    }),
    boss({
      id: 'garalon',
      ordem: 3,
      nome: 'Garalon',
      nomeDe: 'Garalon',
      nomeRu: 'Гаралон',
      nomeEs: 'Garalon',
      lootDestaque: ['Braçadeiras da Carapaça Rompida', 'Elmo do Feromônio Ardente'],
      textos: {
        pt: {
          descricao:
            'Uma fera mantídea colossal, criada para a guerra. É uma luta de posicionamento: tanques juntos, pernas quebradas e feromônios longe da raide.',
          habilidades: [
            {
              nome: 'Golpe Furioso',
              descricao: 'Um golpe frontal que precisa atingir pelo menos dois jogadores; senão Garalon se enfurece.',
            },
            {
              nome: 'Feromônios',
              descricao: 'O portador deixa um rastro nocivo e causa dano na raide; o efeito passa de jogador em jogador por contato.',
            },
          ],
          estrategia: [
            'Os dois tanques ficam juntos na frente para dividir cada Golpe Furioso.',
            'O portador dos Feromônios dá voltas em torno do chefe, deixando o rastro fora da raide, e passa o efeito quando os acúmulos ficam altos.',
            'O corpo a corpo quebra as pernas (Perna Quebrada deixa Garalon lento e mais frágil), o dano à distância bate no corpo e ninguém fica embaixo dele no Esmagar.',
          ],
          tanque: 'Nunca se separe do outro tanque: um Golpe Furioso em um alvo só enfurece Garalon.',
          dano: 'Corpo a corpo nas pernas em sequência, dano à distância no corpo.',
          cura: 'Os Feromônios pulsam dano na raide toda; cure entre os Esmagar.',
        },
        en: {
          descricao:
            'A colossal mantid beast bred for war. A fight of positioning: tanks together, legs broken and pheromones kept away from the raid.',
          habilidades: [
            {
              nome: 'Furious Swipe',
              descricao: 'A frontal swipe that must hit at least two players, or Garalon becomes enraged.',
            },
            {
              nome: 'Pheromones',
              descricao: 'The carrier leaves a harmful trail and damages the raid; the effect passes from player to player on contact.',
            },
          ],
          estrategia: [
            'Both tanks stand together in front to share every Furious Swipe.',
            'The Pheromones carrier circles around the boss, leaving the trail outside the raid, and passes it on when the stacks grow.',
            'Melee break the legs (Broken Leg slows Garalon and makes him frailer), ranged hit the body, and nobody stands under him during Crush.',
          ],
          tanque: 'Never step apart from your co-tank: a Furious Swipe hitting one target enrages Garalon.',
          dano: 'Melee take the legs one after another, ranged focus the body.',
          cura: 'Pheromones pulse damage through the whole raid; heal up between Crushes.',
        },
        de: {
          descricao:
            'Eine kolossale, für den Krieg gezüchtete Mantisbestie. Ein Kampf ums Stellungsspiel: Tanks beisammen, Beine gebrochen und Pheromone fern vom Schlachtzug.',
          habilidades: [
            {
              nome: 'Wütender Prankenhieb',
              descricao: 'Ein Frontalhieb, der mindestens zwei Spieler treffen muss, sonst gerät Garalon in Wut.',
            },
            {
              nome: 'Pheromone',
              descricao: 'Der Träger hinterlässt eine schädliche Spur und verletzt den Schlachtzug; der Effekt springt bei Berührung auf andere über.',
            },
          ],
          estrategia: [
            'Beide Tanks stehen vorne zusammen, um jeden Wütenden Prankenhieb zu teilen.',
            'Der Pheromonträger läuft Kreise um den Boss, legt die Spur außerhalb des Schlachtzugs und gibt sie bei hohen Stapeln weiter.',
            'Nahkämpfer brechen die Beine (Gebrochenes Bein verlangsamt Garalon und macht ihn verwundbarer), Fernkämpfer treffen den Körper, und beim Zermalmen steht niemand unter ihm.',
          ],
          tanque: 'Nie vom anderen Tank weggehen: Ein Wütender Prankenhieb auf nur ein Ziel versetzt Garalon in Wut.',
          dano: 'Nahkämpfer nehmen die Beine nacheinander, Fernkämpfer den Körper.',
          cura: 'Die Pheromone pulsieren Schaden durch den ganzen Schlachtzug; zwischen den Zermalmen hochheilen.',
        },
        ru: {
          descricao:
            'Колоссальный зверь богомолов, выведенный для войны. Бой на расстановку: танки вместе, ноги сломаны, а феромоны подальше от рейда.',
          habilidades: [
            {
              nome: 'Яростный взмах',
              descricao: 'Фронтальный удар, который должен задеть минимум двух игроков, иначе Гаралон впадает в ярость.',
            },
            {
              nome: 'Феромоны',
              descricao: 'Носитель оставляет вредоносный след и наносит урон рейду; эффект передаётся от игрока к игроку при касании.',
            },
          ],
          estrategia: [
            'Оба танка стоят вместе перед боссом, чтобы делить каждый Яростный взмах.',
            'Носитель Феромонов кружит вокруг босса, оставляя след вне рейда, и передаёт эффект, когда стаков становится много.',
            'Ближний бой ломает ноги (Сломанная нога замедляет Гаралона и делает его уязвимее), дальний бьёт по телу, и никто не стоит под ним во время Сокрушения.',
          ],
          tanque: 'Никогда не отходите от второго танка: Яростный взмах по одной цели приводит Гаралона в ярость.',
          dano: 'Ближний бой бьёт ноги по очереди, дальний — тело.',
          cura: 'Феромоны пульсируют уроном по всему рейду; поднимайте всех между Сокрушениями.',
        },
        es: {
          descricao:
            'Una bestia mántide colosal criada para la guerra. Un combate de posicionamiento: tanques juntos, patas rotas y feromonas lejos de la banda.',
          habilidades: [
            {
              nome: 'Zarpazo furioso',
              descricao: 'Un zarpazo frontal que debe alcanzar al menos a dos jugadores o Garalon se enfurece.',
            },
            {
              nome: 'Feromonas',
              descricao: 'El portador deja un rastro dañino y hiere a la banda; el efecto pasa de un jugador a otro por contacto.',
            },
          ],
          estrategia: [
            'Los dos tanques se colocan juntos delante para repartir cada Zarpazo furioso.',
            'El portador de las Feromonas da vueltas alrededor del jefe dejando el rastro fuera de la banda y las pasa cuando suben las acumulaciones.',
            'Los cuerpo a cuerpo rompen las patas (Pata rota ralentiza a Garalon y lo hace más frágil), los de distancia golpean el cuerpo y nadie se queda debajo durante Aplastar.',
          ],
          tanque: 'No te separes nunca del otro tanque: un Zarpazo furioso sobre un solo objetivo enfurece a Garalon.',
          dano: 'Cuerpo a cuerpo en las patas una tras otra, distancia en el cuerpo.',
          cura: 'Las Feromonas pulsan daño por toda la banda; sana entre cada Aplastar.',
        },
      },
    }),
    boss({
      id: 'meljarak',
      ordem: 4,
      nome: "Wind Lord Mel'jarak",
      nomeDe: "Windfürst Mel'jarak",
      nomeRu: "Повелитель ветров Мел'джарак",
      nomeEs: "Señor del viento Mel'jarak",
      lootDestaque: ['Lança Empaladora do Senhor dos Ventos', 'Grevas do Atirador de Âmbar'],
      textos: {
        pt: {
          descricao:
            "Mel'jarak comanda três grupos de soldados mantídeos: Tecelões de Âmbar, Regeneradores de Batalha e Mestres das Lâminas. A luta é de controle de grupo e ordem de abate.",
          habilidades: [
            {
              nome: 'Chuva de Lâminas',
              descricao: 'Dano pesado na raide inteira por alguns segundos; pede um cooldown de raide a cada lançamento.',
            },
            {
              nome: 'Prisão de Âmbar',
              descricao: 'Um jogador fica preso no âmbar até que outro jogador quebre a prisão.',
            },
          ],
          estrategia: [
            'Controle os adds que não vão morrer agora (há um limite de controles) e mate um grupo por vez, normalmente os Regeneradores primeiro.',
            'Interrompa Remendar e Acelerar e desvie das Bombas de Vento.',
            "Cada grupo morto deixa Mel'jarak mais forte; guarde o Heroísmo para o final no chefe.",
          ],
          tanque: 'O segundo tanque junta os Mestres das Lâminas longe da raide.',
          dano: 'Interrompa Remendar sem falhar e saia das poças de Resina Corrosiva.',
          cura: 'Chuva de Lâminas é o maior pico de dano: combine cooldowns de raide.',
        },
        en: {
          descricao:
            "Mel'jarak commands three groups of mantid soldiers: Amber-Trappers, Battle-Menders and Elite Blademasters. The fight is about crowd control and kill order.",
          habilidades: [
            {
              nome: 'Rain of Blades',
              descricao: 'Heavy damage to the whole raid for a few seconds; it calls for a raid cooldown on every cast.',
            },
            {
              nome: 'Amber Prison',
              descricao: 'A player is trapped in amber until another player breaks the prison.',
            },
          ],
          estrategia: [
            'Crowd-control the adds that are not dying yet (there is a limit on controls) and kill one group at a time, usually the Battle-Menders first.',
            'Interrupt Mending and Quickening and dodge the Wind Bombs.',
            "Each dead group makes Mel'jarak stronger; save Heroism for the end on the boss.",
          ],
          tanque: 'The second tank gathers the Elite Blademasters away from the raid.',
          dano: 'Never miss an interrupt on Mending and step out of Corrosive Resin pools.',
          cura: 'Rain of Blades is the biggest spike: plan raid cooldowns together.',
        },
        de: {
          descricao:
            "Mel'jarak befehligt drei Gruppen von Mantissoldaten: Bernfänger, Kampfheiler und Elitenklingenmeister. Der Kampf dreht sich um Kontrolle und Tötungsreihenfolge.",
          habilidades: [
            {
              nome: 'Klingenregen',
              descricao: 'Einige Sekunden lang hoher Schaden am ganzen Schlachtzug; verlangt bei jedem Wirken einen Schlachtzugscooldown.',
            },
            {
              nome: 'Berngefängnis',
              descricao: 'Ein Spieler wird in Bernstein gefangen, bis ein anderer das Gefängnis zerbricht.',
            },
          ],
          estrategia: [
            'Die Adds, die noch nicht sterben, kontrollieren (die Zahl der Kontrolleffekte ist begrenzt) und eine Gruppe nach der anderen töten, meist zuerst die Kampfheiler.',
            'Heilen und Beschleunigen unterbrechen und den Windbomben ausweichen.',
            "Jede besiegte Gruppe macht Mel'jarak stärker; Heldentum für das Ende am Boss aufheben.",
          ],
          tanque: 'Der zweite Tank sammelt die Elitenklingenmeister abseits des Schlachtzugs.',
          dano: 'Keinen Kick auf Heilen verpassen und aus Pfützen von Ätzendem Harz gehen.',
          cura: 'Klingenregen ist die größte Schadensspitze: Schlachtzugscooldowns gemeinsam planen.',
        },
        ru: {
          descricao:
            "Мел'джарак командует тремя отрядами богомолов: ловчими янтаря, боевыми лекарями и элитными мастерами клинка. Бой построен на контроле и порядке убийства.",
          habilidades: [
            {
              nome: 'Дождь клинков',
              descricao: 'Несколько секунд сильного урона по всему рейду; на каждое применение нужен рейдовый кулдаун.',
            },
            {
              nome: 'Янтарная темница',
              descricao: 'Игрок заключается в янтарь, пока другой игрок не разобьёт темницу.',
            },
          ],
          estrategia: [
            'Держите под контролем аддов, которых ещё не убиваете (число контролей ограничено), и убивайте по одному отряду, обычно сначала лекарей.',
            'Прерывайте Исцеление и Ускорение и уклоняйтесь от Ветряных бомб.',
            "Каждый убитый отряд усиливает Мел'джарака; приберегите Героизм на финал по боссу.",
          ],
          tanque: 'Второй танк собирает элитных мастеров клинка подальше от рейда.',
          dano: 'Не пропускайте прерывания Исцеления и выходите из луж Едкой смолы.',
          cura: 'Дождь клинков — самый сильный всплеск урона: планируйте рейдовые кулдауны сообща.',
        },
        es: {
          descricao:
            "Mel'jarak dirige tres grupos de soldados mántides: atrapaámbar, curanderos de batalla y maestros del filo de élite. El combate gira en torno al control de masas y el orden de muerte.",
          habilidades: [
            {
              nome: 'Lluvia de espadas',
              descricao: 'Daño fuerte a toda la banda durante unos segundos; pide un defensivo de banda en cada lanzamiento.',
            },
            {
              nome: 'Prisión de ámbar',
              descricao: 'Un jugador queda atrapado en ámbar hasta que otro jugador rompe la prisión.',
            },
          ],
          estrategia: [
            'Controlad a los esbirros que aún no vais a matar (hay un límite de controles) y matad un grupo cada vez, normalmente primero los curanderos.',
            'Interrumpid Remendar y Acelerar y esquivad las Bombas de viento.',
            "Cada grupo muerto hace más fuerte a Mel'jarak; guardad Heroísmo para el final en el jefe.",
          ],
          tanque: 'El segundo tanque reúne a los maestros del filo lejos de la banda.',
          dano: 'No falles ninguna interrupción de Remendar y sal de los charcos de Resina corrosiva.',
          cura: 'Lluvia de espadas es el mayor pico de daño: planificad juntos los defensivos de banda.',
        },
      },
    }),
    boss({
      id: 'unsok',
      ordem: 5,
      nome: "Amber-Shaper Un'sok",
      nomeDe: "Bernformer Un'sok",
      nomeRu: "Ваятель янтаря Ун'сок",
      nomeEs: "Formador de ámbar Un'sok",
      lootDestaque: ["Bisturi de Âmbar de Un'sok", 'Colar do Molde de Âmbar'],
      textos: {
        pt: {
          descricao:
            "O cientista da colmeia transforma jogadores em constructos de âmbar. Com 70% surge a Monstruosidade de Âmbar e com 20% Un'sok faz mutações em massa.",
          habilidades: [
            {
              nome: 'Remodelar Vida',
              descricao: 'Transforma um jogador num constructo com barra de Força de Vontade e habilidades próprias.',
            },
            {
              nome: 'Bisturi de Âmbar',
              descricao: 'Um feixe persegue um jogador e deixa Âmbar Vivo pelo caminho.',
            },
          ],
          estrategia: [
            'Fase 1: o constructo interrompe a própria Explosão de Âmbar com Luta pelo Controle e usa Golpe de Âmbar no chefe.',
            'Fase 2 (70%): a Monstruosidade de Âmbar aparece; os constructos interrompem a Explosão de Âmbar dela e a raide a derruba.',
            'Fase 3 (20%): mais jogadores viram constructos; concentrem tudo no chefe e soltem o Heroísmo.',
          ],
          tanque: "Tanqueie a Monstruosidade longe de Un'sok e use defensivo no Pisão Massivo.",
          dano: 'Como constructo, mate Âmbar Vivo para recuperar Força de Vontade e nunca deixe a Explosão de Âmbar sair.',
          cura: 'Cuidado com Crescimento Parasitário: curar o alvo aumenta o dano que ele sofre.',
        },
        en: {
          descricao:
            "The hive's scientist turns players into amber constructs. At 70% the Amber Monstrosity emerges, and at 20% Un'sok mutates players en masse.",
          habilidades: [
            {
              nome: 'Reshape Life',
              descricao: 'Turns a player into a construct with a Willpower bar and abilities of its own.',
            },
            {
              nome: 'Amber Scalpel',
              descricao: 'A beam chases a player and leaves Living Amber along its path.',
            },
          ],
          estrategia: [
            'Phase 1: the construct interrupts its own Amber Explosion with Struggle for Control and uses Amber Strike on the boss.',
            'Phase 2 (70%): the Amber Monstrosity appears; constructs interrupt its Amber Explosion and the raid brings it down.',
            'Phase 3 (20%): more players become constructs; pour everything into the boss and use Heroism.',
          ],
          tanque: "Tank the Monstrosity away from Un'sok and use a defensive on Massive Stomp.",
          dano: 'As a construct, kill Living Amber to regain Willpower and never let an Amber Explosion go off.',
          cura: 'Beware Parasitic Growth: healing the target increases the damage it takes.',
        },
        de: {
          descricao:
            "Der Wissenschaftler des Stocks verwandelt Spieler in Bernsteinkonstrukte. Bei 70 % erscheint die Bernsteinmonstrosität, bei 20 % mutiert Un'sok Spieler in großer Zahl.",
          habilidades: [
            {
              nome: 'Leben umformen',
              descricao: 'Verwandelt einen Spieler in ein Konstrukt mit eigener Willenskraftleiste und eigenen Fähigkeiten.',
            },
            {
              nome: 'Bernsteinskalpell',
              descricao: 'Ein Strahl verfolgt einen Spieler und hinterlässt Lebenden Bernstein auf seinem Weg.',
            },
          ],
          estrategia: [
            'Phase 1: Das Konstrukt unterbricht die eigene Bernsteinexplosion mit Kampf um Kontrolle und nutzt Bernsteinschlag auf den Boss.',
            'Phase 2 (70 %): Die Bernsteinmonstrosität erscheint; Konstrukte unterbrechen ihre Bernsteinexplosion und der Schlachtzug besiegt sie.',
            'Phase 3 (20 %): Mehr Spieler werden zu Konstrukten; alles in den Boss stecken und Heldentum zünden.',
          ],
          tanque: "Die Monstrosität fern von Un'sok tanken und bei Massives Stampfen einen Defensivcooldown nutzen.",
          dano: 'Als Konstrukt Lebenden Bernstein töten, um Willenskraft zurückzugewinnen, und keine Bernsteinexplosion durchlassen.',
          cura: 'Vorsicht bei Parasitärem Wachstum: Heilung auf dem Ziel erhöht den Schaden, den es erleidet.',
        },
        ru: {
          descricao:
            "Учёный улья превращает игроков в янтарные конструкты. На 70% появляется Янтарное чудовище, а на 20% Ун'сок массово мутирует игроков.",
          habilidades: [
            {
              nome: 'Перекраивание жизни',
              descricao: 'Превращает игрока в конструкт с собственной шкалой Силы воли и своими способностями.',
            },
            {
              nome: 'Янтарный скальпель',
              descricao: 'Луч преследует игрока и оставляет на своём пути Живой янтарь.',
            },
          ],
          estrategia: [
            'Фаза 1: конструкт прерывает свой Янтарный взрыв Борьбой за контроль и применяет Янтарный удар по боссу.',
            'Фаза 2 (70%): появляется Янтарное чудовище; конструкты прерывают его Янтарный взрыв, а рейд его убивает.',
            'Фаза 3 (20%): конструктами становится больше игроков; вкладывайте всё в босса и используйте Героизм.',
          ],
          tanque: "Танкуйте чудовище подальше от Ун'сока и используйте защиту на Мощный топот.",
          dano: 'В облике конструкта убивайте Живой янтарь, чтобы восстановить Силу воли, и не допускайте ни одного Янтарного взрыва.',
          cura: 'Осторожно с Паразитическим ростом: исцеление цели увеличивает получаемый ею урон.',
        },
        es: {
          descricao:
            "El científico de la colmena convierte jugadores en ensamblajes de ámbar. Al 70% surge la Monstruosidad de ámbar y al 20% Un'sok muta a los jugadores en masa.",
          habilidades: [
            {
              nome: 'Remodelar vida',
              descricao: 'Convierte a un jugador en un ensamblaje con barra de Voluntad y habilidades propias.',
            },
            {
              nome: 'Escalpelo de ámbar',
              descricao: 'Un rayo persigue a un jugador y deja Ámbar vivo a su paso.',
            },
          ],
          estrategia: [
            'Fase 1: el ensamblaje interrumpe su propia Explosión de ámbar con Lucha por el control y usa Golpe de ámbar sobre el jefe.',
            'Fase 2 (70%): aparece la Monstruosidad de ámbar; los ensamblajes interrumpen su Explosión de ámbar y la banda la derriba.',
            'Fase 3 (20%): más jugadores se convierten en ensamblajes; volcad todo en el jefe y usad Heroísmo.',
          ],
          tanque: "Tanquea la Monstruosidad lejos de Un'sok y usa un defensivo en Pisotón masivo.",
          dano: 'Como ensamblaje, mata Ámbar vivo para recuperar Voluntad y no dejes que salga ninguna Explosión de ámbar.',
          cura: 'Cuidado con Crecimiento parasitario: sanar al objetivo aumenta el daño que recibe.',
        },
      },
    }),
    boss({
      id: 'shekzeer',
      ordem: 6,
      nome: "Grande Imperatriz Shek'zeer",
      nomeEn: "Grand Empress Shek'zeer",
      nomeDe: "Großkaiserin Shek'zeer",
      nomeRu: "Великая императрица Шек'зир",
      nomeEs: "Gran emperatriz Shek'zeer",
      lootDestaque: ["Garras de Shek'zeer", 'Gao-Rei, Cajado do Protetor Lendário'],
      textos: {
        pt: {
          descricao:
            'A imperatriz mantídea, dominada pelo Sha do Medo. A luta alterna entre ela e suas tropas, e com 20% ela se entrega ao Sha de vez.',
          habilidades: [
            {
              nome: 'Olhos da Imperatriz',
              descricao: 'Debuff acumulativo no tanque; com 5 acúmulos o tanque vira Servo da Imperatriz e tem a mente controlada.',
            },
            {
              nome: 'Calamidade',
              descricao: 'Na fase final, causa na raide inteira dano igual a metade da vida atual de cada um.',
            },
          ],
          estrategia: [
            'Fase 1: tanques trocam antes dos 5 acúmulos de Olhos; espalhem-se para o Guincho Pavoroso.',
            "Fase 2 (ela recua): prenda os Saqueadores Kor'thik nas Armadilhas de Âmbar feitas com a Resina Pegajosa e mate as Lâminas de Vento Set'thik.",
            'Fase 3 (20%): derrubem a imperatriz rápido, com Heroísmo e cooldowns de raide para a Calamidade, e saiam das Visões da Ruína.',
          ],
          tanque: 'Troque antes dos 5 acúmulos de Olhos; na fase 2 leve os Saqueadores para dentro das armadilhas de âmbar.',
          dano: 'Quem recebe Grito de Terror deve se afastar do grupo para não espalhar o medo.',
          cura: 'A Calamidade deixa todo mundo com pouca vida: recupere a raide inteira logo depois de cada uma.',
        },
        en: {
          descricao:
            'The mantid empress, dominated by the Sha of Fear. The fight alternates between her and her troops, and at 20% she gives herself to the Sha for good.',
          habilidades: [
            {
              nome: 'Eyes of the Empress',
              descricao: 'A stacking tank debuff; at 5 stacks the tank becomes a Servant of the Empress and is mind-controlled.',
            },
            {
              nome: 'Calamity',
              descricao: "In the final phase, deals damage to the whole raid equal to half of each player's current health.",
            },
          ],
          estrategia: [
            'Phase 1: tanks swap before 5 stacks of Eyes; spread out for Dread Screech.',
            "Phase 2 (she retreats): trap the Kor'thik Reavers in Amber Traps made from Sticky Resin and kill the Set'thik Windblades.",
            'Phase 3 (20%): bring the empress down fast, with Heroism and raid cooldowns for Calamity, and step out of Visions of Demise.',
          ],
          tanque: 'Swap before 5 stacks of Eyes; in phase 2 drag the Reavers into the amber traps.',
          dano: 'If you receive Cry of Terror, move away from the group so the fear does not spread.',
          cura: 'Calamity leaves everyone low: top up the whole raid right after each one.',
        },
        de: {
          descricao:
            'Die Kaiserin der Mantis, beherrscht vom Sha der Angst. Der Kampf wechselt zwischen ihr und ihren Truppen, und bei 20 % ergibt sie sich dem Sha endgültig.',
          habilidades: [
            {
              nome: 'Augen der Kaiserin',
              descricao: 'Ein stapelnder Tankdebuff; bei 5 Stapeln wird der Tank zum Diener der Kaiserin und gedankenkontrolliert.',
            },
            {
              nome: 'Unheil',
              descricao: 'In der letzten Phase Schaden am ganzen Schlachtzug in Höhe der Hälfte der aktuellen Gesundheit jedes Spielers.',
            },
          ],
          estrategia: [
            'Phase 1: Die Tanks wechseln vor 5 Stapeln von Augen; für Schreckliches Kreischen verteilen.',
            "Phase 2 (sie zieht sich zurück): Die Kor'thik-Häscher in Bernsteinfallen aus Klebrigem Harz fangen und die Set'thik-Windklingen töten.",
            'Phase 3 (20 %): Die Kaiserin schnell besiegen, mit Heldentum und Schlachtzugscooldowns für Unheil, und aus den Visionen des Untergangs gehen.',
          ],
          tanque: 'Vor 5 Stapeln von Augen wechseln; in Phase 2 die Häscher in die Bernsteinfallen ziehen.',
          dano: 'Wer Schrei des Schreckens erhält, entfernt sich von der Gruppe, damit die Furcht sich nicht ausbreitet.',
          cura: 'Unheil lässt alle mit wenig Gesundheit zurück: den ganzen Schlachtzug direkt danach hochheilen.',
        },
        ru: {
          descricao:
            'Императрица богомолов, порабощённая Ша Страха. Бой чередуется между ней и её войсками, а на 20% она окончательно отдаётся Ша.',
          habilidades: [
            {
              nome: 'Глаза императрицы',
              descricao: 'Складывающийся дебафф на танке; при 5 стаках танк становится Слугой императрицы и попадает под контроль разума.',
            },
            {
              nome: 'Бедствие',
              descricao: 'В последней фазе наносит всему рейду урон, равный половине текущего здоровья каждого игрока.',
            },
          ],
          estrategia: [
            'Фаза 1: танки меняются до 5 стаков Глаз; расходитесь для Ужасающего визга.',
            "Фаза 2 (она отступает): ловите Кор'тикских разорителей в Янтарные ловушки из Липкой смолы и убивайте Сет'тикских ветроклинков.",
            'Фаза 3 (20%): быстро добейте императрицу с Героизмом и рейдовыми кулдаунами на Бедствие и выходите из Видений гибели.',
          ],
          tanque: 'Меняйтесь до 5 стаков Глаз; во второй фазе затаскивайте разорителей в янтарные ловушки.',
          dano: 'Получив Крик ужаса, отойдите от группы, чтобы страх не распространился.',
          cura: 'После Бедствия у всех мало здоровья: сразу поднимайте весь рейд.',
        },
        es: {
          descricao:
            'La emperatriz mántide, dominada por el Sha del Miedo. El combate alterna entre ella y sus tropas, y al 20% se entrega al sha por completo.',
          habilidades: [
            {
              nome: 'Ojos de la emperatriz',
              descricao: 'Perjuicio acumulable en el tanque; con 5 acumulaciones el tanque se convierte en Siervo de la emperatriz y queda bajo control mental.',
            },
            {
              nome: 'Calamidad',
              descricao: 'En la fase final inflige a toda la banda daño igual a la mitad de la salud actual de cada jugador.',
            },
          ],
          estrategia: [
            'Fase 1: los tanques cambian antes de 5 acumulaciones de Ojos; separaos para el Chillido aterrador.',
            "Fase 2 (ella se retira): atrapad a los Atracadores Kor'thik en Trampas de ámbar hechas con Resina pegajosa y matad a las Hojas de viento Set'thik.",
            'Fase 3 (20%): acabad rápido con la emperatriz, con Heroísmo y defensivos de banda para la Calamidad, y salid de las Visiones de perdición.',
          ],
          tanque: 'Cambia antes de 5 acumulaciones de Ojos; en la fase 2 lleva a los Atracadores a las trampas de ámbar.',
          dano: 'Si recibes Grito de terror, aléjate del grupo para que el miedo no se propague.',
          cura: 'La Calamidad deja a todos con poca vida: recupera a toda la banda justo después de cada una.',
        },
      },
    }),
  ],
});
