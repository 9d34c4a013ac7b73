import type { Raid } from '../types';
import { boss, raid } from './build';

export const terrace: Raid = raid({
  id: 'terrace',
  tier: 'Tier 14',
  imagem: '/raid-terrace.png',
  recompensas: 'Item level 496/503/509',
  textos: {
    pt: {
      titulo: 'Terraço da Primavera Eterna',
      localizacao: 'Escadaria Velada',
      descricao:
        'O santuário pandaren no alto da Escadaria Velada, onde o Sha do Medo corrompeu os guardiões da Primavera Eterna. Curta, mas exigente: quatro encontros de controle, fases e disciplina.',
    },
    en: {
      titulo: 'Terrace of Endless Spring',
      localizacao: 'The Veiled Stair',
      descricao:
        'The pandaren sanctuary atop the Veiled Stair, where the Sha of Fear has corrupted the guardians of the Endless Spring. Short but demanding: four encounters of control, phases and discipline.',
    },
    de: {
      titulo: 'Terrasse des Endlosen Frühlings',
      localizacao: 'Die Verhüllte Treppe',
      descricao:
        'Das Pandarenheiligtum auf der Verhüllten Treppe, in dem das Sha der Angst die Hüter des Endlosen Frühlings verdorben hat. Kurz, aber fordernd: vier Kämpfe voller Kontrolle, Phasen und Disziplin.',
    },
    ru: {
      titulo: 'Терраса Вечной Весны',
      localizacao: 'Окутанная Туманом лестница',
      descricao:
        'Святилище пандаренов на вершине Окутанной Туманом лестницы, где Ша Страха осквернил стражей Вечной Весны. Короткий, но требовательный рейд: четыре боя на контроль, фазы и дисциплину.',
    },
    es: {
      titulo: 'Veranda de la Primavera Eterna',
      localizacao: 'La Escalera Velada',
      descricao:
        'El santuario pandaren en lo alto de la Escalera Velada, donde el Sha del Miedo ha corrompido a los guardianes de la Primavera Eterna. Breve pero exigente: cuatro encuentros de control, fases y disciplina.',
    },
  },
  bosses: [
    boss({
      id: 'protegidos',
      ordem: 1,
      nome: 'Os Protegidos do Imperador',
      nomeEn: 'Protectors of the Endless',
      nomeDe: 'Beschützer des Endlosen',
      nomeRu: 'Защитники Вечности',
      nomeEs: 'Protectores del Infinito',
      lootDestaque: ["Sinete da Alma d'Água", 'Manto das Três Lanternas'],
      textos: {
        pt: {
          descricao:
            'Os anciões Asani e Regail e o protetor Kaolan lutam juntos. Sempre que um deles morre, os outros curam a vida toda e ganham habilidades mais fortes.',
          habilidades: [
            {
              nome: 'Águas Purificadoras',
              descricao: 'Asani cria uma poça que cura os protetores que estiverem dentro dela.',
            },
            {
              nome: 'Toque do Sha',
              descricao: 'Kaolan coloca um dano sombrio contínuo em jogadores aleatórios durante toda a luta.',
            },
          ],
          estrategia: [
            'Combinem a ordem de abate antes do pull e tirem os chefes das Águas Purificadoras na hora.',
            'Depois da primeira morte, Asani invoca Águas Corrompidas: matem esses adds assim que surgirem.',
            'Desviem da Prisão de Relâmpagos e espalhem-se o suficiente para que o dano não pegue vários jogadores.',
          ],
          tanque: 'Tire Kaolan do Solo Profanado assim que ele aparecer embaixo de você; a poça cresce e bate forte.',
          dano: 'Concentre no alvo combinado e troque para as Águas Corrompidas no instante em que nascerem.',
          cura: 'Mantenha HoTs em quem estiver com Toque do Sha; o dano se acumula ao longo de toda a luta.',
        },
        en: {
          descricao:
            'Elders Asani and Regail and Protector Kaolan fight together. Whenever one of them dies, the others heal to full and gain stronger abilities.',
          habilidades: [
            {
              nome: 'Cleansing Waters',
              descricao: 'Asani creates a pool that heals the protectors standing in it.',
            },
            {
              nome: 'Touch of Sha',
              descricao: 'Kaolan puts shadow damage over time on random players for the whole fight.',
            },
          ],
          estrategia: [
            'Agree on a kill order before the pull and pull the bosses out of Cleansing Waters at once.',
            'After the first kill Asani summons Corrupted Waters: kill those adds as soon as they appear.',
            'Dodge Lightning Prison and spread enough that its damage never catches several players.',
          ],
          tanque: 'Move Kaolan out of Defiled Ground as soon as it appears under you; the pool grows and hits hard.',
          dano: 'Focus the agreed target and switch to Corrupted Waters the moment they spawn.',
          cura: 'Keep HoTs on players with Touch of Sha; its damage adds up over the whole fight.',
        },
        de: {
          descricao:
            'Die Ältesten Asani und Regail und Beschützer Kaolan kämpfen gemeinsam. Stirbt einer von ihnen, heilen sich die anderen vollständig und erhalten stärkere Fähigkeiten.',
          habilidades: [
            {
              nome: 'Reinigende Wasser',
              descricao: 'Asani erschafft eine Pfütze, die die darin stehenden Beschützer heilt.',
            },
            {
              nome: 'Berührung des Sha',
              descricao: 'Kaolan belegt zufällige Spieler den ganzen Kampf über mit Schattenschaden über Zeit.',
            },
          ],
          estrategia: [
            'Vor dem Pull die Tötungsreihenfolge festlegen und die Bosse sofort aus den Reinigenden Wassern ziehen.',
            'Nach dem ersten Tod beschwört Asani Verderbte Wasser: Diese Adds sofort töten.',
            'Dem Blitzgefängnis ausweichen und so weit verteilen, dass sein Schaden nie mehrere Spieler trifft.',
          ],
          tanque: 'Kaolan sofort aus Entweihter Boden ziehen, sobald er unter dir entsteht; die Fläche wächst und trifft hart.',
          dano: 'Das abgesprochene Ziel fokussieren und sofort auf Verderbte Wasser wechseln, wenn sie erscheinen.',
          cura: 'HoTs auf Spielern mit Berührung des Sha halten; der Schaden summiert sich über den ganzen Kampf.',
        },
        ru: {
          descricao:
            'Старейшины Асани и Регейл и защитник Каолань сражаются вместе. Когда один из них погибает, остальные полностью исцеляются и получают более сильные способности.',
          habilidades: [
            {
              nome: 'Очищающие воды',
              descricao: 'Асани создаёт лужу, которая исцеляет стоящих в ней защитников.',
            },
            {
              nome: 'Касание Ша',
              descricao: 'Каолань весь бой накладывает на случайных игроков периодический урон от темной магии.',
            },
          ],
          estrategia: [
            'Договоритесь о порядке убийства до пула и сразу выводите боссов из Очищающих вод.',
            'После первой смерти Асани призывает Осквернённые воды: убивайте этих аддов сразу после появления.',
            'Уклоняйтесь от Грозовой темницы и расходитесь так, чтобы её урон не задевал нескольких игроков.',
          ],
          tanque: 'Сразу выводите Каоланя из Осквернённой земли, как только она появится под вами: лужа растёт и сильно бьёт.',
          dano: 'Бейте согласованную цель и мгновенно переключайтесь на Осквернённые воды, когда они появляются.',
          cura: 'Держите HoT на игроках с Касанием Ша: его урон накапливается на протяжении всего боя.',
        },
        es: {
          descricao:
            'Los ancianos Asani y Regail y el protector Kaolan luchan juntos. Cada vez que uno muere, los demás se curan por completo y obtienen habilidades más fuertes.',
          habilidades: [
            {
              nome: 'Aguas purificadoras',
              descricao: 'Asani crea un charco que sana a los protectores que estén dentro.',
            },
            {
              nome: 'Toque del sha',
              descricao: 'Kaolan aplica daño de sombras periódico a jugadores aleatorios durante todo el combate.',
            },
          ],
          estrategia: [
            'Acordad el orden de muerte antes del pull y sacad a los jefes de las Aguas purificadoras al instante.',
            'Tras la primera muerte, Asani invoca Aguas corruptas: matad esos esbirros en cuanto aparezcan.',
            'Esquivad la Prisión de relámpagos y separaos lo suficiente para que su daño nunca alcance a varios jugadores.',
          ],
          tanque: 'Saca a Kaolan del Suelo profanado en cuanto aparezca bajo tus pies; el charco crece y pega fuerte.',
          dano: 'Céntrate en el objetivo acordado y cambia a las Aguas corruptas en cuanto aparezcan.',
          cura: 'Mantén sanaciones periódicas en los jugadores con Toque del sha; su daño se acumula durante todo el combate.',
        },
      },
    }),
    boss({
      id: 'tsulong',
      ordem: 2,
      nome: 'Tsulong',
      nomeDe: 'Tsulong',
      nomeRu: 'Цулон',
      nomeEs: 'Tsulong',
      lootDestaque: ['Matéria dos Pesadelos', 'Botas do Raio de Sol'],
      textos: {
        pt: {
          descricao:
            'O dragão serpente guardião do terraço, corrompido pelo Sha. À noite ele é inimigo; de dia volta a si e a raide precisa curá-lo enquanto a escuridão tenta consumi-lo.',
          habilidades: [
            {
              nome: 'Sopro Sombrio',
              descricao: 'Sopro frontal no tanque que aumenta o dano do próximo sopro; exige troca a cada lançamento.',
            },
            {
              nome: 'Pesadelos',
              descricao: 'Rastros sombrios surgem sob jogadores aleatórios e avançam em linha; saia do caminho.',
            },
          ],
          estrategia: [
            'Noite: tanque Tsulong virado para longe da raide e use o Raio de Sol para limpar os acúmulos de Sombras Temíveis.',
            'Dia: os curadores curam Tsulong enquanto o DPS mata os Sha Instáveis antes que o alcancem e os Terrores Encarnados.',
            'Tsulong é vencido ao ser derrubado durante a noite ou curado por completo durante o dia; pressionem nas duas fases.',
          ],
          tanque: 'Troque após cada Sopro Sombrio e nunca deixe o sopro atingir a raide.',
          dano: 'De dia, os Sha Instáveis são prioridade máxima: cada um que chega em Tsulong atrasa a vitória.',
          cura: 'De dia, despeje toda a cura em Tsulong e cuide de quem receber Aterrorizar.',
        },
        en: {
          descricao:
            'The serpent dragon who guards the terrace, corrupted by the Sha. At night he is your enemy; by day he returns to himself and the raid must heal him while the darkness tries to consume him.',
          habilidades: [
            {
              nome: 'Shadow Breath',
              descricao: 'A frontal breath on the tank that increases the damage of the next one; tanks swap on every cast.',
            },
            {
              nome: 'Nightmares',
              descricao: 'Shadowy trails erupt under random players and advance in a line; step out of their path.',
            },
          ],
          estrategia: [
            'Night: tank Tsulong facing away from the raid and use the Sunbeam to clear stacks of Dread Shadows.',
            'Day: healers heal Tsulong while DPS kill the Unstable Sha before they reach him, and the Embodied Terrors.',
            'Tsulong is beaten by bringing him down at night or healing him to full during the day; push hard in both phases.',
          ],
          tanque: 'Swap after every Shadow Breath and never let the breath reach the raid.',
          dano: 'By day the Unstable Sha are top priority: each one that reaches Tsulong delays the win.',
          cura: 'By day pour every heal into Tsulong and look after the players hit by Terrorize.',
        },
        de: {
          descricao:
            'Der Schlangendrache, der die Terrasse hütet, vom Sha verdorben. Nachts ist er euer Feind; bei Tag kommt er zu sich, und der Schlachtzug muss ihn heilen, während die Finsternis ihn zu verschlingen droht.',
          habilidades: [
            {
              nome: 'Schattenatem',
              descricao: 'Ein Frontalatem auf den Tank, der den Schaden des nächsten erhöht; die Tanks wechseln bei jedem Wirken.',
            },
            {
              nome: 'Albträume',
              descricao: 'Schattenspuren brechen unter zufälligen Spielern hervor und ziehen in einer Linie weiter; aus dem Weg gehen.',
            },
          ],
          estrategia: [
            'Nacht: Tsulong vom Schlachtzug weggedreht tanken und den Sonnenstrahl nutzen, um Stapel von Schreckensschatten zu entfernen.',
            'Tag: Die Heiler heilen Tsulong, während die DDs die Instabilen Sha töten, bevor sie ihn erreichen, sowie die Verkörperten Schrecken.',
            'Tsulong ist besiegt, wenn er in der Nacht fällt oder am Tag vollständig geheilt wird; in beiden Phasen Druck machen.',
          ],
          tanque: 'Nach jedem Schattenatem wechseln und den Atem niemals den Schlachtzug treffen lassen.',
          dano: 'Am Tag haben die Instabilen Sha höchste Priorität: Jeder, der Tsulong erreicht, verzögert den Sieg.',
          cura: 'Am Tag alle Heilung in Tsulong stecken und auf Spieler mit Terrorisieren achten.',
        },
        ru: {
          descricao:
            'Змей-дракон, охраняющий террасу, осквернённый Ша. Ночью он враг; днём он приходит в себя, и рейд должен исцелять его, пока тьма пытается его поглотить.',
          habilidades: [
            {
              nome: 'Теневое дыхание',
              descricao: 'Фронтальное дыхание по танку, усиливающее следующее; танки меняются после каждого применения.',
            },
            {
              nome: 'Кошмары',
              descricao: 'Под случайными игроками вырываются теневые следы и движутся по линии; уходите с их пути.',
            },
          ],
          estrategia: [
            'Ночь: танкуйте Цулона мордой от рейда и используйте Солнечный луч, чтобы снимать стаки Жутких теней.',
            'День: лекари лечат Цулона, а бойцы убивают Нестабильных Ша, пока те до него не добрались, и Воплощения ужаса.',
            'Цулон побеждён, если сбить ему здоровье ночью или полностью исцелить его днём; выкладывайтесь в обеих фазах.',
          ],
          tanque: 'Меняйтесь после каждого Теневого дыхания и никогда не допускайте, чтобы оно задело рейд.',
          dano: 'Днём Нестабильные Ша — главный приоритет: каждый, кто доберётся до Цулона, отдаляет победу.',
          cura: 'Днём вливайте всё лечение в Цулона и следите за игроками под Устрашением.',
        },
        es: {
          descricao:
            'El dragón serpiente que guarda la veranda, corrompido por el sha. De noche es vuestro enemigo; de día vuelve en sí y la banda debe sanarlo mientras la oscuridad intenta consumirlo.',
          habilidades: [
            {
              nome: 'Aliento de las Sombras',
              descricao: 'Un aliento frontal sobre el tanque que aumenta el daño del siguiente; los tanques cambian en cada lanzamiento.',
            },
            {
              nome: 'Pesadillas',
              descricao: 'Rastros de sombra surgen bajo jugadores aleatorios y avanzan en línea; apártate de su camino.',
            },
          ],
          estrategia: [
            'Noche: tanquead a Tsulong de espaldas a la banda y usad el Rayo de sol para quitar acumulaciones de Sombras aterradoras.',
            'Día: los sanadores sanan a Tsulong mientras el DPS mata a los Sha inestables antes de que lo alcancen y a los Terrores encarnados.',
            'Tsulong queda vencido al derribarlo de noche o al sanarlo por completo de día; presionad en ambas fases.',
          ],
          tanque: 'Cambia tras cada Aliento de las Sombras y no dejes nunca que el aliento alcance a la banda.',
          dano: 'De día los Sha inestables son la máxima prioridad: cada uno que alcanza a Tsulong retrasa la victoria.',
          cura: 'De día vuelca toda la sanación en Tsulong y atiende a los jugadores afectados por Aterrorizar.',
        },
      },
    }),
    boss({
      id: 'lei-shi',
      ordem: 3,
      nome: 'Lei Shi',
      nomeDe: 'Lei Shi',
      nomeRu: 'Лэй Ши',
      nomeEs: 'Lei Shi',
      lootDestaque: ['Taoren, o Queimador de Almas', 'Manto da Névoa Assustadora'],
      textos: {
        pt: {
          descricao:
            'Um espírito das águas assustado e corrompido pelo Sha do Medo. Ela se esconde, se protege e empurra quem chega perto, então a luta é de paciência e pressão constante.',
          habilidades: [
            {
              nome: 'Vai Embora!',
              descricao: 'Um vento forte empurra a raide para longe; termina mais cedo se Lei Shi sofrer dano suficiente.',
            },
            {
              nome: 'Esconder',
              descricao: 'Lei Shi fica invisível e reaparece em outro ponto da plataforma até ser atingida.',
            },
          ],
          estrategia: [
            'A cada 20% de vida ela lança Proteger e chama Protetores Animados: mate-os para quebrar o escudo.',
            'Durante Esconder, espalhem AoE pela plataforma até alguém acertá-la e ela voltar a aparecer.',
            'Os tanques trocam por causa dos acúmulos de Borrifo e mantêm Lei Shi perto do centro.',
          ],
          tanque: 'Troque quando os acúmulos de Borrifo ficarem altos; o dano sobe rápido.',
          dano: 'Fique colado nela durante Vai Embora! para encerrar o vento mais cedo.',
          cura: 'Segure o tanque ativo sob Borrifo e mantenha HoTs no corpo a corpo que enfrenta o vento.',
        },
        en: {
          descricao:
            'A frightened water spirit corrupted by the Sha of Fear. She hides, shields herself and pushes away anyone who comes close, so the fight is about patience and constant pressure.',
          habilidades: [
            {
              nome: 'Get Away!',
              descricao: 'A strong wind pushes the raid away; it ends early if Lei Shi takes enough damage.',
            },
            {
              nome: 'Hide',
              descricao: 'Lei Shi turns invisible and reappears elsewhere on the platform until someone hits her.',
            },
          ],
          estrategia: [
            'At every 20% of her health she casts Protect and calls Animated Protectors: kill them to break her shield.',
            'During Hide spread AoE across the platform until someone hits her and she shows up again.',
            'Tanks swap on Spray stacks and keep Lei Shi near the centre.',
          ],
          tanque: 'Swap when the Spray stacks get high; the damage climbs fast.',
          dano: 'Stay right on her during Get Away! to end the wind early.',
          cura: 'Hold up the active tank under Spray and keep HoTs on the melee pushing through the wind.',
        },
        de: {
          descricao:
            'Ein verängstigter Wassergeist, verdorben vom Sha der Angst. Sie versteckt sich, schirmt sich ab und stößt jeden weg, der näher kommt; der Kampf verlangt Geduld und ständigen Druck.',
          habilidades: [
            {
              nome: 'Verschwindet!',
              descricao: 'Ein starker Wind stößt den Schlachtzug weg; er endet früher, wenn Lei Shi genug Schaden erleidet.',
            },
            {
              nome: 'Verstecken',
              descricao: 'Lei Shi wird unsichtbar und taucht an anderer Stelle der Plattform auf, bis jemand sie trifft.',
            },
          ],
          estrategia: [
            'Bei jeden 20 % Gesundheit wirkt sie Schützen und ruft Belebte Beschützer: Sie töten, um ihren Schild zu brechen.',
            'Während Verstecken Flächenschaden über die Plattform verteilen, bis jemand sie trifft und sie wieder erscheint.',
            'Die Tanks wechseln wegen der Stapel von Sprühen und halten Lei Shi nahe der Mitte.',
          ],
          tanque: 'Wechseln, wenn die Stapel von Sprühen hoch werden; der Schaden steigt schnell.',
          dano: 'Während Verschwindet! direkt an ihr bleiben, um den Wind früher zu beenden.',
          cura: 'Den aktiven Tank unter Sprühen halten und HoTs auf den Nahkämpfern im Wind haben.',
        },
        ru: {
          descricao:
            'Испуганный дух воды, осквернённый Ша Страха. Она прячется, защищается и отбрасывает всех, кто подходит близко, поэтому бой требует терпения и постоянного давления.',
          habilidades: [
            {
              nome: 'Прочь!',
              descricao: 'Сильный ветер отбрасывает рейд; он заканчивается раньше, если Лэй Ши получит достаточно урона.',
            },
            {
              nome: 'Укрыться',
              descricao: 'Лэй Ши становится невидимой и появляется в другом месте платформы, пока по ней кто-нибудь не попадёт.',
            },
          ],
          estrategia: [
            'На каждых 20% здоровья она применяет Защиту и призывает Оживших защитников: убейте их, чтобы снять щит.',
            'Во время Укрытия раскидывайте АоЕ по платформе, пока кто-то не попадёт по ней и она не появится.',
            'Танки меняются по стакам Брызг и держат Лэй Ши поближе к центру.',
          ],
          tanque: 'Меняйтесь, когда стаков Брызг становится много: урон растёт быстро.',
          dano: 'Во время «Прочь!» держитесь вплотную к ней, чтобы ветер закончился раньше.',
          cura: 'Держите активного танка под Брызгами и HoT на бойцах ближнего боя, идущих против ветра.',
        },
        es: {
          descricao:
            'Un espíritu del agua asustado y corrompido por el Sha del Miedo. Se esconde, se protege y empuja a quien se acerca, así que el combate es de paciencia y presión constante.',
          habilidades: [
            {
              nome: '¡Largo!',
              descricao: 'Un fuerte viento empuja a la banda; termina antes si Lei Shi recibe suficiente daño.',
            },
            {
              nome: 'Esconderse',
              descricao: 'Lei Shi se vuelve invisible y reaparece en otro punto de la plataforma hasta que alguien la golpea.',
            },
          ],
          estrategia: [
            'Cada 20% de salud lanza Proteger y llama a Protectores animados: matadlos para romper su escudo.',
            'Durante Esconderse repartid daño en área por la plataforma hasta que alguien la golpee y vuelva a aparecer.',
            'Los tanques cambian por las acumulaciones de Rociada y mantienen a Lei Shi cerca del centro.',
          ],
          tanque: 'Cambia cuando las acumulaciones de Rociada sean altas; el daño sube rápido.',
          dano: 'Quédate pegado a ella durante ¡Largo! para terminar el viento antes.',
          cura: 'Sostén al tanque activo bajo Rociada y mantén sanaciones periódicas en los cuerpo a cuerpo que avanzan contra el viento.',
        },
      },
    }),
    boss({
      id: 'sha-do-medo',
      ordem: 4,
      nome: 'Sha do Medo',
      nomeEn: 'Sha of Fear',
      nomeDe: 'Sha der Angst',
      nomeRu: 'Ша Страха',
      nomeEs: 'Sha del Miedo',
      lootDestaque: ['Essência do Terror', 'Terror na Névoa'],
      textos: {
        pt: {
          descricao:
            'A manifestação do medo que corrompeu o terraço e o império mantídeo. Ele espalha pavor pela plataforma e manda jogadores para as ilhas externas, onde os campeões dele esperam.',
          habilidades: [
            {
              nome: 'Sopro do Medo',
              descricao: 'Dano e medo na raide inteira, a não ser para quem estiver atrás da Muralha de Luz.',
            },
            {
              nome: 'Gargalhada Agourenta',
              descricao: 'Envia alguns jogadores, inclusive um tanque e um curador, para uma das plataformas externas.',
            },
          ],
          estrategia: [
            'Um jogador fica na Luz Pura de Lei Shi para ganhar Campeão da Luz, que cria a Muralha de Luz; a raide se protege atrás dela no Sopro do Medo.',
            'Quem vai para fora enfrenta o guardião da plataforma, desvia dos ataques dele e volta com Destemido, que protege do próximo Sopro.',
            'Matem as Crias do Terror por trás: o Baluarte Sombrio delas bloqueia o dano pela frente.',
          ],
          tanque: 'Se o outro tanque for mandado para fora, provoque na hora e use defensivos nas Surras.',
          dano: 'Bata nas Crias do Terror pelas costas e volte logo para o chefe.',
          cura: 'Quem vai para as plataformas cura o grupinho sozinho; no centro, segure o tanque.',
        },
        en: {
          descricao:
            'The manifestation of fear that corrupted the terrace and the mantid empire. He spreads dread across the platform and sends players to the outer islands, where his champions wait.',
          habilidades: [
            {
              nome: 'Breath of Fear',
              descricao: 'Damage and fear on the whole raid, except for players standing behind the Wall of Light.',
            },
            {
              nome: 'Ominous Cackle',
              descricao: 'Sends a few players, including a tank and a healer, to one of the outer platforms.',
            },
          ],
          estrategia: [
            "One player stands in the Pure Light of Lei Shi to gain Champion of the Light, which raises the Wall of Light; the raid shelters behind it during Breath of Fear.",
            'Players sent outside face the platform guardian, dodge its attacks and return with Fearless, which protects them from the next Breath.',
            'Kill the Terror Spawns from behind: their Dark Bulwark blocks damage from the front.',
          ],
          tanque: 'If the other tank is sent outside, taunt at once and use defensives against Thrash.',
          dano: 'Hit the Terror Spawns from behind and get back to the boss quickly.',
          cura: 'If you are sent to a platform, you heal that small group alone; in the centre, hold up the tank.',
        },
        de: {
          descricao:
            'Die Verkörperung der Angst, die die Terrasse und das Mantisreich verdorben hat. Es verbreitet Schrecken auf der Plattform und schickt Spieler auf die äußeren Inseln, wo seine Champions warten.',
          habilidades: [
            {
              nome: 'Atem der Angst',
              descricao: 'Schaden und Furcht auf dem ganzen Schlachtzug, außer für Spieler hinter der Wand aus Licht.',
            },
            {
              nome: 'Unheilvolles Gackern',
              descricao: 'Schickt einige Spieler, darunter einen Tank und einen Heiler, auf eine der äußeren Plattformen.',
            },
          ],
          estrategia: [
            'Ein Spieler steht im Reinen Licht von Lei Shi und erhält Champion des Lichts, der die Wand aus Licht erschafft; der Schlachtzug sucht beim Atem der Angst dahinter Schutz.',
            'Wer nach außen geschickt wird, stellt sich dem Wächter der Plattform, weicht seinen Angriffen aus und kehrt mit Furchtlos zurück, das vor dem nächsten Atem schützt.',
            'Die Schreckensbruten von hinten töten: Ihr Dunkles Bollwerk blockt Schaden von vorne.',
          ],
          tanque: 'Wird der andere Tank nach außen geschickt, sofort spotten und gegen Dreschen Defensivfähigkeiten nutzen.',
          dano: 'Die Schreckensbruten von hinten schlagen und schnell zum Boss zurückkehren.',
          cura: 'Auf einer Plattform heilst du die kleine Gruppe allein; in der Mitte den Tank halten.',
        },
        ru: {
          descricao:
            'Воплощение страха, осквернившее террасу и империю богомолов. Он сеет ужас на платформе и отправляет игроков на внешние острова, где их ждут его защитники.',
          habilidades: [
            {
              nome: 'Дыхание страха',
              descricao: 'Урон и страх по всему рейду, кроме игроков, стоящих за Стеной Света.',
            },
            {
              nome: 'Зловещий хохот',
              descricao: 'Отправляет нескольких игроков, включая танка и лекаря, на одну из внешних платформ.',
            },
          ],
          estrategia: [
            'Один игрок стоит в Чистом свете Лэй Ши и получает Поборника Света, который создаёт Стену Света; во время Дыхания страха рейд укрывается за ней.',
            'Отправленные наружу сражаются со стражем платформы, уклоняются от его атак и возвращаются с Бесстрашием, которое защищает от следующего Дыхания.',
            'Убивайте Порождения ужаса со спины: их Тёмный бастион блокирует урон спереди.',
          ],
          tanque: 'Если второго танка отправили наружу, сразу провоцируйте и используйте защиту против Молотьбы.',
          dano: 'Бейте Порождения ужаса в спину и быстро возвращайтесь к боссу.',
          cura: 'На внешней платформе вы один лечите маленькую группу; в центре держите танка.',
        },
        es: {
          descricao:
            'La manifestación del miedo que corrompió la veranda y el imperio mántide. Siembra el pavor por la plataforma y envía jugadores a las islas exteriores, donde esperan sus campeones.',
          habilidades: [
            {
              nome: 'Aliento de miedo',
              descricao: 'Daño y miedo a toda la banda, salvo a quienes estén detrás del Muro de luz.',
            },
            {
              nome: 'Carcajada ominosa',
              descricao: 'Envía a varios jugadores, entre ellos un tanque y un sanador, a una de las plataformas exteriores.',
            },
          ],
          estrategia: [
            'Un jugador se queda en la Luz pura de Lei Shi para obtener Campeón de la Luz, que alza el Muro de luz; la banda se resguarda detrás durante el Aliento de miedo.',
            'Quienes van fuera se enfrentan al guardián de la plataforma, esquivan sus ataques y vuelven con Intrépido, que los protege del siguiente Aliento.',
            'Matad a los Engendros del terror por la espalda: su Baluarte oscuro bloquea el daño frontal.',
          ],
          tanque: 'Si envían fuera al otro tanque, provoca al instante y usa defensivos contra Vapulear.',
          dano: 'Golpea a los Engendros del terror por la espalda y vuelve rápido con el jefe.',
          cura: 'Si te envían a una plataforma, sanas tú solo a ese pequeño grupo; en el centro, sostén al tanque.',
        },
      },
    }),
  ],
});
