import type { Raid } from '../types';
import { boss, raid } from './build';

export const thunderKing: Raid = raid({
  id: 'thunder-king',
  tier: 'Tier 15',
  imagem: '/news-thunder.png',
  recompensas: 'Item level 502/509/516',
  textos: {
    pt: {
      titulo: 'Trono do Trovão',
      localizacao: 'Ilha do Trovão',
      descricao:
        'A fortaleza de Lei Shen na Ilha do Trovão, onde o Rei Trovão ressuscitado reúne os Zandalari e seus experimentos titânicos. Doze encontros em quatro alas: o Último Bastião dos Zandalari, as Profundezas Esquecidas, os Salões da Moldagem da Carne e o Pináculo das Tempestades.',
    },
    en: {
      titulo: 'Throne of Thunder',
      localizacao: 'Isle of Thunder',
      descricao:
        "Lei Shen's fortress on the Isle of Thunder, where the risen Thunder King gathers the Zandalari and his titanic experiments. Twelve encounters in four wings: the Last Stand of the Zandalari, the Forgotten Depths, the Halls of Flesh-Shaping and the Pinnacle of Storms.",
    },
    de: {
      titulo: 'Thron des Donners',
      localizacao: 'Insel des Donners',
      descricao:
        'Lei Shens Festung auf der Insel des Donners, in der der wiedererweckte Donnerkönig die Zandalari und seine titanischen Experimente versammelt. Zwölf Kämpfe in vier Flügeln: Letztes Gefecht der Zandalari, Vergessene Tiefen, Hallen der Fleischformung und Gipfel der Stürme.',
    },
    ru: {
      titulo: 'Престол Гроз',
      localizacao: 'Остров Грома',
      descricao:
        'Крепость Лэй Шэня на Острове Грома, где воскресший Король Грома собирает Зандалари и свои титанические эксперименты. Двенадцать боёв в четырёх крыльях: Последний оплот Зандалари, Забытые глубины, Залы Плотеформирования и Вершина Бурь.',
    },
    es: {
      titulo: 'Solio del Trueno',
      localizacao: 'Isla del Trueno',
      descricao:
        'La fortaleza de Lei Shen en la Isla del Trueno, donde el Rey del Trueno resucitado reúne a los Zandalari y sus experimentos titánicos. Doce encuentros en cuatro alas: el Último Bastión de los Zandalari, las Profundidades Olvidadas, las Salas de Moldeado de Carne y el Pináculo de las Tormentas.',
    },
  },
  bosses: [
    boss({
      id: 'jin-rokh',
      ordem: 1,
      nome: "Jin'rokh, o Rompedor",
      nomeEn: "Jin'rokh the Breaker",
      nomeDe: "Jin'rokh der Zerstörer",
      nomeRu: "Джин'рок Разрушитель",
      nomeEs: "Jin'rokh el Rompedor",
      lootDestaque: ['Braçadeiras da Tempestade Estática', 'Anel do Rompedor Zandalari'],
      textos: {
        pt: {
          descricao:
            'Um berserker Zandalari carregado com o poder do Rei Trovão. A luta gira em torno das poças de Água Condutora: elas ajudam a raide, até serem eletrificadas.',
          habilidades: [
            {
              nome: 'Relâmpago Focado',
              descricao: 'Uma esfera persegue um jogador e explode ao tocar alguém; dentro de uma poça, eletrifica a poça inteira.',
            },
            {
              nome: 'Arremesso Trovejante',
              descricao: "Jin'rokh arremessa o tanque contra uma estátua, que se quebra e libera uma nova poça de Água Condutora.",
            },
          ],
          estrategia: [
            'Ficar na Água Condutora dá Fluidez (mais dano), mas saia da poça assim que ela ficar eletrificada.',
            'Leve o Relâmpago Focado para longe da raide e da água; ele explode no primeiro jogador que alcançar.',
            'Cada Arremesso Trovejante cria uma poça nova: mova chefe e raide até ela e deixe as poças eletrificadas vazias.',
          ],
          tanque: 'Troque pelos acúmulos de Ferida Estática e, depois do Arremesso, o outro tanque provoca na hora.',
          dano: 'Aproveite a Fluidez para o burst, mas nunca fique numa poça eletrificada.',
          cura: 'A Tempestade de Raios causa muito dano na raide: use cooldowns de raide nela.',
        },
        en: {
          descricao:
            "A Zandalari berserker charged with the Thunder King's power. The fight revolves around the pools of Conductive Water: they help the raid, until they are electrified.",
          habilidades: [
            {
              nome: 'Focused Lightning',
              descricao: 'An orb chases a player and explodes on touching anyone; inside a pool it electrifies the whole pool.',
            },
            {
              nome: 'Thundering Throw',
              descricao: "Jin'rokh hurls the tank into a statue, which shatters and releases a new pool of Conductive Water.",
            },
          ],
          estrategia: [
            'Standing in Conductive Water grants Fluidity (more damage), but leave a pool as soon as it becomes electrified.',
            'Lead Focused Lightning away from the raid and the water; it explodes on the first player it reaches.',
            'Each Thundering Throw creates a new pool: move the boss and raid to it and keep the electrified pools empty.',
          ],
          tanque: 'Swap on Static Wound stacks, and after a Throw the other tank taunts at once.',
          dano: 'Use Fluidity for your burst, but never stay in an electrified pool.',
          cura: 'Lightning Storm deals heavy raid damage: use raid cooldowns on it.',
        },
        de: {
          descricao:
            'Ein Berserker der Zandalari, aufgeladen mit der Macht des Donnerkönigs. Der Kampf dreht sich um die Pfützen aus Leitendem Wasser: Sie helfen dem Schlachtzug, bis sie unter Strom stehen.',
          habilidades: [
            {
              nome: 'Fokussierter Blitz',
              descricao: 'Eine Kugel verfolgt einen Spieler und explodiert bei Berührung; in einer Pfütze setzt sie die ganze Pfütze unter Strom.',
            },
            {
              nome: 'Donnernder Wurf',
              descricao: "Jin'rokh schleudert den Tank gegen eine Statue, die zerbricht und eine neue Pfütze Leitendes Wasser freisetzt.",
            },
          ],
          estrategia: [
            'Im Leitenden Wasser erhält man Fließfähigkeit (mehr Schaden), aber eine Pfütze sofort verlassen, wenn sie unter Strom steht.',
            'Den Fokussierten Blitz vom Schlachtzug und vom Wasser wegführen; er explodiert am ersten Spieler, den er erreicht.',
            'Jeder Donnernde Wurf erzeugt eine neue Pfütze: Boss und Schlachtzug dorthin bewegen und die elektrisierten Pfützen meiden.',
          ],
          tanque: 'Bei Stapeln von Statische Wunde wechseln; nach einem Wurf spottet der andere Tank sofort.',
          dano: 'Fließfähigkeit für Burst nutzen, aber nie in einer elektrisierten Pfütze stehen bleiben.',
          cura: 'Der Blitzsturm verursacht hohen Schlachtzugsschaden: Schlachtzugscooldowns dafür nutzen.',
        },
        ru: {
          descricao:
            'Берсерк Зандалари, заряженный силой Короля Грома. Бой строится вокруг луж Проводящей воды: они помогают рейду, пока не окажутся под напряжением.',
          habilidades: [
            {
              nome: 'Сфокусированная молния',
              descricao: 'Сфера преследует игрока и взрывается от касания; попав в лужу, она электризует её целиком.',
            },
            {
              nome: 'Громовой бросок',
              descricao: "Джин'рок швыряет танка в статую, которая разбивается и выпускает новую лужу Проводящей воды.",
            },
          ],
          estrategia: [
            'Стоя в Проводящей воде, вы получаете Текучесть (больше урона), но сразу выходите из лужи, как только она оказалась под напряжением.',
            'Уводите Сфокусированную молнию от рейда и от воды; она взрывается на первом игроке, до которого доберётся.',
            'Каждый Громовой бросок создаёт новую лужу: переводите туда босса и рейд и держитесь подальше от наэлектризованных луж.',
          ],
          tanque: 'Меняйтесь по стакам Статической раны; после броска второй танк сразу провоцирует.',
          dano: 'Используйте Текучесть для бурста, но никогда не стойте в наэлектризованной луже.',
          cura: 'Грозовой шторм сильно бьёт по рейду: используйте на него рейдовые кулдауны.',
        },
        es: {
          descricao:
            'Un rabioso Zandalari cargado con el poder del Rey del Trueno. El combate gira en torno a los charcos de Agua conductora: ayudan a la banda hasta que se electrifican.',
          habilidades: [
            {
              nome: 'Relámpago concentrado',
              descricao: 'Un orbe persigue a un jugador y explota al tocar a alguien; dentro de un charco electrifica todo el charco.',
            },
            {
              nome: 'Lanzamiento atronador',
              descricao: "Jin'rokh arroja al tanque contra una estatua, que se rompe y libera un nuevo charco de Agua conductora.",
            },
          ],
          estrategia: [
            'Estar en el Agua conductora otorga Fluidez (más daño), pero salid del charco en cuanto quede electrificado.',
            'Llevad el Relámpago concentrado lejos de la banda y del agua; explota sobre el primer jugador que alcanza.',
            'Cada Lanzamiento atronador crea un charco nuevo: moved al jefe y a la banda hasta él y dejad vacíos los charcos electrificados.',
          ],
          tanque: 'Cambia por las acumulaciones de Herida estática; tras un Lanzamiento, el otro tanque provoca al instante.',
          dano: 'Aprovecha la Fluidez para el burst, pero nunca te quedes en un charco electrificado.',
          cura: 'La Tormenta de relámpagos hace mucho daño a la banda: usa defensivos de banda en ella.',
        },
      },
    }),
    boss({
      id: 'horridon',
      ordem: 2,
      nome: 'Horridon',
      nomeDe: 'Horridon',
      nomeRu: 'Хорридон',
      nomeEs: 'Horridon',
      lootDestaque: ['Último Suspiro de Horridon', 'Fragmento de Presa do Chifrudo'],
      textos: {
        pt: {
          descricao:
            'A montaria do Deus da Guerra Jalak. Enquanto a raide segura o chifrudo, quatro portões despejam trolls Farraki, Gurubashi, Drakkari e Amani na arena.',
          habilidades: [
            {
              nome: 'Perfuração Tripla',
              descricao: 'Golpe no tanque que acumula aumento de dano sofrido; os tanques trocam.',
            },
            {
              nome: 'Investida',
              descricao: 'Horridon investe contra um jogador e em seguida dá um Golpe Duplo para frente e para trás; fique nas laterais.',
            },
          ],
          estrategia: [
            'Cada portão tem suas mecânicas: dissipe Olhar de Pedra (Farraki), tire o chefe das poças de Efusão Venenosa (Gurubashi), fuja dos Orbes Congelados (Drakkari) e dissipe Bagulho (Amani).',
            'Mate o Dinomante quando ele se transformar: ele deixa cair o Orbe de Controle, que atordoa Horridon com Dor de Cabeça.',
            'Depois do último portão o Deus da Guerra Jalak salta na arena: mate-o e guarde o Heroísmo para a Fúria de Horridon que vem em seguida.',
          ],
          tanque: 'Troque pelos acúmulos de Perfuração Tripla e mova Horridon para fora das poças venenosas.',
          dano: 'Priorize os adds de cada portão na ordem combinada e use o Orbe de Controle no momento certo.',
          cura: 'Dissipe Olhar de Pedra e Bagulho na hora; eles travam jogadores no meio da arena.',
        },
        en: {
          descricao:
            'The mount of War-God Jalak. While the raid holds the direhorn, four gates pour Farraki, Gurubashi, Drakkari and Amani trolls into the arena.',
          habilidades: [
            {
              nome: 'Triple Puncture',
              descricao: 'A tank hit that stacks increased damage taken; the tanks swap.',
            },
            {
              nome: 'Charge',
              descricao: 'Horridon charges a player and follows with a Double Swipe to the front and back; stand on his sides.',
            },
          ],
          estrategia: [
            'Each gate has its own mechanics: dispel Stone Gaze (Farraki), move the boss out of Venomous Effusion pools (Gurubashi), flee the Frozen Orbs (Drakkari) and dispel Hex (Amani).',
            'Kill the Dinomancer when he transforms: he drops the Orb of Control, which stuns Horridon with Headache.',
            "After the last gate War-God Jalak leaps into the arena: kill him and save Heroism for Horridon's Rampage that follows.",
          ],
          tanque: 'Swap on Triple Puncture stacks and move Horridon out of the poison pools.',
          dano: "Prioritise each gate's adds in the agreed order and use the Orb of Control at the right moment.",
          cura: 'Dispel Stone Gaze and Hex at once; they lock players down in the middle of the arena.',
        },
        de: {
          descricao:
            'Das Reittier des Kriegsgottes Jalak. Während der Schlachtzug das Terrorhorn hält, strömen aus vier Toren Trolle der Farraki, Gurubashi, Drakkari und Amani in die Arena.',
          habilidades: [
            {
              nome: 'Dreifacher Stich',
              descricao: 'Ein Treffer auf den Tank, der erhöhten erlittenen Schaden stapelt; die Tanks wechseln.',
            },
            {
              nome: 'Sturmangriff',
              descricao: 'Horridon stürmt auf einen Spieler zu und folgt mit einem Doppelhieb nach vorne und hinten; an seinen Seiten stehen.',
            },
          ],
          estrategia: [
            'Jedes Tor hat eigene Mechaniken: Steinerner Blick bannen (Farraki), den Boss aus Pfützen von Giftigem Erguss ziehen (Gurubashi), vor Gefrorenen Kugeln fliehen (Drakkari) und Verhexen bannen (Amani).',
            'Den Dinomanten töten, wenn er sich verwandelt: Er lässt die Kugel der Kontrolle fallen, die Horridon mit Kopfschmerz betäubt.',
            'Nach dem letzten Tor springt Kriegsgott Jalak in die Arena: Ihn töten und Heldentum für Horridons anschließendes Toben aufheben.',
          ],
          tanque: 'Bei Stapeln von Dreifacher Stich wechseln und Horridon aus den Giftpfützen ziehen.',
          dano: 'Die Adds jedes Tors in der abgesprochenen Reihenfolge priorisieren und die Kugel der Kontrolle im richtigen Moment nutzen.',
          cura: 'Steinerner Blick und Verhexen sofort bannen; sie setzen Spieler mitten in der Arena fest.',
        },
        ru: {
          descricao:
            'Ездовой зверь Бога войны Джалака. Пока рейд держит ужасорога, из четырёх ворот на арену выходят тролли Фарраки, Гурубаши, Драккари и Амани.',
          habilidades: [
            {
              nome: 'Тройной прокол',
              descricao: 'Удар по танку, складывающий увеличение получаемого урона; танки меняются.',
            },
            {
              nome: 'Рывок',
              descricao: 'Хорридон бросается на игрока и следом наносит Двойной взмах вперёд и назад; стойте у него по бокам.',
            },
          ],
          estrategia: [
            'У каждых ворот свои механики: рассеивайте Каменный взгляд (Фарраки), уводите босса из луж Ядовитого излияния (Гурубаши), убегайте от Ледяных сфер (Драккари) и рассеивайте Сглаз (Амани).',
            'Убейте Диноманта, когда он превратится: он роняет Сферу контроля, которая оглушает Хорридона Головной болью.',
            'После последних ворот на арену спрыгивает Бог войны Джалак: убейте его и приберегите Героизм для последующего Буйства Хорридона.',
          ],
          tanque: 'Меняйтесь по стакам Тройного прокола и уводите Хорридона из ядовитых луж.',
          dano: 'Убивайте аддов каждых ворот в оговорённом порядке и используйте Сферу контроля в нужный момент.',
          cura: 'Сразу рассеивайте Каменный взгляд и Сглаз: они обездвиживают игроков посреди арены.',
        },
        es: {
          descricao:
            'La montura del dios de la guerra Jalak. Mientras la banda sujeta al cuernoatroz, cuatro puertas vierten en la arena trolls Farraki, Gurubashi, Drakkari y Amani.',
          habilidades: [
            {
              nome: 'Triple punción',
              descricao: 'Un golpe al tanque que acumula aumento del daño recibido; los tanques se intercambian.',
            },
            {
              nome: 'Cargar',
              descricao: 'Horridon carga contra un jugador y sigue con un Doble zarpazo hacia delante y hacia atrás; colocaos a sus lados.',
            },
          ],
          estrategia: [
            'Cada puerta tiene sus mecánicas: disipad Mirada pétrea (Farraki), sacad al jefe de los charcos de Efusión venenosa (Gurubashi), huid de los Orbes congelados (Drakkari) y disipad Maleficio (Amani).',
            'Matad al Dinomante cuando se transforme: suelta el Orbe de control, que aturde a Horridon con Jaqueca.',
            'Tras la última puerta salta a la arena el dios de la guerra Jalak: matadlo y guardad Heroísmo para el Desenfreno de Horridon que viene después.',
          ],
          tanque: 'Cambia por las acumulaciones de Triple punción y saca a Horridon de los charcos de veneno.',
          dano: 'Prioriza los esbirros de cada puerta en el orden acordado y usa el Orbe de control en el momento justo.',
          cura: 'Disipa Mirada pétrea y Maleficio al instante; inmovilizan a los jugadores en medio de la arena.',
        },
      },
    }),
    boss({
      id: 'conselho',
      ordem: 3,
      nome: 'Conselho dos Anciões',
      nomeEn: 'Council of Elders',
      nomeDe: 'Ältestenrat',
      nomeRu: 'Совет старейшин',
      nomeEs: 'Consejo de Ancianos',
      lootDestaque: ['Amuleto da Alma de Renataki', 'Centelha de Zandalar'],
      textos: {
        pt: {
          descricao:
            "Quatro líderes trolls (Rei Gélido Malakk, Kazra'jin, Sul, o Escavador das Areias e a Alta Sacerdotisa Mar'li) lutam juntos, enquanto o espírito de Gara'jal possui um deles de cada vez.",
          habilidades: [
            {
              nome: "Possessão de Gara'jal",
              descricao: 'O troll possuído ganha Energia Sombria; com 100 ele canaliza Poder Sombrio, um dano crescente na raide.',
            },
            {
              nome: 'Espírito de Loa',
              descricao: "Mar'li invoca espíritos de Loa: os abençoados curam o conselho e os sombrios perseguem um jogador para matá-lo.",
            },
          ],
          estrategia: [
            "Cause 25% da vida máxima no troll possuído para expulsar Gara'jal antes que a Energia Sombria chegue a 100.",
            "Pare de bater em Kazra'jin durante a Sobrecarga dele: o dano volta para quem ataca.",
            'Saiam da Areia Movediça de Sul e matem os Espíritos de Loa antes que alcancem o alvo ou o conselho.',
          ],
          tanque: 'Troque pelos acúmulos de Ataque Gélido de Malakk e mantenha os trolls afastados uns dos outros.',
          dano: 'Acompanhe quem está possuído e troque de alvo na hora; cada expulsão conta.',
          cura: 'Guarde cooldowns para a Tempestade de Areia e para qualquer Poder Sombrio que escapar.',
        },
        en: {
          descricao:
            "Four troll leaders (Frost King Malakk, Kazra'jin, Sul the Sandcrawler and High Priestess Mar'li) fight together while the spirit of Gara'jal possesses one of them at a time.",
          habilidades: [
            {
              nome: "Possessed by Gara'jal",
              descricao: 'The possessed troll gains Dark Energy; at 100 he channels Dark Power, a growing damage on the raid.',
            },
            {
              nome: 'Loa Spirit',
              descricao: "Mar'li summons Loa spirits: blessed ones heal the council and shadowed ones chase a player to kill them.",
            },
          ],
          estrategia: [
            "Deal 25% of the possessed troll's maximum health to drive Gara'jal out before Dark Energy reaches 100.",
            "Stop hitting Kazra'jin during his Overload: the damage is reflected at the attacker.",
            "Step out of Sul's Quicksand and kill the Loa Spirits before they reach their target or the council.",
          ],
          tanque: "Swap on Malakk's Frigid Assault stacks and keep the trolls apart from each other.",
          dano: 'Track who is possessed and switch targets at once; every expulsion counts.',
          cura: 'Save cooldowns for Sandstorm and for any Dark Power that gets through.',
        },
        de: {
          descricao:
            "Vier Trollanführer (Frostkönig Malakk, Kazra'jin, Sul der Sandkriecher und Hohepriesterin Mar'li) kämpfen gemeinsam, während Gara'jals Geist jeweils einen von ihnen besetzt.",
          habilidades: [
            {
              nome: "Besessen von Gara'jal",
              descricao: 'Der besessene Troll sammelt Dunkle Energie; bei 100 kanalisiert er Dunkle Macht, steigenden Schaden am Schlachtzug.',
            },
            {
              nome: 'Loageist',
              descricao: "Mar'li ruft Loageister: Gesegnete heilen den Rat, schattenhafte verfolgen einen Spieler, um ihn zu töten.",
            },
          ],
          estrategia: [
            "Dem besessenen Troll 25 % seiner maximalen Gesundheit abziehen, um Gara'jal auszutreiben, bevor die Dunkle Energie 100 erreicht.",
            "Kazra'jin während seiner Überladung nicht schlagen: Der Schaden wird zum Angreifer zurückgeworfen.",
            'Aus Suls Treibsand gehen und die Loageister töten, bevor sie ihr Ziel oder den Rat erreichen.',
          ],
          tanque: 'Bei Stapeln von Malakks Frostiger Ansturm wechseln und die Trolle voneinander fernhalten.',
          dano: 'Verfolgen, wer besessen ist, und sofort das Ziel wechseln; jede Austreibung zählt.',
          cura: 'Cooldowns für den Sandsturm und für jede Dunkle Macht aufheben, die durchkommt.',
        },
        ru: {
          descricao:
            "Четыре вождя троллей (Король льда Малакк, Каз'раджин, Сул Песчаный Ползун и Верховная жрица Мар'ли) сражаются вместе, а дух Гара'джала по очереди вселяется в одного из них.",
          habilidades: [
            {
              nome: "Одержимость Гара'джала",
              descricao: 'Одержимый тролль копит Тёмную энергию; при 100 он поддерживает Тёмную силу — нарастающий урон по рейду.',
            },
            {
              nome: 'Дух лоа',
              descricao: "Мар'ли призывает духов лоа: благословенные исцеляют совет, а тёмные преследуют игрока, чтобы убить его.",
            },
          ],
          estrategia: [
            "Снимите одержимому троллю 25% максимального здоровья, чтобы изгнать Гара'джала до того, как Тёмная энергия дойдёт до 100.",
            "Прекращайте бить Каз'раджина во время его Перегрузки: урон отражается на атакующего.",
            'Выходите из Зыбучих песков Сула и убивайте духов лоа, пока они не добрались до цели или до совета.',
          ],
          tanque: 'Меняйтесь по стакам Ледяного натиска Малакка и держите троллей подальше друг от друга.',
          dano: 'Следите, кто одержим, и сразу меняйте цель; каждое изгнание на счету.',
          cura: 'Берегите кулдауны на Песчаную бурю и на любую прорвавшуюся Тёмную силу.',
        },
        es: {
          descricao:
            "Cuatro líderes trol (el Rey de Escarcha Malakk, Kazra'jin, Sul el Reptador de arena y la Suma sacerdotisa Mar'li) luchan juntos mientras el espíritu de Gara'jal posee a uno de ellos cada vez.",
          habilidades: [
            {
              nome: "Poseído por Gara'jal",
              descricao: 'El trol poseído acumula Energía oscura; al llegar a 100 canaliza Poder oscuro, un daño creciente sobre la banda.',
            },
            {
              nome: 'Espíritu loa',
              descricao: "Mar'li invoca espíritus loa: los bendecidos sanan al consejo y los sombríos persiguen a un jugador para matarlo.",
            },
          ],
          estrategia: [
            "Infligid al trol poseído un 25% de su salud máxima para expulsar a Gara'jal antes de que la Energía oscura llegue a 100.",
            "Dejad de golpear a Kazra'jin durante su Sobrecarga: el daño se refleja en el atacante.",
            'Salid de las Arenas movedizas de Sul y matad a los espíritus loa antes de que alcancen a su objetivo o al consejo.',
          ],
          tanque: 'Cambia por las acumulaciones de Asalto gélido de Malakk y mantén a los trols separados entre sí.',
          dano: 'Sigue quién está poseído y cambia de objetivo al momento; cada expulsión cuenta.',
          cura: 'Guarda defensivos para la Tormenta de arena y para cualquier Poder oscuro que se escape.',
        },
      },
    }),
    boss({
      id: 'tortos',
      ordem: 4,
      nome: 'Tortos',
      nomeDe: 'Tortos',
      nomeRu: 'Тортос',
      nomeEs: 'Tortos',
      lootDestaque: ['Ombreiras de Casco Sísmico', 'Elmo do Tremor das Cavernas'],
      textos: {
        pt: {
          descricao:
            'Uma tartaruga dragão gigantesca nas profundezas da fortaleza. Os cascos das tartarugas menores são a arma da raide para interromper o sopro de Tortos.',
          habilidades: [
            {
              nome: 'Sopro de Pedra Furioso',
              descricao: 'Um sopro canalizado com dano pesado na raide; é interrompido quando um casco chutado atinge Tortos.',
            },
            {
              nome: 'Pisão Sísmico',
              descricao: 'Dano na raide inteira e chuva de pedras pela sala; desvie dos círculos no chão.',
            },
          ],
          estrategia: [
            'Bata nas Tartarugas Giratórias até elas se recolherem no casco e chute um casco em Tortos a cada Sopro de Pedra Furioso.',
            'O tanque livre junta os Morcegos Vampíricos das Cavernas e o DPS mata-os antes que se curem demais.',
            'Guarde cooldowns de raide para os Pisões Sísmicos e desvie das pedras que caem.',
          ],
          tanque: 'Mordida Estalada bate forte: use defensivos e deixe o outro tanque com os morcegos.',
          dano: 'Não mate as tartarugas: só deixe-as no casco para poder chutá-las.',
          cura: 'Cada Pisão Sísmico exige a raide cheia antes do próximo; planeje os cooldowns.',
        },
        en: {
          descricao:
            "A gigantic dragon turtle in the fortress's depths. The shells of the smaller turtles are the raid's weapon for interrupting Tortos's breath.",
          habilidades: [
            {
              nome: 'Furious Stone Breath',
              descricao: 'A channelled breath with heavy raid damage; it is interrupted when a kicked shell hits Tortos.',
            },
            {
              nome: 'Quake Stomp',
              descricao: 'Damage to the whole raid and falling rocks across the room; dodge the circles on the floor.',
            },
          ],
          estrategia: [
            'Hit the Whirl Turtles until they retreat into their shells, and kick a shell into Tortos on every Furious Stone Breath.',
            'The free tank gathers the Vampiric Cave Bats and DPS kill them before they heal too much.',
            'Save raid cooldowns for Quake Stomps and dodge the falling rocks.',
          ],
          tanque: 'Snapping Bite hits hard: use defensives and leave the bats to the other tank.',
          dano: "Don't kill the turtles: just get them into their shells so they can be kicked.",
          cura: 'Each Quake Stomp needs the raid topped up before the next one; plan the cooldowns.',
        },
        de: {
          descricao:
            "Eine gigantische Drachenschildkröte in den Tiefen der Festung. Die Panzer der kleineren Schildkröten sind die Waffe des Schlachtzugs, um Tortos' Atem zu unterbrechen.",
          habilidades: [
            {
              nome: 'Wütender Steinatem',
              descricao: 'Ein kanalisierter Atem mit hohem Schlachtzugsschaden; er wird unterbrochen, wenn ein getretener Panzer Tortos trifft.',
            },
            {
              nome: 'Bebenstampfer',
              descricao: 'Schaden am ganzen Schlachtzug und herabfallende Felsen im Raum; den Kreisen am Boden ausweichen.',
            },
          ],
          estrategia: [
            'Die Wirbelschildkröten schlagen, bis sie sich in ihren Panzer zurückziehen, und bei jedem Wütenden Steinatem einen Panzer in Tortos treten.',
            'Der freie Tank sammelt die Vampirischen Höhlenfledermäuse, und die DDs töten sie, bevor sie sich zu stark heilen.',
            'Schlachtzugscooldowns für die Bebenstampfer aufheben und den fallenden Felsen ausweichen.',
          ],
          tanque: 'Schnappender Biss trifft hart: Defensivfähigkeiten nutzen und die Fledermäuse dem anderen Tank überlassen.',
          dano: 'Die Schildkröten nicht töten, nur in den Panzer treiben, damit man sie treten kann.',
          cura: 'Vor jedem Bebenstampfer muss der Schlachtzug wieder voll sein; die Cooldowns planen.',
        },
        ru: {
          descricao:
            'Гигантская драконья черепаха в глубинах крепости. Панцири черепах поменьше — оружие рейда, которым прерывают дыхание Тортоса.',
          habilidades: [
            {
              nome: 'Яростное каменное дыхание',
              descricao: 'Поддерживаемое дыхание с сильным уроном по рейду; прерывается, когда пинком отправленный панцирь попадает в Тортоса.',
            },
            {
              nome: 'Сотрясающий топот',
              descricao: 'Урон по всему рейду и камнепад по залу; уклоняйтесь от кругов на полу.',
            },
          ],
          estrategia: [
            'Бейте Крутящихся черепах, пока они не спрячутся в панцирь, и на каждое Яростное каменное дыхание пинайте панцирь в Тортоса.',
            'Свободный танк собирает Вампирических пещерных летучих мышей, а бойцы убивают их, пока те не исцелились слишком сильно.',
            'Берегите рейдовые кулдауны на Сотрясающий топот и уклоняйтесь от падающих камней.',
          ],
          tanque: 'Щелчок челюстей бьёт сильно: используйте защиту и оставьте летучих мышей второму танку.',
          dano: 'Не убивайте черепах: лишь загоняйте их в панцирь, чтобы их можно было пнуть.',
          cura: 'Перед каждым Сотрясающим топотом рейд должен быть полон; планируйте кулдауны.',
        },
        es: {
          descricao:
            'Una tortuga dragón gigantesca en las profundidades de la fortaleza. Los caparazones de las tortugas menores son el arma de la banda para interrumpir el aliento de Tortos.',
          habilidades: [
            {
              nome: 'Aliento de piedra furioso',
              descricao: 'Un aliento canalizado con mucho daño a la banda; se interrumpe cuando un caparazón pateado golpea a Tortos.',
            },
            {
              nome: 'Pisotón sísmico',
              descricao: 'Daño a toda la banda y caída de rocas por la sala; esquiva los círculos del suelo.',
            },
          ],
          estrategia: [
            'Golpead a las Tortugas giratorias hasta que se metan en su caparazón y patead un caparazón contra Tortos en cada Aliento de piedra furioso.',
            'El tanque libre reúne a los Murciélagos vampíricos de las cavernas y el DPS los mata antes de que se curen demasiado.',
            'Guardad defensivos de banda para los Pisotones sísmicos y esquivad las rocas que caen.',
          ],
          tanque: 'Mordisco chasqueante pega fuerte: usa defensivos y deja los murciélagos al otro tanque.',
          dano: 'No mates las tortugas: solo haz que se metan en el caparazón para poder patearlas.',
          cura: 'Antes de cada Pisotón sísmico la banda debe estar llena; planifica los defensivos.',
        },
      },
    }),
    boss({
      id: 'megaera',
      ordem: 5,
      nome: 'Megaera',
      nomeDe: 'Megaera',
      nomeRu: 'Мегера',
      nomeEs: 'Megaera',
      lootDestaque: ['Bolsa Inscrita de Crias de Hidra', 'Presa Gélida de Megaera'],
      textos: {
        pt: {
          descricao:
            'Uma hidra elemental de várias cabeças: Flamejante, Congelada e Venenosa. Cada cabeça derrubada provoca uma Fúria e faz crescer mais duas.',
          habilidades: [
            {
              nome: 'Fúria',
              descricao: 'Quando uma cabeça morre, Megaera causa dano pesado na raide por alguns segundos, mais forte a cada cabeça perdida.',
            },
            {
              nome: 'Cinzas',
              descricao: 'Um dano de fogo contínuo que deixa fogo no chão ao ser dissipado; afaste-se da raide antes da dissipação.',
            },
          ],
          estrategia: [
            'Cada tanque segura uma cabeça, e a raide escolhe qual elemento derrubar primeiro.',
            'Espalhem-se para a Chuva Ácida e saiam do Chão Gelado deixado pela Torrente de Gelo.',
            'Guardem cooldowns de raide para cada Fúria; ela fica mais perigosa ao longo da luta.',
          ],
          tanque: 'Cada cabeça acumula o próprio sopro no tanque (Carne Inflamada, Congelamento Ártico, Armadura Podre); troque antes de ficar alto.',
          dano: 'Concentre numa cabeça por vez e não espalhe dano nas outras sem necessidade.',
          cura: 'Fúria é o pico da luta: combine cooldowns e dissipe Cinzas só longe da raide.',
        },
        en: {
          descricao:
            'An elemental hydra with several heads: Flaming, Frozen and Venomous. Each head brought down triggers a Rampage and grows two more.',
          habilidades: [
            {
              nome: 'Rampage',
              descricao: 'When a head dies, Megaera deals heavy raid damage for a few seconds, harder with every head lost.',
            },
            {
              nome: 'Cinders',
              descricao: 'A fire damage-over-time that leaves fire on the floor when dispelled; move away from the raid before the dispel.',
            },
          ],
          estrategia: [
            'Each tank holds one head, and the raid chooses which element to bring down first.',
            'Spread for Acid Rain and step out of the Icy Ground left by Torrent of Ice.',
            'Save raid cooldowns for every Rampage; it grows more dangerous as the fight goes on.',
          ],
          tanque: 'Each head stacks its own breath on the tank (Ignite Flesh, Arctic Freeze, Rot Armor); swap before it gets high.',
          dano: 'Focus one head at a time and do not spread damage onto the others needlessly.',
          cura: 'Rampage is the peak of the fight: combine cooldowns and dispel Cinders only away from the raid.',
        },
        de: {
          descricao:
            'Eine elementare Hydra mit mehreren Köpfen: Flammend, Gefroren und Giftig. Jeder besiegte Kopf löst ein Toben aus und lässt zwei weitere nachwachsen.',
          habilidades: [
            {
              nome: 'Toben',
              descricao: 'Stirbt ein Kopf, verursacht Megaera einige Sekunden lang hohen Schlachtzugsschaden, stärker mit jedem verlorenen Kopf.',
            },
            {
              nome: 'Asche',
              descricao: 'Feuerschaden über Zeit, der beim Bannen Feuer am Boden hinterlässt; vor dem Bannen vom Schlachtzug weggehen.',
            },
          ],
          estrategia: [
            'Jeder Tank hält einen Kopf, und der Schlachtzug wählt, welches Element zuerst fällt.',
            'Für Säureregen verteilen und aus dem Eisigen Boden von Eisstrom gehen.',
            'Für jedes Toben Schlachtzugscooldowns aufheben; es wird im Laufe des Kampfes gefährlicher.',
          ],
          tanque: 'Jeder Kopf stapelt seinen eigenen Atem auf dem Tank (Fleisch entzünden, Arktisches Gefrieren, Faulende Rüstung); vor hohen Stapeln wechseln.',
          dano: 'Immer einen Kopf fokussieren und den Schaden nicht unnötig auf andere verteilen.',
          cura: 'Toben ist der Höhepunkt des Kampfes: Cooldowns kombinieren und Asche nur fern vom Schlachtzug bannen.',
        },
        ru: {
          descricao:
            'Стихийная гидра с несколькими головами: Пылающей, Ледяной и Ядовитой. Каждая срубленная голова вызывает Неистовство, и на её месте вырастают две новые.',
          habilidades: [
            {
              nome: 'Неистовство',
              descricao: 'Когда голова погибает, Мегера несколько секунд наносит сильный урон рейду, и с каждой потерянной головой он выше.',
            },
            {
              nome: 'Угли',
              descricao: 'Периодический урон от огня, оставляющий огонь на полу при рассеивании; перед рассеиванием отойдите от рейда.',
            },
          ],
          estrategia: [
            'Каждый танк держит одну голову, а рейд выбирает, какую стихию срубить первой.',
            'Расходитесь для Кислотного дождя и выходите из Ледяной земли, оставленной Ледяным потоком.',
            'Берегите рейдовые кулдауны на каждое Неистовство: к концу боя оно становится всё опаснее.',
          ],
          tanque: 'Каждая голова складывает на танке своё дыхание (Воспламенение плоти, Арктическая заморозка, Гниющая броня); меняйтесь, пока стаков немного.',
          dano: 'Бейте по одной голове за раз и не разбрасывайте урон по другим без нужды.',
          cura: 'Неистовство — пик боя: сочетайте кулдауны и рассеивайте Угли только вдали от рейда.',
        },
        es: {
          descricao:
            'Una hidra elemental de varias cabezas: Llameante, Congelada y Venenosa. Cada cabeza derribada desencadena un Desenfreno y hace crecer dos más.',
          habilidades: [
            {
              nome: 'Desenfreno',
              descricao: 'Cuando muere una cabeza, Megaera inflige mucho daño a la banda durante unos segundos, más fuerte con cada cabeza perdida.',
            },
            {
              nome: 'Cenizas',
              descricao: 'Daño de fuego periódico que deja fuego en el suelo al disiparse; aléjate de la banda antes de la disipación.',
            },
          ],
          estrategia: [
            'Cada tanque sujeta una cabeza y la banda elige qué elemento derribar primero.',
            'Separaos para la Lluvia ácida y salid del Suelo helado que deja el Torrente de hielo.',
            'Guardad defensivos de banda para cada Desenfreno; se vuelve más peligroso a lo largo del combate.',
          ],
          tanque: 'Cada cabeza acumula su propio aliento sobre el tanque (Inflamar carne, Congelación ártica, Armadura podrida); cambia antes de que suba.',
          dano: 'Céntrate en una cabeza cada vez y no repartas daño a las demás sin necesidad.',
          cura: 'El Desenfreno es el pico del combate: combina defensivos y disipa Cenizas solo lejos de la banda.',
        },
      },
    }),
    boss({
      id: 'ji-kun',
      ordem: 6,
      nome: 'Ji-Kun',
      nomeDe: 'Ji-Kun',
      nomeRu: 'Цзи-Кун',
      nomeEs: 'Ji-Kun',
      lootDestaque: ['Pena Lendária de Ji-Kun', 'Ventos Ascendentes de Ji-Kun'],
      textos: {
        pt: {
          descricao:
            'Uma ave primordial gigantesca que choca a prole nos ninhos em volta do pico. A raide luta na plataforma central e manda equipes aos ninhos para acabar com os filhotes.',
          habilidades: [
            {
              nome: 'Penas',
              descricao: 'Ji-Kun dispara penas na raide inteira por vários segundos; um dano alto e inevitável.',
            },
            {
              nome: 'Corrente Descendente',
              descricao: 'Um vento forte empurra a raide para a borda do ninho; ande contra ele ou caia.',
            },
          ],
          estrategia: [
            'Equipes designadas descem aos ninhos ativos, matam ovos e filhotes antes que cresçam e voltam com as Asas de Dédalo das penas caídas.',
            'Durante a Corrente Descendente caminhe em direção ao chefe e desvie dos círculos do Grasnido.',
            'Recolham a comida que Ji-Kun lança para os filhotes antes que eles se alimentem.',
          ],
          tanque: 'Troque pelos acúmulos de Garra Dilacerante e mantenha Ji-Kun no centro do ninho.',
          dano: 'Nos ninhos, os filhotes são a prioridade; na plataforma, mantenha o dano no chefe.',
          cura: 'Penas pede cooldowns de raide; cure também quem voltar machucado dos ninhos.',
        },
        en: {
          descricao:
            'A gigantic primordial bird that hatches its brood in the nests around the peak. The raid fights on the central platform and sends teams to the nests to deal with the young.',
          habilidades: [
            {
              nome: 'Quills',
              descricao: 'Ji-Kun fires quills at the whole raid for several seconds; heavy, unavoidable damage.',
            },
            {
              nome: 'Down Draft',
              descricao: 'A strong wind pushes the raid towards the edge of the nest; walk against it or fall.',
            },
          ],
          estrategia: [
            'Assigned teams drop to the active nests, kill eggs and hatchlings before they grow and return with the Daedalian Wings from fallen feathers.',
            'During Down Draft walk towards the boss and dodge the circles of Caw.',
            'Collect the food Ji-Kun throws to the young before they can feed.',
          ],
          tanque: 'Swap on Talon Rake stacks and keep Ji-Kun in the middle of the nest.',
          dano: 'In the nests the hatchlings come first; on the platform keep damage on the boss.',
          cura: 'Quills calls for raid cooldowns; also heal players who come back hurt from the nests.',
        },
        de: {
          descricao:
            'Ein gigantischer Urvogel, der seine Brut in den Nestern rund um den Gipfel ausbrütet. Der Schlachtzug kämpft auf der zentralen Plattform und schickt Gruppen zu den Nestern, um sich um die Jungen zu kümmern.',
          habilidades: [
            {
              nome: 'Federkiele',
              descricao: 'Ji-Kun feuert einige Sekunden lang Federkiele auf den ganzen Schlachtzug; hoher, unvermeidbarer Schaden.',
            },
            {
              nome: 'Fallwind',
              descricao: 'Ein starker Wind drückt den Schlachtzug an den Rand des Nests; dagegen anlaufen oder hinunterfallen.',
            },
          ],
          estrategia: [
            'Eingeteilte Gruppen springen zu den aktiven Nestern, töten Eier und Küken, bevor sie wachsen, und kehren mit den Dädalischen Flügeln gefallener Federn zurück.',
            'Während des Fallwinds auf den Boss zulaufen und den Kreisen von Krächzen ausweichen.',
            'Das Futter einsammeln, das Ji-Kun den Jungen zuwirft, bevor sie fressen können.',
          ],
          tanque: 'Bei Stapeln von Krallenharke wechseln und Ji-Kun in der Mitte des Nests halten.',
          dano: 'In den Nestern haben die Küken Vorrang; auf der Plattform Schaden auf dem Boss halten.',
          cura: 'Federkiele verlangt Schlachtzugscooldowns; auch Spieler heilen, die verletzt aus den Nestern zurückkehren.',
        },
        ru: {
          descricao:
            'Гигантская первобытная птица, высиживающая потомство в гнёздах вокруг вершины. Рейд сражается на центральной платформе и отправляет группы в гнёзда разбираться с птенцами.',
          habilidades: [
            {
              nome: 'Иглы',
              descricao: 'Цзи-Кун несколько секунд осыпает весь рейд иглами; высокий урон, от которого не уйти.',
            },
            {
              nome: 'Нисходящий поток',
              descricao: 'Сильный ветер сносит рейд к краю гнезда; идите против него, иначе упадёте.',
            },
          ],
          estrategia: [
            'Назначенные группы спрыгивают в активные гнёзда, убивают яйца и птенцов, пока те не выросли, и возвращаются на Крыльях Дедала из упавших перьев.',
            'Во время Нисходящего потока идите к боссу и уклоняйтесь от кругов Карканья.',
            'Собирайте пищу, которую Цзи-Кун бросает птенцам, прежде чем они успеют поесть.',
          ],
          tanque: 'Меняйтесь по стакам Удара когтями и держите Цзи-Кун в центре гнезда.',
          dano: 'В гнёздах птенцы в приоритете; на платформе держите урон на боссе.',
          cura: 'На Иглы нужны рейдовые кулдауны; лечите и тех, кто возвращается раненым из гнёзд.',
        },
        es: {
          descricao:
            'Un ave primigenia gigantesca que incuba a su prole en los nidos alrededor del pico. La banda lucha en la plataforma central y envía equipos a los nidos para ocuparse de las crías.',
          habilidades: [
            {
              nome: 'Púas',
              descricao: 'Ji-Kun dispara púas a toda la banda durante varios segundos; daño alto e inevitable.',
            },
            {
              nome: 'Corriente descendente',
              descricao: 'Un viento fuerte empuja a la banda hacia el borde del nido; camina contra él o caerás.',
            },
          ],
          estrategia: [
            'Los equipos asignados bajan a los nidos activos, matan huevos y crías antes de que crezcan y vuelven con las Alas de Dédalo de las plumas caídas.',
            'Durante la Corriente descendente caminad hacia el jefe y esquivad los círculos de Graznido.',
            'Recoged la comida que Ji-Kun lanza a las crías antes de que puedan alimentarse.',
          ],
          tanque: 'Cambia por las acumulaciones de Rastrillo de garras y mantén a Ji-Kun en el centro del nido.',
          dano: 'En los nidos las crías son lo primero; en la plataforma mantén el daño en el jefe.',
          cura: 'Púas pide defensivos de banda; sana también a quienes vuelven heridos de los nidos.',
        },
      },
    }),
    boss({
      id: 'durumu',
      ordem: 7,
      nome: 'Durumu, o Esquecido',
      nomeEn: 'Durumu the Forgotten',
      nomeDe: 'Durumu der Vergessene',
      nomeRu: 'Дуруму Позабытый',
      nomeEs: 'Durumu el Olvidado',
      lootDestaque: ['Lente do Olhar Implacável', 'Manto da Névoa Carmesim'],
      textos: {
        pt: {
          descricao:
            'Um olho flutuante criado pelos experimentos do Rei Trovão. Ele esconde névoas coloridas na sala e só raios de luz da cor certa conseguem revelá-las.',
          habilidades: [
            {
              nome: 'Espectro de Luz',
              descricao: 'Três feixes (vermelho, azul e amarelo) se fixam em jogadores, que os passam pela sala para revelar as névoas escondidas.',
            },
            {
              nome: 'Feixe de Desintegração',
              descricao: 'Durumu varre a sala com um raio mortal enquanto o chão se enche de olhos; siga o caminho livre do labirinto.',
            },
          ],
          estrategia: [
            'Na fase das cores, quem carrega um feixe anda devagar pela sala para revelar as névoas escondidas, e a raide as mata conforme o plano.',
            'Saia das poças de Olhar Persistente e espalhe-se para não empilhar os efeitos.',
            'No Feixe de Desintegração, mova-se junto com o raio pelos espaços livres; um erro custa a vida.',
          ],
          tanque: 'Troque pelos acúmulos de Olhar Fixo e cure o Corte Arterial até a vida cheia para encerrar o sangramento.',
          dano: 'Mate rápido as névoas reveladas, seguindo o plano de cada cor, e não deixe nenhum feixe parado.',
          cura: 'O Corte Arterial no tanque só acaba com vida cheia: mantenha o tanque no topo.',
        },
        en: {
          descricao:
            "A floating eye born of the Thunder King's experiments. He hides coloured fogs in the room, and only light beams of the right colour can reveal them.",
          habilidades: [
            {
              nome: 'Light Spectrum',
              descricao: 'Three beams (red, blue and yellow) fix on players, who sweep them across the room to reveal the hidden fogs.',
            },
            {
              nome: 'Disintegration Beam',
              descricao: 'Durumu sweeps the room with a deadly ray while the floor fills with eyes; follow the free path of the maze.',
            },
          ],
          estrategia: [
            'In the colour phase, beam carriers walk slowly across the room to reveal the hidden fogs, and the raid kills them as planned.',
            'Step out of Lingering Gaze pools and spread so the effects do not stack.',
            'During Disintegration Beam move with the ray through the free gaps; one mistake costs your life.',
          ],
          tanque: 'Swap on Hard Stare stacks and get healed to full health to end the Arterial Cut bleed.',
          dano: 'Kill revealed fogs quickly, following the plan for each colour, and never leave a beam standing still.',
          cura: 'Arterial Cut on the tank only ends at full health: keep the tank topped up.',
        },
        de: {
          descricao:
            'Ein schwebendes Auge, entstanden aus den Experimenten des Donnerkönigs. Es verbirgt farbige Nebel im Raum, und nur Lichtstrahlen der richtigen Farbe können sie enthüllen.',
          habilidades: [
            {
              nome: 'Lichtspektrum',
              descricao: 'Drei Strahlen (rot, blau und gelb) heften sich an Spieler, die sie durch den Raum führen, um die verborgenen Nebel zu enthüllen.',
            },
            {
              nome: 'Desintegrationsstrahl',
              descricao: 'Durumu fegt mit einem tödlichen Strahl durch den Raum, während sich der Boden mit Augen füllt; dem freien Weg des Labyrinths folgen.',
            },
          ],
          estrategia: [
            'In der Farbphase gehen die Strahlträger langsam durch den Raum, um die verborgenen Nebel zu enthüllen, und der Schlachtzug tötet sie nach Plan.',
            'Aus den Pfützen von Verweilender Blick gehen und verteilen, damit sich die Effekte nicht stapeln.',
            'Beim Desintegrationsstrahl mit dem Strahl durch die freien Lücken gehen; ein Fehler kostet das Leben.',
          ],
          tanque: 'Bei Stapeln von Starrer Blick wechseln und sich voll heilen lassen, um die Blutung von Arterienschnitt zu beenden.',
          dano: 'Enthüllte Nebel schnell töten, dem Plan für jede Farbe folgen und keinen Strahl stillstehen lassen.',
          cura: 'Arterienschnitt endet nur bei voller Gesundheit: den Tank ganz oben halten.',
        },
        ru: {
          descricao:
            'Парящий глаз, порождённый экспериментами Короля Грома. Он прячет в зале цветные туманы, и лишь лучи света нужного цвета могут их обнаружить.',
          habilidades: [
            {
              nome: 'Световой спектр',
              descricao: 'Три луча (красный, синий и жёлтый) цепляются к игрокам, которые проводят их по залу, чтобы обнаружить скрытые туманы.',
            },
            {
              nome: 'Луч дезинтеграции',
              descricao: 'Дуруму обводит зал смертельным лучом, пока пол заполняется глазами; следуйте по свободному пути лабиринта.',
            },
          ],
          estrategia: [
            'В цветной фазе носители лучей медленно проходят по залу, обнаруживая скрытые туманы, а рейд убивает их по плану.',
            'Выходите из луж Остаточного взгляда и расходитесь, чтобы эффекты не складывались.',
            'Во время Луча дезинтеграции двигайтесь вместе с лучом по свободным проходам; одна ошибка стоит жизни.',
          ],
          tanque: 'Меняйтесь по стакам Тяжёлого взгляда и давайте себя вылечить до полного здоровья, чтобы снять кровотечение Рассечения артерии.',
          dano: 'Быстро убивайте обнаруженные туманы по плану для каждого цвета и не оставляйте луч стоять на месте.',
          cura: 'Рассечение артерии на танке спадает только при полном здоровье: держите танка на максимуме.',
        },
        es: {
          descricao:
            'Un ojo flotante nacido de los experimentos del Rey del Trueno. Oculta nieblas de colores en la sala, y solo los rayos de luz del color adecuado pueden revelarlas.',
          habilidades: [
            {
              nome: 'Espectro de luz',
              descricao: 'Tres rayos (rojo, azul y amarillo) se fijan en jugadores, que los pasean por la sala para revelar las nieblas ocultas.',
            },
            {
              nome: 'Rayo de desintegración',
              descricao: 'Durumu barre la sala con un rayo mortal mientras el suelo se llena de ojos; sigue el camino libre del laberinto.',
            },
          ],
          estrategia: [
            'En la fase de colores, los portadores de rayos recorren la sala despacio para revelar las nieblas ocultas, y la banda las mata según el plan.',
            'Salid de los charcos de Mirada persistente y separaos para que los efectos no se acumulen.',
            'Durante el Rayo de desintegración moveos con el rayo por los huecos libres; un error cuesta la vida.',
          ],
          tanque: 'Cambia por las acumulaciones de Mirada dura y deja que te sanen al máximo para acabar con el sangrado de Corte arterial.',
          dano: 'Mata rápido las nieblas reveladas siguiendo el plan de cada color y no dejes ningún rayo quieto.',
          cura: 'Corte arterial en el tanque solo termina con la salud al máximo: mantén al tanque lleno.',
        },
      },
    }),
    boss({
      id: 'primordius',
      ordem: 8,
      nome: 'Primordius',
      nomeDe: 'Primordius',
      nomeRu: 'Изначалий',
      nomeEs: 'Primordius',
      lootDestaque: ['Talismã de Fúria de Primordius', 'Cajado das Formas Mutantes'],
      textos: {
        pt: {
          descricao:
            'Uma massa de carne primordial que o Rei Trovão tentou moldar em vida perfeita. As poças que ele deixa dão mutações aos jogadores, boas ou ruins.',
          habilidades: [
            {
              nome: 'Mutações',
              descricao: 'Entrar nas poças dos Fluidos Vivos mortos dá uma mutação aleatória; cinco benéficas concedem Mutação Completa.',
            },
            {
              nome: 'Sangue Deformado',
              descricao: 'Debuff acumulativo no tanque que causa dano contínuo; os tanques trocam.',
            },
          ],
          estrategia: [
            'Designe jogadores para pegar as poças e buscar a Mutação Completa, evitando mutações prejudiciais em excesso.',
            'Mate os Fluidos Vivos perto de quem precisa das poças e não deixe que cheguem ao chefe.',
            'A cada Evolução o chefe fica mais perigoso: mantenha o ritmo para não acumular evoluções.',
          ],
          tanque: 'Troque pelos acúmulos de Sangue Deformado.',
          dano: 'Com Mutação Completa seu dano sobe muito; use-a bem e não pise em poças extras.',
          cura: 'Patógeno Volátil e Erupção Pustulenta castigam a raide; mantenha todos acima da metade.',
        },
        en: {
          descricao:
            'A mass of primordial flesh the Thunder King tried to shape into perfect life. The pools he leaves give players mutations, good or bad.',
          habilidades: [
            {
              nome: 'Mutations',
              descricao: 'Stepping into the pools of slain Living Fluids grants a random mutation; five beneficial ones grant Full Mutation.',
            },
            {
              nome: 'Malformed Blood',
              descricao: 'A stacking tank debuff that deals damage over time; the tanks swap.',
            },
          ],
          estrategia: [
            'Assign players to take the pools and aim for Full Mutation, avoiding too many harmful mutations.',
            'Kill the Living Fluids close to the players who need pools and never let them reach the boss.',
            'Each Evolution makes the boss more dangerous: keep up the pace so evolutions do not pile up.',
          ],
          tanque: 'Swap on Malformed Blood stacks.',
          dano: 'With Full Mutation your damage rises a lot; use it well and do not step into extra pools.',
          cura: 'Volatile Pathogen and Pustule Eruption punish the raid; keep everyone above half health.',
        },
        de: {
          descricao:
            'Eine Masse urzeitlichen Fleisches, die der Donnerkönig zu vollkommenem Leben formen wollte. Die Pfützen, die er hinterlässt, verleihen Spielern Mutationen, gute wie schlechte.',
          habilidades: [
            {
              nome: 'Mutationen',
              descricao: 'Wer in die Pfützen getöteter Lebendiger Flüssigkeiten tritt, erhält eine zufällige Mutation; fünf vorteilhafte ergeben Vollständige Mutation.',
            },
            {
              nome: 'Missgebildetes Blut',
              descricao: 'Ein stapelnder Tankdebuff mit Schaden über Zeit; die Tanks wechseln.',
            },
          ],
          estrategia: [
            'Spieler für die Pfützen einteilen und die Vollständige Mutation anstreben, ohne zu viele schädliche Mutationen zu sammeln.',
            'Die Lebendigen Flüssigkeiten nahe den Spielern töten, die Pfützen brauchen, und sie nie den Boss erreichen lassen.',
            'Jede Evolution macht den Boss gefährlicher: Das Tempo halten, damit sich die Evolutionen nicht häufen.',
          ],
          tanque: 'Bei Stapeln von Missgebildetes Blut wechseln.',
          dano: 'Mit Vollständiger Mutation steigt dein Schaden stark; sie gut nutzen und keine zusätzlichen Pfützen betreten.',
          cura: 'Flüchtiges Pathogen und Pustelausbruch setzen dem Schlachtzug zu; alle über der halben Gesundheit halten.',
        },
        ru: {
          descricao:
            'Масса первобытной плоти, которую Король Грома пытался вылепить в совершенную жизнь. Оставляемые им лужи дают игрокам мутации, полезные или вредные.',
          habilidades: [
            {
              nome: 'Мутации',
              descricao: 'Войдя в лужу убитой Живой жидкости, игрок получает случайную мутацию; пять полезных дают Полную мутацию.',
            },
            {
              nome: 'Искажённая кровь',
              descricao: 'Складывающийся дебафф на танке с периодическим уроном; танки меняются.',
            },
          ],
          estrategia: [
            'Назначьте игроков собирать лужи и стремиться к Полной мутации, избегая избытка вредных мутаций.',
            'Убивайте Живые жидкости рядом с игроками, которым нужны лужи, и не давайте им добраться до босса.',
            'Каждая Эволюция делает босса опаснее: держите темп, чтобы эволюции не накапливались.',
          ],
          tanque: 'Меняйтесь по стакам Искажённой крови.',
          dano: 'С Полной мутацией ваш урон сильно растёт; используйте её с толком и не наступайте в лишние лужи.',
          cura: 'Летучий патоген и Извержение гнойников бьют по рейду; держите всех выше половины здоровья.',
        },
        es: {
          descricao:
            'Una masa de carne primordial que el Rey del Trueno intentó moldear en vida perfecta. Los charcos que deja otorgan mutaciones a los jugadores, buenas o malas.',
          habilidades: [
            {
              nome: 'Mutaciones',
              descricao: 'Pisar los charcos de los Fluidos vivientes muertos otorga una mutación aleatoria; cinco beneficiosas dan Mutación completa.',
            },
            {
              nome: 'Sangre malformada',
              descricao: 'Perjuicio acumulable en el tanque que inflige daño periódico; los tanques se intercambian.',
            },
          ],
          estrategia: [
            'Asignad jugadores para recoger los charcos y buscar la Mutación completa, evitando demasiadas mutaciones perjudiciales.',
            'Matad los Fluidos vivientes cerca de los jugadores que necesitan charcos y no dejéis que lleguen al jefe.',
            'Cada Evolución hace al jefe más peligroso: mantened el ritmo para que no se acumulen evoluciones.',
          ],
          tanque: 'Cambia por las acumulaciones de Sangre malformada.',
          dano: 'Con Mutación completa tu daño sube mucho; aprovéchala y no pises charcos de más.',
          cura: 'Patógeno volátil y Erupción de pústulas castigan a la banda; mantén a todos por encima de la mitad de salud.',
        },
      },
    }),
    boss({
      id: 'animus-sombrio',
      ordem: 9,
      nome: 'Animus Sombrio',
      nomeEn: 'Dark Animus',
      nomeDe: 'Dunkler Animus',
      nomeRu: 'Тёмный Анимус',
      nomeEs: 'Animus Oscuro',
      lootDestaque: ['Joia da Ânima Sombria', 'Cinto do Golem Desperto'],
      textos: {
        pt: {
          descricao:
            'Um golem colossal movido a ânima, cercado por golems menores. Cada golem que morre passa a ânima dele adiante, até o Animus Sombrio despertar por completo.',
          habilidades: [
            {
              nome: 'Solavanco Interruptor',
              descricao: 'O Animus interrompe quem estiver conjurando e causa dano; pare de conjurar no momento certo.',
            },
            {
              nome: 'Sifão de Ânima',
              descricao: 'Drena ânima dos golems e da raide para alimentar o chefe.',
            },
          ],
          estrategia: [
            'Controle a ordem em que os golems morrem: golems pequenos passam ânima para os grandes, e o chefe desperta mais forte se receber demais.',
            'Desvie do Rastro Carmesim dos golems grandes e mantenha a raide junta para a cura em área.',
            'Com o Animus ativo, respeite os Solavancos e mantenha o dano constante no chefe.',
          ],
          tanque: 'O Golem de Ânima Massivo bate com Golpe Explosivo acumulativo: troque de tanque.',
          dano: 'Pare o cast antes do Solavanco Interruptor e volte assim que ele acabar.',
          cura: 'Guarde cooldowns para o despertar do Animus, quando o dano na raide sobe.',
        },
        en: {
          descricao:
            'A colossal anima-powered golem surrounded by smaller golems. Each golem that dies passes its anima on, until the Dark Animus fully awakens.',
          habilidades: [
            {
              nome: 'Interrupting Jolt',
              descricao: 'The Animus interrupts everyone casting and deals damage; stop casting at the right moment.',
            },
            {
              nome: 'Siphon Anima',
              descricao: 'Drains anima from the golems and the raid to feed the boss.',
            },
          ],
          estrategia: [
            'Control the order in which golems die: small golems pass anima to the big ones, and the boss wakes stronger if it receives too much.',
            'Dodge the Crimson Wake of the large golems and keep the raid together for area healing.',
            'With the Animus active, respect the Jolts and keep steady damage on the boss.',
          ],
          tanque: 'The Massive Anima Golem hits with stacking Explosive Slam: swap tanks.',
          dano: 'Stop casting before Interrupting Jolt and resume as soon as it ends.',
          cura: 'Save cooldowns for the Animus waking up, when raid damage climbs.',
        },
        de: {
          descricao:
            'Ein kolossaler, animabetriebener Golem, umgeben von kleineren Golems. Jeder sterbende Golem gibt seine Anima weiter, bis der Dunkle Animus vollständig erwacht.',
          habilidades: [
            {
              nome: 'Unterbrechender Ruck',
              descricao: 'Der Animus unterbricht alle Zaubernden und verursacht Schaden; im richtigen Moment aufhören zu zaubern.',
            },
            {
              nome: 'Anima absaugen',
              descricao: 'Entzieht den Golems und dem Schlachtzug Anima, um den Boss zu nähren.',
            },
          ],
          estrategia: [
            'Die Reihenfolge steuern, in der die Golems sterben: Kleine Golems geben Anima an große weiter, und der Boss erwacht stärker, wenn er zu viel erhält.',
            'Dem Karmesinroten Kielwasser der großen Golems ausweichen und den Schlachtzug für Flächenheilung zusammenhalten.',
            'Mit aktivem Animus die Rucke beachten und gleichmäßig Schaden auf den Boss machen.',
          ],
          tanque: 'Der Massive Animagolem schlägt mit stapelndem Explosiven Hieb zu: Tanks wechseln.',
          dano: 'Vor dem Unterbrechenden Ruck den Zauber abbrechen und sofort danach weitermachen.',
          cura: 'Cooldowns für das Erwachen des Animus aufheben, wenn der Schlachtzugsschaden steigt.',
        },
        ru: {
          descricao:
            'Колоссальный голем на аниме в окружении големов поменьше. Каждый погибший голем передаёт свою аниму дальше, пока Тёмный Анимус полностью не пробудится.',
          habilidades: [
            {
              nome: 'Прерывающий разряд',
              descricao: 'Анимус прерывает всех, кто произносит заклинание, и наносит урон; вовремя прекращайте чтение.',
            },
            {
              nome: 'Выкачивание анимы',
              descricao: 'Вытягивает аниму из големов и рейда, чтобы питать босса.',
            },
          ],
          estrategia: [
            'Контролируйте порядок гибели големов: малые передают аниму большим, а босс пробуждается сильнее, если получит её слишком много.',
            'Уклоняйтесь от Багрового следа больших големов и держите рейд вместе для лечения по площади.',
            'Когда Анимус активен, учитывайте Разряды и держите ровный урон по боссу.',
          ],
          tanque: 'Массивный голем анимы бьёт складывающимся Взрывным ударом: меняйтесь танками.',
          dano: 'Прекращайте чтение перед Прерывающим разрядом и продолжайте сразу после него.',
          cura: 'Берегите кулдауны на пробуждение Анимуса, когда урон по рейду растёт.',
        },
        es: {
          descricao:
            'Un gólem colosal impulsado por ánima y rodeado de gólems más pequeños. Cada gólem que muere transmite su ánima, hasta que el Animus Oscuro despierta por completo.',
          habilidades: [
            {
              nome: 'Sacudida interruptora',
              descricao: 'El Animus interrumpe a todos los que lanzan hechizos e inflige daño; deja de lanzar en el momento justo.',
            },
            {
              nome: 'Succionar ánima',
              descricao: 'Drena ánima de los gólems y de la banda para alimentar al jefe.',
            },
          ],
          estrategia: [
            'Controlad el orden en que mueren los gólems: los pequeños pasan ánima a los grandes, y el jefe despierta más fuerte si recibe demasiada.',
            'Esquivad la Estela carmesí de los gólems grandes y mantened a la banda junta para la sanación en área.',
            'Con el Animus activo, respetad las Sacudidas y mantened un daño constante sobre el jefe.',
          ],
          tanque: 'El Gólem de ánima masivo golpea con Embate explosivo acumulable: intercambiad tanques.',
          dano: 'Detén el lanzamiento antes de la Sacudida interruptora y reanuda en cuanto termine.',
          cura: 'Guarda defensivos para el despertar del Animus, cuando sube el daño a la banda.',
        },
      },
    }),
    boss({
      id: 'ra-den',
      ordem: 10,
      nome: 'Ra-den',
      nomeDe: 'Ra-den',
      nomeRu: 'Ра-ден',
      nomeEs: 'Ra-den',
      lootDestaque: ['Runa da Reoriginação', 'Coroa do Vigia Titânico'],
      textos: {
        pt: {
          descricao:
            'O vigia titânico que Lei Shen aprisionou para roubar o poder do trovão. Só aparece no modo heroico e testa a raide com os materiais da criação: Vita e Ânima.',
          habilidades: [
            {
              nome: 'Vita Instável',
              descricao: 'Salta sempre para o jogador mais distante de quem a carrega, causando dano alto a cada salto.',
            },
            {
              nome: 'Ruína',
              descricao: 'Na fase final (40%), Ra-den canaliza energia sombria que machuca a raide sem parar.',
            },
          ],
          estrategia: [
            'A cada ciclo decida qual esfera (Vita ou Ânima) deixar chegar ao chefe; a outra é morta antes.',
            'Com Vita Instável, posicione a raide para que o salto vá sempre para o jogador planejado.',
            'Abaixo de 40% use todos os cooldowns e o Heroísmo: a Ruína só piora com o tempo.',
          ],
          tanque: 'Golpe Fatal e, depois, Golpe Assassino batem muito forte: troque e use defensivos em sequência.',
          dano: 'Mate a esfera escolhida rápido e volte ao chefe; cada segundo na fase final conta.',
          cura: 'Ânima Instável atinge a raide toda: guarde cooldowns para os ciclos de Ânima.',
        },
        en: {
          descricao:
            "The titanic watcher Lei Shen imprisoned to steal thunder's power. He appears only on Heroic and tests the raid with the materials of creation: Vita and Anima.",
          habilidades: [
            {
              nome: 'Unstable Vita',
              descricao: 'Always jumps to the player farthest from its carrier, dealing high damage with every jump.',
            },
            {
              nome: 'Ruin',
              descricao: 'In the final phase (40%), Ra-den channels dark energy that hurts the raid without pause.',
            },
          ],
          estrategia: [
            'Each cycle decide which orb (Vita or Anima) may reach the boss; the other is killed first.',
            'With Unstable Vita, position the raid so the jump always goes to the planned player.',
            'Below 40% use every cooldown and Heroism: Ruin only gets worse over time.',
          ],
          tanque: 'Fatal Strike and later Murderous Strike hit very hard: swap and chain your defensives.',
          dano: 'Kill the chosen orb quickly and get back to the boss; every second of the final phase counts.',
          cura: 'Unstable Anima hits the whole raid: save cooldowns for the Anima cycles.',
        },
        de: {
          descricao:
            'Der titanische Wächter, den Lei Shen gefangen hielt, um die Macht des Donners zu stehlen. Er erscheint nur auf heroischem Schwierigkeitsgrad und prüft den Schlachtzug mit den Materialien der Schöpfung: Vita und Anima.',
          habilidades: [
            {
              nome: 'Instabile Vita',
              descricao: 'Springt immer auf den Spieler, der am weitesten von ihrem Träger entfernt ist, und verursacht bei jedem Sprung hohen Schaden.',
            },
            {
              nome: 'Ruin',
              descricao: 'In der letzten Phase (40 %) kanalisiert Ra-den dunkle Energie, die den Schlachtzug pausenlos verletzt.',
            },
          ],
          estrategia: [
            'In jedem Zyklus entscheiden, welche Kugel (Vita oder Anima) den Boss erreichen darf; die andere wird vorher getötet.',
            'Bei Instabiler Vita den Schlachtzug so aufstellen, dass der Sprung immer zum geplanten Spieler geht.',
            'Unter 40 % alle Cooldowns und Heldentum nutzen: Ruin wird mit der Zeit nur schlimmer.',
          ],
          tanque: 'Tödlicher Stoß und später Mörderischer Stoß treffen sehr hart: wechseln und Defensivfähigkeiten aneinanderreihen.',
          dano: 'Die gewählte Kugel schnell töten und zum Boss zurückkehren; jede Sekunde der letzten Phase zählt.',
          cura: 'Instabile Anima trifft den ganzen Schlachtzug: Cooldowns für die Anima-Zyklen aufheben.',
        },
        ru: {
          descricao:
            'Титанический страж, которого Лэй Шэнь заточил, чтобы украсть силу грома. Он появляется только в героическом режиме и испытывает рейд материалами творения — витой и анимой.',
          habilidades: [
            {
              nome: 'Нестабильная вита',
              descricao: 'Всегда перескакивает на игрока, находящегося дальше всех от носителя, нанося высокий урон при каждом прыжке.',
            },
            {
              nome: 'Погибель',
              descricao: 'В последней фазе (40%) Ра-ден поддерживает тёмную энергию, которая без перерыва ранит рейд.',
            },
          ],
          estrategia: [
            'В каждом цикле решайте, какой сфере (виты или анимы) дать дойти до босса; другую убивайте заранее.',
            'При Нестабильной вите расставьте рейд так, чтобы прыжок всегда шёл на запланированного игрока.',
            'Ниже 40% используйте все кулдауны и Героизм: Погибель со временем только усиливается.',
          ],
          tanque: 'Смертельный удар, а позже Убийственный удар бьют очень сильно: меняйтесь и используйте защиту по цепочке.',
          dano: 'Быстро убивайте выбранную сферу и возвращайтесь к боссу; в финальной фазе на счету каждая секунда.',
          cura: 'Нестабильная анима бьёт по всему рейду: берегите кулдауны на циклы анимы.',
        },
        es: {
          descricao:
            'El vigía titánico que Lei Shen encarceló para robar el poder del trueno. Solo aparece en heroico y pone a prueba a la banda con los materiales de la creación: Vita y Ánima.',
          habilidades: [
            {
              nome: 'Vita inestable',
              descricao: 'Salta siempre al jugador más alejado de su portador e inflige mucho daño en cada salto.',
            },
            {
              nome: 'Ruina',
              descricao: 'En la fase final (40%), Ra-den canaliza energía oscura que hiere a la banda sin pausa.',
            },
          ],
          estrategia: [
            'En cada ciclo decidid qué orbe (Vita o Ánima) puede llegar al jefe; el otro se mata antes.',
            'Con Vita inestable, colocad a la banda para que el salto vaya siempre al jugador previsto.',
            'Por debajo del 40% usad todos los defensivos y Heroísmo: la Ruina solo empeora con el tiempo.',
          ],
          tanque: 'Golpe fatal y después Golpe asesino pegan muchísimo: cambia y encadena tus defensivos.',
          dano: 'Mata rápido el orbe elegido y vuelve al jefe; cada segundo de la fase final cuenta.',
          cura: 'Ánima inestable golpea a toda la banda: guarda defensivos para los ciclos de Ánima.',
        },
      },
    }),
    boss({
      id: 'lei-shen',
      ordem: 11,
      nome: 'Lei Shen',
      nomeDe: 'Lei Shen',
      nomeRu: 'Лэй Шэнь',
      nomeEs: 'Lei Shen',
      lootDestaque: ['Visão Infalível de Lei Shen', 'Shan-Dun, Rompedor da Esperança'],
      textos: {
        pt: {
          descricao:
            'O Rei Trovão em pessoa, no alto do Pináculo das Tempestades. Ele controla quatro condutores nos cantos da plataforma e, entre as fases, os sobrecarrega.',
          habilidades: [
            {
              nome: 'Choque Estático',
              descricao: 'Marca um jogador; o dano é dividido entre todos a até 8 metros dele, então junte-se a ele.',
            },
            {
              nome: 'Chicote de Raios',
              descricao: 'Na segunda fase, um golpe em linha que deixa a área eletrificada; saia da frente.',
            },
          ],
          estrategia: [
            'Fase 1: mova Lei Shen entre os quadrantes para decidir quais condutores ficam ativos e desvie do Golpe Trovejante.',
            'Intervalos (65% e 30%): o chefe fica imune e os condutores sobrecarregam; dividam a raide e cuidem de Choque Estático, Corrente de Difusão, Raio Saltitante e Sobrecarga.',
            'Fase 3: Ventos Violentos empurram a raide; mantenha a posição e gaste todos os cooldowns.',
          ],
          tanque: 'No Decapitar, afaste-se do chefe; na fase 2, troque a cada Corte de Fusão.',
          dano: 'Absorva os Raios Saltitantes quando for sua vez e junte-se ao Choque Estático.',
          cura: 'Os intervalos são o pico de dano: planeje cooldowns para cada condutor sobrecarregado.',
        },
        en: {
          descricao:
            'The Thunder King himself, atop the Pinnacle of Storms. He controls four conduits at the corners of the platform and overcharges them between phases.',
          habilidades: [
            {
              nome: 'Static Shock',
              descricao: 'Marks a player; the damage is split among everyone within 8 yards, so gather on them.',
            },
            {
              nome: 'Lightning Whip',
              descricao: 'In the second phase, a line strike that leaves the area electrified; get out of the way.',
            },
          ],
          estrategia: [
            'Phase 1: move Lei Shen between quadrants to decide which conduits stay active, and dodge Thunderstruck.',
            'Intermissions (65% and 30%): the boss is immune and the conduits overcharge; split the raid and handle Static Shock, Diffusion Chain, Bouncing Bolt and Overcharge.',
            'Phase 3: Violent Gale Winds push the raid; hold your position and spend every cooldown.',
          ],
          tanque: 'On Decapitate move away from the boss; in phase 2 swap on every Fusion Slash.',
          dano: 'Soak the Bouncing Bolts when it is your turn and gather for Static Shock.',
          cura: 'The intermissions are the damage peak: plan cooldowns for every overcharged conduit.',
        },
        de: {
          descricao:
            'Der Donnerkönig persönlich, hoch oben auf dem Gipfel der Stürme. Er kontrolliert vier Leiter an den Ecken der Plattform und überlädt sie zwischen den Phasen.',
          habilidades: [
            {
              nome: 'Statischer Schock',
              descricao: 'Markiert einen Spieler; der Schaden wird auf alle im Umkreis von 8 Metern aufgeteilt, also bei ihm sammeln.',
            },
            {
              nome: 'Blitzpeitsche',
              descricao: 'In der zweiten Phase ein Linienangriff, der die Fläche elektrisiert zurücklässt; aus dem Weg gehen.',
            },
          ],
          estrategia: [
            'Phase 1: Lei Shen zwischen den Quadranten bewegen, um zu bestimmen, welche Leiter aktiv bleiben, und Donnerschlag ausweichen.',
            'Zwischenphasen (65 % und 30 %): Der Boss ist immun und die Leiter überladen; den Schlachtzug aufteilen und Statischen Schock, Diffusionskette, Springenden Blitz und Überladung versorgen.',
            'Phase 3: Heftige Sturmwinde schieben den Schlachtzug; Position halten und alle Cooldowns einsetzen.',
          ],
          tanque: 'Bei Enthaupten vom Boss weggehen; in Phase 2 bei jedem Fusionsschlitzer wechseln.',
          dano: 'Springende Blitze abfangen, wenn man dran ist, und sich für Statischen Schock sammeln.',
          cura: 'Die Zwischenphasen sind die Schadensspitze: Cooldowns für jeden überladenen Leiter planen.',
        },
        ru: {
          descricao:
            'Сам Король Грома на Вершине Бурь. Он управляет четырьмя проводниками по углам платформы и между фазами перегружает их.',
          habilidades: [
            {
              nome: 'Статический удар',
              descricao: 'Отмечает игрока; урон делится между всеми в радиусе 8 метров, поэтому собирайтесь у него.',
            },
            {
              nome: 'Кнут молний',
              descricao: 'Во второй фазе удар по линии, оставляющий наэлектризованную область; уходите с пути.',
            },
          ],
          estrategia: [
            'Фаза 1: переводите Лэй Шэня между четвертями платформы, выбирая, какие проводники останутся активными, и уклоняйтесь от Удара грома.',
            'Переходы (65% и 30%): босс неуязвим, проводники перегружаются; разделите рейд и справляйтесь со Статическим ударом, Цепью рассеивания, Прыгающей молнией и Перегрузкой.',
            'Фаза 3: Неистовые ветра толкают рейд; держите позицию и тратьте все кулдауны.',
          ],
          tanque: 'При Обезглавливании отходите от босса; во второй фазе меняйтесь после каждого Рассечения синтеза.',
          dano: 'Поглощайте Прыгающие молнии в свою очередь и собирайтесь на Статический удар.',
          cura: 'Переходы — пик урона: планируйте кулдауны на каждый перегруженный проводник.',
        },
        es: {
          descricao:
            'El propio Rey del Trueno, en lo alto del Pináculo de las Tormentas. Controla cuatro conductos en las esquinas de la plataforma y los sobrecarga entre fases.',
          habilidades: [
            {
              nome: 'Choque estático',
              descricao: 'Marca a un jugador; el daño se reparte entre todos los que estén a menos de 8 metros, así que reuníos con él.',
            },
            {
              nome: 'Látigo de relámpagos',
              descricao: 'En la segunda fase, un golpe en línea que deja la zona electrificada; apártate.',
            },
          ],
          estrategia: [
            'Fase 1: moved a Lei Shen entre los cuadrantes para decidir qué conductos siguen activos y esquivad Golpe de trueno.',
            'Intermedios (65% y 30%): el jefe es inmune y los conductos se sobrecargan; dividid la banda y ocupaos de Choque estático, Cadena de difusión, Descarga rebotante y Sobrecarga.',
            'Fase 3: los Vientos huracanados empujan a la banda; mantened la posición y gastad todos los defensivos.',
          ],
          tanque: 'Con Decapitar aléjate del jefe; en la fase 2 cambia en cada Tajo de fusión.',
          dano: 'Absorbe las Descargas rebotantes cuando te toque y reúnete para el Choque estático.',
          cura: 'Los intermedios son el pico de daño: planifica defensivos para cada conducto sobrecargado.',
        },
      },
    }),
    boss({
      id: 'twin-consorts',
      ordem: 12,
      nome: "Lu'lin e Suen",
      nomeEn: "Lu'lin and Suen",
      nomeDe: "Lu'lin und Suen",
      nomeRu: "Лу'линь и Суэнь",
      nomeEs: "Lu'lin y Suen",
      lootDestaque: ['Pingente das Consortes Celestiais', 'Manto do Crepúsculo Estrelado'],
      textos: {
        pt: {
          descricao:
            'As consortes gêmeas do Rei Trovão, a lua e o sol. A luta passa pela noite, pelo dia e pelo crepúsculo, e as constelações no chão trazem a ajuda dos Celestiais.',
          habilidades: [
            {
              nome: 'Barragem Cósmica',
              descricao: "Lu'lin lança estrelas que caem sobre os jogadores; espalhe-se para não somar o dano.",
            },
            {
              nome: 'Leque de Chamas',
              descricao: 'Ataque frontal de Suen no tanque que acumula dano sofrido; os tanques trocam.',
            },
          ],
          estrategia: [
            'Noite: as duas lutam; complete as constelações pisando nas estrelas para invocar a ajuda dos Celestiais.',
            "Dia: Lu'lin some e Suen fica sozinha com Lágrimas do Sol e Inferno Nuclear; use a ajuda celestial e cooldowns de raide.",
            'Crepúsculo: as duas voltam juntas; mantenha as consortes separadas e finalize uma de cada vez.',
          ],
          tanque: 'Troque pelos acúmulos de Leque de Chamas e vire Suen para longe da raide.',
          dano: 'Acompanhe a prioridade de cada fase e use as bênçãos celestiais para acelerar o dano.',
          cura: 'O Inferno Nuclear é o maior pico: guarde os cooldowns de raide para ele.',
        },
        en: {
          descricao:
            "The Thunder King's twin consorts, the moon and the sun. The fight passes through night, day and dusk, and the constellations on the floor bring the aid of the Celestials.",
          habilidades: [
            {
              nome: 'Cosmic Barrage',
              descricao: "Lu'lin launches stars that fall on players; spread out so the damage does not add up.",
            },
            {
              nome: 'Fan of Flames',
              descricao: "Suen's frontal attack on the tank that stacks damage taken; the tanks swap.",
            },
          ],
          estrategia: [
            'Night: both fight; complete the constellations by stepping on the stars to call the aid of the Celestials.',
            "Day: Lu'lin vanishes and Suen stays alone with Tears of the Sun and Nuclear Inferno; use the celestial aid and raid cooldowns.",
            'Dusk: both return together; keep the consorts apart and finish one at a time.',
          ],
          tanque: 'Swap on Fan of Flames stacks and turn Suen away from the raid.',
          dano: "Follow each phase's priority and use the celestial blessings to speed up damage.",
          cura: 'Nuclear Inferno is the biggest spike: save raid cooldowns for it.',
        },
        de: {
          descricao:
            'Die Zwillingsgemahlinnen des Donnerkönigs, Mond und Sonne. Der Kampf führt durch Nacht, Tag und Dämmerung, und die Sternbilder am Boden bringen die Hilfe der Erhabenen.',
          habilidades: [
            {
              nome: 'Kosmisches Sperrfeuer',
              descricao: "Lu'lin schleudert Sterne, die auf Spieler fallen; verteilen, damit sich der Schaden nicht summiert.",
            },
            {
              nome: 'Flammenfächer',
              descricao: 'Frontalangriff von Suen auf den Tank, der erlittenen Schaden stapelt; die Tanks wechseln.',
            },
          ],
          estrategia: [
            'Nacht: Beide kämpfen; die Sternbilder vervollständigen, indem man auf die Sterne tritt, um die Hilfe der Erhabenen zu rufen.',
            "Tag: Lu'lin verschwindet und Suen kämpft allein mit Tränen der Sonne und Nuklearem Inferno; die himmlische Hilfe und Schlachtzugscooldowns nutzen.",
            'Dämmerung: Beide kehren zusammen zurück; die Gemahlinnen getrennt halten und eine nach der anderen erledigen.',
          ],
          tanque: 'Bei Stapeln von Flammenfächer wechseln und Suen vom Schlachtzug wegdrehen.',
          dano: 'Der Priorität jeder Phase folgen und die himmlischen Segen nutzen, um den Schaden zu steigern.',
          cura: 'Nukleares Inferno ist die größte Spitze: Schlachtzugscooldowns dafür aufheben.',
        },
        ru: {
          descricao:
            "Супруги-близнецы Короля Грома — луна и солнце. Бой проходит через ночь, день и сумерки, а созвездия на полу приносят помощь Небожителей.",
          habilidades: [
            {
              nome: 'Космический обстрел',
              descricao: "Лу'линь обрушивает звёзды на игроков; расходитесь, чтобы урон не складывался.",
            },
            {
              nome: 'Веер пламени',
              descricao: 'Фронтальная атака Суэнь по танку, складывающая получаемый урон; танки меняются.',
            },
          ],
          estrategia: [
            'Ночь: сражаются обе; собирайте созвездия, наступая на звёзды, чтобы призвать помощь Небожителей.',
            "День: Лу'линь исчезает, и Суэнь остаётся одна со Слезами солнца и Ядерным пеклом; используйте небесную помощь и рейдовые кулдауны.",
            'Сумерки: обе возвращаются вместе; держите супруг порознь и добивайте по одной.',
          ],
          tanque: 'Меняйтесь по стакам Веера пламени и разворачивайте Суэнь от рейда.',
          dano: 'Следуйте приоритету каждой фазы и используйте небесные благословения, чтобы ускорить урон.',
          cura: 'Ядерное пекло — самый сильный всплеск: берегите на него рейдовые кулдауны.',
        },
        es: {
          descricao:
            'Las consortes gemelas del Rey del Trueno, la luna y el sol. El combate pasa por la noche, el día y el crepúsculo, y las constelaciones del suelo traen la ayuda de los Celestiales.',
          habilidades: [
            {
              nome: 'Tromba cósmica',
              descricao: "Lu'lin lanza estrellas que caen sobre los jugadores; separaos para que el daño no se sume.",
            },
            {
              nome: 'Abanico de llamas',
              descricao: 'Ataque frontal de Suen al tanque que acumula daño recibido; los tanques se intercambian.',
            },
          ],
          estrategia: [
            'Noche: luchan las dos; completad las constelaciones pisando las estrellas para invocar la ayuda de los Celestiales.',
            "Día: Lu'lin desaparece y Suen queda sola con Lágrimas del sol e Infierno nuclear; usad la ayuda celestial y los defensivos de banda.",
            'Crepúsculo: vuelven las dos juntas; mantened separadas a las consortes y acabad con una cada vez.',
          ],
          tanque: 'Cambia por las acumulaciones de Abanico de llamas y gira a Suen lejos de la banda.',
          dano: 'Sigue la prioridad de cada fase y usa las bendiciones celestiales para acelerar el daño.',
          cura: 'El Infierno nuclear es el mayor pico: guarda para él los defensivos de banda.',
        },
      },
    }),
  ],
});
