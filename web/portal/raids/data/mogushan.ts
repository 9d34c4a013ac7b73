import type { Raid } from '../types';
import { boss, raid } from './build';

export const mogushan: Raid = raid({
  id: 'mogushan',
  tier: 'Tier 14',
  imagem: '/raid-mogushan.png',
  recompensas: 'Item level 489/496/502',
  textos: {
    pt: {
      titulo: "Cofres Mogu'shan",
      localizacao: 'Cume Kun-Lai',
      descricao:
        "Os antigos cofres dos mogu, escondidos nas montanhas de Kun-Lai, foram invadidos pelos trolls Zandalari atrás dos segredos do império do Rei Trovão. É a primeira raide da expansão e cobra posicionamento, troca de alvo e controle de adds em todos os encontros.",
    },
    en: {
      titulo: "Mogu'shan Vaults",
      localizacao: 'Kun-Lai Summit',
      descricao:
        "The ancient mogu vaults hidden in the mountains of Kun-Lai have been breached by Zandalari trolls hunting for the secrets of the Thunder King's empire. The expansion's first raid tests positioning, target switching and add control in every encounter.",
    },
    de: {
      titulo: "Mogu'shangewölbe",
      localizacao: 'Kun-Lai-Gipfel',
      descricao:
        'Die uralten Gewölbe der Mogu in den Bergen von Kun-Lai wurden von Zandalaritrollen aufgebrochen, die nach den Geheimnissen des Reichs des Donnerkönigs suchen. Der erste Schlachtzug der Erweiterung prüft in jedem Kampf Stellungsspiel, Zielwechsel und die Kontrolle von Adds.',
    },
    ru: {
      titulo: "Подземелья Могу'шан",
      localizacao: 'Вершина Кунь-Лай',
      descricao:
        'В древние хранилища могу, скрытые в горах Кунь-Лай, ворвались тролли Зандалари в поисках тайн империи Короля Грома. Первый рейд дополнения в каждой схватке проверяет расстановку, смену целей и контроль над аддами.',
    },
    es: {
      titulo: "Cámaras Mogu'shan",
      localizacao: 'Cumbre Kun-Lai',
      descricao:
        'Los trolls Zandalari han asaltado las antiguas cámaras mogu ocultas en las montañas de Kun-Lai en busca de los secretos del imperio del Rey del Trueno. La primera banda de la expansión pone a prueba el posicionamiento, el cambio de objetivo y el control de esbirros en cada encuentro.',
    },
  },
  bosses: [
    boss({
      id: 'gu-espiritual',
      ordem: 1,
      nome: 'Os Reis Espirituais',
      nomeEn: 'The Spirit Kings',
      nomeDe: 'Die Geisterkönige',
      nomeRu: 'Короли-духи',
      nomeEs: 'Los Reyes Espíritu',
      lootDestaque: ['Gargantilha de Sombra Coalescida de Zian', 'Botas da Insanidade de Meng'],
      textos: {
        pt: {
          descricao:
            'Quatro antigos reis mogu (Qiang, Subetai, Zian e Meng) despertam um depois do outro na sala do trono. Cada rei luta na frente até cair para 30% de vida; aí ele recua para o lado e continua usando uma habilidade especial enquanto o próximo assume.',
          habilidades: [
            {
              nome: 'Ordens de Flanco',
              descricao:
                'Qiang manda fileiras de guerreiros mogu varrerem a sala de um lado ao outro; quem estiver no caminho toma muito dano e é derrubado.',
            },
            {
              nome: 'Grito Enlouquecedor',
              descricao:
                'Meng enlouquece a raide: os jogadores afetados atacam os aliados até sofrerem uma certa quantidade de dano.',
            },
          ],
          estrategia: [
            'Deixe o rei ativo no meio da sala e a raide agrupada de leve atrás dele, pronta para reagir à habilidade do rei que entrar em seguida.',
            'Nas Ordens de Flanco procure o buraco na fileira de soldados e atravesse junto com o grupo; a Saraivada de Subetai é um cone frontal, então nunca fique na frente dele.',
            'Quebre o Grito Enlouquecedor com dano leve entre os próprios jogadores (nada de cooldown pesado) e mate as Sombras Imortais de Zian longe do grupo, porque elas se levantam de novo pouco depois.',
          ],
          tanque:
            'Vire cada rei de costas para a raide, principalmente Qiang (Aniquilar) e Subetai (Saraivada), e passe o chefe para o outro tanque quando seus cooldowns defensivos acabarem.',
          dano:
            'Leve o rei ativo a 30% o mais rápido possível, mas fique de olho em Meng: durante a Covardia o dano causado nele volta para quem ataca, então guarde o burst para a fase Enlouquecido.',
          cura:
            'Guarde os cooldowns de raide para quando duas habilidades se sobrepõem, como Ordens de Flanco durante o Grito Enlouquecedor, e cuide de quem ficar preso pelas flechas de Imobilizado.',
        },
        en: {
          descricao:
            'Four ancient mogu kings (Qiang, Subetai, Zian and Meng) wake one after another in the throne room. Each king fights in front until he drops to 30% health, then steps aside and keeps using one signature ability while the next one takes over.',
          habilidades: [
            {
              nome: 'Flanking Orders',
              descricao:
                'Qiang sends lines of mogu warriors sweeping across the room; anyone in their path takes heavy damage and is knocked down.',
            },
            {
              nome: 'Maddening Shout',
              descricao:
                'Meng drives the raid mad: affected players attack their allies until they have taken a set amount of damage.',
            },
          ],
          estrategia: [
            'Keep the active king in the middle of the room and the raid loosely grouped behind him, ready to react to the abilities of the king who comes next.',
            "On Flanking Orders, look for the gap in the line of soldiers and walk through it together; Subetai's Volley is a frontal cone, so never stand in front of him.",
            "Break Maddening Shout with light damage on each other (no big cooldowns) and kill Zian's Undying Shadows away from the group, since they rise again shortly after.",
          ],
          tanque:
            'Turn every king away from the raid, especially Qiang (Annihilate) and Subetai (Volley), and hand the boss over when your defensive cooldowns are down.',
          dano:
            'Push the active king to 30% as fast as you can, but watch Meng: while Cowardice is up, damage dealt to him is reflected at the attacker, so save your burst for his Crazed phase.',
          cura:
            'Save raid cooldowns for the moments when two abilities overlap, such as Flanking Orders during Maddening Shout, and look after players held by the Pinned Down arrows.',
        },
        de: {
          descricao:
            'Vier uralte Mogukönige (Qiang, Subetai, Zian und Meng) erwachen nacheinander im Thronsaal. Jeder König kämpft vorne, bis er auf 30 % Gesundheit fällt, tritt dann zur Seite und setzt weiter eine besondere Fähigkeit ein, während der nächste übernimmt.',
          habilidades: [
            {
              nome: 'Flankierungsbefehl',
              descricao:
                'Qiang schickt Reihen von Mogukriegern quer durch den Raum; wer im Weg steht, erleidet hohen Schaden und wird niedergeworfen.',
            },
            {
              nome: 'Wahnsinnsschrei',
              descricao:
                'Meng treibt den Schlachtzug in den Wahnsinn: Betroffene greifen ihre Verbündeten an, bis sie selbst eine bestimmte Menge Schaden erlitten haben.',
            },
          ],
          estrategia: [
            'Den aktiven König in der Raummitte halten und den Schlachtzug locker dahinter sammeln, bereit für die Fähigkeiten des nächsten Königs.',
            'Beim Flankierungsbefehl die Lücke in der Soldatenreihe suchen und gemeinsam hindurchgehen; Subetais Salve ist ein Frontalkegel, also nie vor ihm stehen.',
            'Den Wahnsinnsschrei mit leichtem Schaden untereinander brechen (keine großen Abklingzeiten) und Zians Unsterbliche Schatten abseits der Gruppe töten, da sie kurz darauf wieder aufstehen.',
          ],
          tanque:
            'Jeden König vom Schlachtzug wegdrehen, vor allem Qiang (Vernichten) und Subetai (Salve), und den Boss abgeben, sobald die eigenen Verteidigungscooldowns verbraucht sind.',
          dano:
            'Den aktiven König so schnell wie möglich auf 30 % bringen, aber auf Meng achten: Während Feigheit wird Schaden auf ihn zum Angreifer zurückgeworfen, also Burst für die Phase Wahnsinnig aufheben.',
          cura:
            'Schlachtzugscooldowns für Überschneidungen aufheben, etwa Flankierungsbefehl während des Wahnsinnsschreis, und Spieler im Blick behalten, die von den Pfeilen von Festgenagelt gehalten werden.',
        },
        ru: {
          descricao:
            'Четыре древних короля могу (Цян, Субэтай, Цзянь и Мэн) пробуждаются в тронном зале один за другим. Каждый король сражается впереди, пока его здоровье не упадёт до 30%, затем отходит в сторону и продолжает применять одну особую способность, а его место занимает следующий.',
          habilidades: [
            {
              nome: 'Фланговый приказ',
              descricao:
                'Цян посылает шеренги воинов-могу через весь зал; тот, кто окажется у них на пути, получает сильный урон и сбивается с ног.',
            },
            {
              nome: 'Безумный крик',
              descricao:
                'Мэн сводит рейд с ума: затронутые игроки атакуют союзников, пока сами не получат определённое количество урона.',
            },
          ],
          estrategia: [
            'Держите активного короля в центре зала, а рейд — свободной группой за его спиной, чтобы успеть среагировать на способности следующего короля.',
            'При Фланговом приказе найдите брешь в шеренге солдат и пройдите через неё вместе; Залп Субэтая бьёт конусом вперёд, поэтому никогда не стойте перед ним.',
            'Снимайте Безумный крик лёгким уроном друг по другу (без крупных кулдаунов), а Неумирающие тени Цзяня убивайте подальше от группы: вскоре они снова встают.',
          ],
          tanque:
            'Разворачивайте каждого короля спиной к рейду, особенно Цяна (Аннигиляция) и Субэтая (Залп), и передавайте босса, когда ваши защитные кулдауны закончились.',
          dano:
            'Доводите активного короля до 30% как можно быстрее, но следите за Мэном: пока на нём Трусость, урон по нему отражается на атакующего, так что берегите бурст для фазы Безумия.',
          cura:
            'Берегите рейдовые кулдауны на моменты, когда способности накладываются, например Фланговый приказ во время Безумного крика, и следите за игроками, пригвождёнными стрелами.',
        },
        es: {
          descricao:
            'Cuatro antiguos reyes mogu (Qiang, Subetai, Zian y Meng) despiertan uno tras otro en la sala del trono. Cada rey lucha al frente hasta bajar al 30% de salud; entonces se aparta y sigue usando una habilidad especial mientras el siguiente toma el relevo.',
          habilidades: [
            {
              nome: 'Órdenes de flanqueo',
              descricao:
                'Qiang envía filas de guerreros mogu que barren la sala de lado a lado; quien esté en su camino recibe mucho daño y cae derribado.',
            },
            {
              nome: 'Grito enloquecedor',
              descricao:
                'Meng enloquece a la banda: los jugadores afectados atacan a sus aliados hasta recibir una cantidad determinada de daño.',
            },
          ],
          estrategia: [
            'Mantened al rey activo en el centro de la sala y a la banda agrupada de forma holgada detrás de él, lista para reaccionar a las habilidades del siguiente rey.',
            'Con las Órdenes de flanqueo buscad el hueco en la fila de soldados y cruzadlo juntos; la Descarga de Subetai es un cono frontal, así que nunca os pongáis delante de él.',
            'Romped el Grito enloquecedor con daño ligero entre vosotros (sin grandes reutilizaciones) y matad las Sombras imperecederas de Zian lejos del grupo, porque se levantan de nuevo poco después.',
          ],
          tanque:
            'Gira a cada rey de espaldas a la banda, sobre todo a Qiang (Aniquilar) y a Subetai (Descarga), y cede el jefe cuando tus defensivos estén agotados.',
          dano:
            'Lleva al rey activo al 30% lo antes posible, pero vigila a Meng: mientras tiene Cobardía, el daño que recibe se refleja en el atacante, así que guarda el burst para su fase Enloquecido.',
          cura:
            'Reserva los defensivos de banda para cuando se solapan dos habilidades, como las Órdenes de flanqueo durante el Grito enloquecedor, y atiende a los jugadores inmovilizados por las flechas.',
        },
      },
    }),
    boss({
      id: 'gara-jal',
      ordem: 2,
      nome: "Gara'jal o Vidente das Espirituais",
      nomeEn: "Gara'jal the Spiritbinder",
      nomeDe: "Gara'jal der Geisterbinder",
      nomeRu: "Гара'джал Связывающий Души",
      nomeEs: "Gara'jal el Vinculador de espíritus",
      lootDestaque: ["Gara'kal, Punho do Vinculador de Espíritos", 'Sandálias da Alma Cortada'],
      textos: {
        pt: {
          descricao:
            'O sacerdote Zandalari que arrombou os cofres luta em dois mundos ao mesmo tempo: o mundo real, onde ele fica, e o mundo espiritual, de onde os lacaios dele machucam a raide. Com 20% de vida ele entra em frenesi e ninguém consegue mais atravessar.',
          habilidades: [
            {
              nome: 'Bonecos de Vodu',
              descricao:
                'Liga o tanque a outros jogadores: todo o dano que o tanque sofre é copiado para os bonecos ligados a ele.',
            },
            {
              nome: 'Totem Espiritual',
              descricao:
                'Um totem surge na sala; ao ser destruído, ele puxa os jogadores próximos para o mundo espiritual por até 30 segundos.',
            },
          ],
          estrategia: [
            'Fiquem empilhados atrás do chefe e definam grupos de DPS para quebrar cada Totem Espiritual: quem atravessa mata os Lacaios Sombrios e volta com Retorno da Alma antes dos 30 segundos.',
            'Quem for Boneco de Vodu deve atravessar por um totem sempre que der: ir ao mundo espiritual quebra a ligação e a raide para de tomar o dano copiado do tanque.',
            'Só leve o chefe a 20% com os lacaios limpos; no frenesi ninguém atravessa mais, então soltem Heroísmo/Sede de Sangue e derrubem ele.',
          ],
          tanque:
            'Provoque na hora em que o outro tanque for Banido e use defensivo enquanto estiver como Boneco de Vodu, porque cada pancada sua vai para os jogadores ligados.',
          dano:
            'No mundo espiritual mate primeiro os Lacaios Sombrios para cortar o dano na raide e volte antes do tempo acabar, senão o Cortador de Almas pega você.',
          cura:
            'Mande um curador junto com os grupos que atravessam quando possível: quem está no mundo espiritual apanha dos lacaios e precisa de cura até voltar.',
        },
        en: {
          descricao:
            'The Zandalari priest who broke into the vaults fights in two worlds at once: the real world, where he stands, and the spirit world, from where his minions hurt the raid. At 20% health he frenzies and nobody can cross over anymore.',
          habilidades: [
            {
              nome: 'Voodoo Dolls',
              descricao: 'Links the tank to other players: all damage the tank takes is copied to the dolls linked to him.',
            },
            {
              nome: 'Spirit Totem',
              descricao:
                'A totem appears in the room; when destroyed, it pulls nearby players into the spirit world for up to 30 seconds.',
            },
          ],
          estrategia: [
            'Stack behind the boss and assign DPS groups to break each Spirit Totem: those who cross over kill the Shadowy Minions and come back with Return Soul before the 30 seconds run out.',
            "Voodoo Dolls should cross through a totem whenever possible: going to the spirit world breaks the link and the raid stops taking the tank's copied damage.",
            'Only push the boss to 20% with the minions cleared; in the frenzy nobody can cross anymore, so use Heroism/Bloodlust and burn him down.',
          ],
          tanque:
            'Taunt the moment your co-tank is Banished and use a cooldown while you are a Voodoo Doll, because every hit you take is copied to the linked players.',
          dano:
            'In the spirit world kill the Shadowy Minions first to cut the raid damage, and return before your timer ends or the Severer of Souls finishes you.',
          cura:
            'Send a healer along with the groups that cross over when you can: players in the spirit world are hit by the minions and need healing until they return.',
        },
        de: {
          descricao:
            'Der Zandalaripriester, der in die Gewölbe eingebrochen ist, kämpft in zwei Welten zugleich: in der realen Welt, in der er selbst steht, und in der Geisterwelt, aus der seine Diener den Schlachtzug verletzen. Bei 20 % Gesundheit gerät er in Raserei und niemand kann mehr hinüberwechseln.',
          habilidades: [
            {
              nome: 'Voodoopuppen',
              descricao:
                'Verbindet den Tank mit anderen Spielern: Sämtlicher Schaden, den der Tank erleidet, wird auf die verbundenen Puppen übertragen.',
            },
            {
              nome: 'Geistertotem',
              descricao:
                'Ein Totem erscheint im Raum; wird es zerstört, zieht es nahe Spieler für bis zu 30 Sekunden in die Geisterwelt.',
            },
          ],
          estrategia: [
            'Hinter dem Boss sammeln und DD-Gruppen für jedes Geistertotem einteilen: Wer hinüberwechselt, tötet die Schattenhaften Diener und kehrt vor Ablauf der 30 Sekunden mit Seelenrückkehr zurück.',
            'Voodoopuppen sollten wann immer möglich durch ein Totem wechseln: Der Gang in die Geisterwelt bricht die Verbindung, und der Schlachtzug erleidet den kopierten Tankschaden nicht mehr.',
            'Den Boss erst auf 20 % bringen, wenn die Diener beseitigt sind; in der Raserei kann niemand mehr wechseln, also Heldentum/Kampfrausch zünden und ihn niederbrennen.',
          ],
          tanque:
            'Sofort spotten, wenn der andere Tank verbannt wird, und als Voodoopuppe einen Cooldown nutzen, denn jeder Treffer auf dich wird auf die verbundenen Spieler kopiert.',
          dano:
            'In der Geisterwelt zuerst die Schattenhaften Diener töten, um den Schlachtzugsschaden zu senken, und vor Ablauf des Timers zurückkehren, sonst erledigt dich der Seelentrenner.',
          cura:
            'Wenn möglich einen Heiler mit den wechselnden Gruppen schicken: Spieler in der Geisterwelt werden von den Dienern getroffen und brauchen Heilung, bis sie zurück sind.',
        },
        ru: {
          descricao:
            'Жрец Зандалари, вломившийся в хранилища, сражается сразу в двух мирах: в реальном, где стоит он сам, и в мире духов, откуда его прислужники ранят рейд. На 20% здоровья он впадает в бешенство, и переходить в мир духов больше нельзя.',
          habilidades: [
            {
              nome: 'Куклы вуду',
              descricao: 'Связывает танка с другими игроками: весь урон, получаемый танком, копируется на связанных с ним кукол.',
            },
            {
              nome: 'Тотем духов',
              descricao:
                'В зале появляется тотем; после его уничтожения ближайшие игроки переносятся в мир духов на срок до 30 секунд.',
            },
          ],
          estrategia: [
            'Стойте плотно за спиной босса и назначьте группы бойцов на каждый Тотем духов: перешедшие убивают Теневых прислужников и возвращаются через Возвращение души, пока не истекли 30 секунд.',
            'Куклам вуду по возможности стоит уходить через тотем: переход в мир духов рвёт связь, и рейд перестаёт получать скопированный урон танка.',
            'Доводите босса до 20% только после зачистки прислужников; во время бешенства переход невозможен, поэтому используйте Героизм/Жажду крови и добивайте его.',
          ],
          tanque:
            'Сразу провоцируйте, когда второго танка изгоняют, и используйте защитный кулдаун, пока вы кукла вуду: каждый удар по вам копируется на связанных игроков.',
          dano:
            'В мире духов сначала убивайте Теневых прислужников, чтобы снизить урон по рейду, и возвращайтесь до конца таймера, иначе вас добьёт Рассекатель душ.',
          cura:
            'По возможности отправляйте лекаря вместе с группами в мир духов: там игроков бьют прислужники, и их нужно лечить до возвращения.',
        },
        es: {
          descricao:
            'El sacerdote Zandalari que asaltó las cámaras lucha en dos mundos a la vez: el mundo real, donde está él, y el mundo de los espíritus, desde donde sus esbirros hieren a la banda. Al 20% de salud entra en frenesí y ya nadie puede cruzar.',
          habilidades: [
            {
              nome: 'Muñecos de vudú',
              descricao:
                'Vincula al tanque con otros jugadores: todo el daño que recibe el tanque se copia en los muñecos vinculados a él.',
            },
            {
              nome: 'Tótem de espíritu',
              descricao:
                'Aparece un tótem en la sala; al destruirlo, arrastra a los jugadores cercanos al mundo de los espíritus durante hasta 30 segundos.',
            },
          ],
          estrategia: [
            'Agrupaos detrás del jefe y asignad grupos de DPS para romper cada Tótem de espíritu: quienes cruzan matan a los Esbirros sombríos y vuelven con Regreso del alma antes de que pasen los 30 segundos.',
            'Los Muñecos de vudú deberían cruzar por un tótem siempre que puedan: ir al mundo de los espíritus rompe el vínculo y la banda deja de recibir el daño copiado del tanque.',
            'Llevad al jefe al 20% solo con los esbirros limpios; durante el frenesí ya nadie puede cruzar, así que usad Heroísmo/Ansia de sangre y acabad con él.',
          ],
          tanque:
            'Provoca en cuanto el otro tanque sea desterrado y usa un defensivo mientras seas Muñeco de vudú, porque cada golpe que recibes se copia a los jugadores vinculados.',
          dano:
            'En el mundo de los espíritus mata primero a los Esbirros sombríos para reducir el daño a la banda y vuelve antes de que acabe tu tiempo, o el Cercenador de almas te rematará.',
          cura:
            'Envía un sanador con los grupos que cruzan cuando sea posible: en el mundo de los espíritus los esbirros golpean a los jugadores y necesitan sanación hasta volver.',
        },
      },
    }),
    boss({
      id: 'espiritos',
      ordem: 3,
      nome: 'Os Espíritos Protegidos',
      nomeEn: 'The Protected Spirits',
      nomeDe: 'Die beschützten Geister',
      nomeRu: 'Защищённые духи',
      nomeEs: 'Los Espíritus Protegidos',
      lootDestaque: ['Braçadeiras Cravejadas de Ametista', 'Manto do Guardião de Jaspe'],
      textos: {
        pt: {
          descricao:
            'Quatro quilens guardiões de jade, jaspe, cobalto e ametista, animados por espíritos presos para proteger os cofres. Eles dividem a mesma vida, mas cada um enche a própria barra de energia e solta uma Sobrecarga devastadora quando ela chega ao máximo.',
          habilidades: [
            {
              nome: 'Sobrecarga',
              descricao:
                'Com 100 de energia o guardião atinge a raide inteira com o seu elemento; só a Sobrecarga do guardião que está lançando Petrificação é segura, porque a raide sofre 90% menos dano dela.',
            },
            {
              nome: 'Correntes de Jaspe',
              descricao:
                'Acorrenta dois jogadores; se eles se afastarem demais, a corrente causa dano crescente até que se aproximem ou a quebrem com cuidado.',
            },
          ],
          estrategia: [
            'Os tanques mantêm os guardiões juntos para gerar energia e afastam (mais de 12 metros) quem não pode sobrecarregar agora, que ganha Pedra Sólida e para de carregar.',
            'Deixe chegar à Sobrecarga apenas o guardião que lança Petrificação: a raide leva 90% menos dano e a petrificação termina.',
            'Jogadores acorrentados ficam juntos até poder quebrar a corrente com segurança, e todo mundo desvia das Minas de Cobalto e das Poças de Ametista no chão.',
          ],
          tanque:
            'Cada tanque segura dois guardiões; acompanhe as barras de energia e tire do grupo o guardião que não pode ser o próximo a sobrecarregar.',
          dano:
            'Use cleave e multi-DoT, já que a vida é compartilhada, e mantenha o ponto de empilhamento no centro livre de poças e minas.',
          cura:
            'Planeje um cooldown de raide para cada Sobrecarga e recupere os tanques logo depois: os guardiões batem forte no corpo a corpo.',
        },
        en: {
          descricao:
            'Four quilen guardians of jade, jasper, cobalt and amethyst, animated by spirits bound to protect the vaults. They share one health pool, but each fills its own energy bar and unleashes a devastating Overload when it is full.',
          habilidades: [
            {
              nome: 'Overload',
              descricao:
                'At 100 energy a guardian hits the whole raid with its element; only the Overload of the guardian casting Petrification is safe, because the raid takes 90% less damage from it.',
            },
            {
              nome: 'Jasper Chains',
              descricao:
                'Chains two players together; if they move too far apart, the chain deals growing damage until they come closer or break it carefully.',
            },
          ],
          estrategia: [
            'Tanks keep the guardians together to build energy and pull away (more than 12 yards) any guardian that must not overload now, so it gains Solid Stone and stops charging.',
            'Let only the guardian casting Petrification reach Overload: the raid takes 90% less damage and the petrification ends.',
            'Chained players stay together until the chain can be broken safely, and everyone avoids the Cobalt Mines and Amethyst Pools on the floor.',
          ],
          tanque:
            'Each tank holds two guardians; watch the energy bars and move the guardian that must not overload next away from the pack.',
          dano:
            'Cleave and multi-dot, since the health pool is shared, and keep the stack point in the centre clear of pools and mines.',
          cura:
            'Plan a raid cooldown for every Overload and top the tanks up right after: the guardians hit hard in melee.',
        },
        de: {
          descricao:
            'Vier Quilenwächter aus Jade, Jaspis, Kobalt und Amethyst, beseelt von Geistern, die an den Schutz der Gewölbe gebunden sind. Sie teilen sich einen Gesundheitspool, doch jeder füllt seine eigene Energieleiste und entfesselt bei voller Leiste eine verheerende Überladung.',
          habilidades: [
            {
              nome: 'Überladung',
              descricao:
                'Bei 100 Energie trifft ein Wächter den ganzen Schlachtzug mit seinem Element; sicher ist nur die Überladung des Wächters, der Versteinerung wirkt, denn von ihr erleidet der Schlachtzug 90 % weniger Schaden.',
            },
            {
              nome: 'Jaspisketten',
              descricao:
                'Kettet zwei Spieler aneinander; entfernen sie sich zu weit, verursacht die Kette steigenden Schaden, bis sie zusammenkommen oder sie vorsichtig brechen.',
            },
          ],
          estrategia: [
            'Die Tanks halten die Wächter beisammen, um Energie aufzubauen, und ziehen jeden Wächter, der jetzt nicht überladen darf, mehr als 12 Meter weg, damit er Massiver Stein erhält und nicht weiter lädt.',
            'Nur den Wächter, der Versteinerung wirkt, die Überladung erreichen lassen: Der Schlachtzug erleidet 90 % weniger Schaden und die Versteinerung endet.',
            'Angekettete Spieler bleiben zusammen, bis die Kette sicher gebrochen werden kann, und alle meiden Kobaltminen und Amethystpfützen am Boden.',
          ],
          tanque:
            'Jeder Tank hält zwei Wächter; die Energieleisten beobachten und den Wächter, der nicht als Nächster überladen darf, aus dem Pulk ziehen.',
          dano:
            'Cleave und Multi-DoTs nutzen, da die Gesundheit geteilt ist, und den Sammelpunkt in der Mitte frei von Pfützen und Minen halten.',
          cura:
            'Für jede Überladung einen Schlachtzugscooldown einplanen und die Tanks direkt danach hochheilen: Die Wächter schlagen im Nahkampf hart zu.',
        },
        ru: {
          descricao:
            'Четыре стража-цилиня из нефрита, яшмы, кобальта и аметиста, оживлённые духами, которые связаны клятвой охранять хранилища. У них общий запас здоровья, но у каждого своя шкала энергии, и при её заполнении страж обрушивает на рейд разрушительную Перегрузку.',
          habilidades: [
            {
              nome: 'Перегрузка',
              descricao:
                'При 100 энергии страж бьёт весь рейд своей стихией; безопасна лишь Перегрузка того стража, что применяет Окаменение: от неё рейд получает на 90% меньше урона.',
            },
            {
              nome: 'Яшмовые цепи',
              descricao:
                'Сковывает двух игроков цепью; если они слишком удаляются друг от друга, цепь наносит нарастающий урон, пока они не сблизятся или аккуратно её не разорвут.',
            },
          ],
          estrategia: [
            'Танки держат стражей вместе, чтобы те набирали энергию, и уводят дальше чем на 12 метров того, кому сейчас нельзя перегружаться: он получает Твёрдый камень и перестаёт заряжаться.',
            'До Перегрузки доводите только стража, применяющего Окаменение: рейд получает на 90% меньше урона, а окаменение прекращается.',
            'Скованные игроки держатся рядом, пока цепь нельзя безопасно разорвать, а все остальные обходят Кобальтовые мины и Аметистовые лужи на полу.',
          ],
          tanque:
            'Каждый танк держит двух стражей; следите за шкалами энергии и выводите из кучи того стража, которому нельзя перегружаться следующим.',
          dano:
            'Используйте кливы и мульти-доты, ведь здоровье общее, и держите точку сбора в центре свободной от луж и мин.',
          cura:
            'Планируйте рейдовый кулдаун на каждую Перегрузку и сразу после неё поднимайте танков: в ближнем бою стражи бьют очень сильно.',
        },
        es: {
          descricao:
            'Cuatro quilen guardianes de jade, jaspe, cobalto y amatista, animados por espíritus atados a la protección de las cámaras. Comparten una misma reserva de salud, pero cada uno llena su propia barra de energía y desata una Sobrecarga devastadora cuando está llena.',
          habilidades: [
            {
              nome: 'Sobrecarga',
              descricao:
                'Con 100 de energía un guardián golpea a toda la banda con su elemento; solo es segura la Sobrecarga del guardián que lanza Petrificación, porque la banda recibe un 90% menos de daño de ella.',
            },
            {
              nome: 'Cadenas de jaspe',
              descricao:
                'Encadena a dos jugadores; si se alejan demasiado, la cadena inflige daño creciente hasta que se acerquen o la rompan con cuidado.',
            },
          ],
          estrategia: [
            'Los tanques mantienen juntos a los guardianes para que acumulen energía y apartan más de 12 metros al que no debe sobrecargarse ahora, que obtiene Piedra sólida y deja de cargar.',
            'Dejad llegar a la Sobrecarga solo al guardián que lanza Petrificación: la banda recibe un 90% menos de daño y la petrificación termina.',
            'Los jugadores encadenados permanecen juntos hasta poder romper la cadena sin riesgo, y todos evitan las Minas de cobalto y los Charcos de amatista del suelo.',
          ],
          tanque:
            'Cada tanque sujeta a dos guardianes; vigila las barras de energía y saca del grupo al guardián que no debe ser el siguiente en sobrecargarse.',
          dano:
            'Usa cleave y varios DoT, ya que la salud es compartida, y mantén el punto de reunión del centro libre de charcos y minas.',
          cura:
            'Planifica un defensivo de banda para cada Sobrecarga y recupera a los tanques justo después: los guardianes pegan fuerte cuerpo a cuerpo.',
        },
      },
    }),
    boss({
      id: 'elegon',
      ordem: 4,
      nome: 'Elegon',
      nomeDe: 'Elegon',
      nomeRu: 'Элегон',
      nomeEs: 'Elegon',
      lootDestaque: ['Garrafa de Estrelas Infinitas', 'Estilhaçador de Estrelas'],
      textos: {
        pt: {
          descricao:
            "Um constructo titânico de pura energia celestial, guardado no Motor de Nalak'sha. A cada estágio de vida ele fica imune, suga energia dos pilares e o centro da plataforma desaparece, deixando a raide no anel externo.",
          habilidades: [
            {
              nome: 'Sugar Poder',
              descricao:
                'Elegon fica imune, o chão do centro some e Cargas de Energia flutuam até ele; cada carga que chega aumenta o poder dele e o dano na raide pelo resto da luta.',
            },
            {
              nome: 'Sopro Celestial',
              descricao:
                'Um sopro frontal de energia com dano alto no tanque atual; mantenha-o apontado para longe da raide.',
            },
          ],
          estrategia: [
            'Na primeira fase tanqueie Elegon no meio; quando surgir um Protetor Celestial, leve-o para longe do chefe e mate-o lá, com a raide espalhada para a Energia Arqueada não saltar entre jogadores.',
            'Em Sugar Poder divida a raide em volta do anel e mate cada Carga de Energia antes que alcance o chefe; quem ficar no círculo central quando ele some cai e morre.',
            'Na fase final o chão volta e a Energia Instável castiga a raide sem parar: soltem Heroísmo/Sede de Sangue e queimem o chefe antes que a cura se esgote.',
          ],
          tanque:
            'Mantenha Elegon virado para longe da raide por causa do Sopro Celestial e deixe o tanque livre pegar o Protetor Celestial e levá-lo para longe do chefe.',
          dano:
            'Mate rápido as Cargas de Energia na sua parte do anel; atordoamentos e lentidões ajudam a segurá-las enquanto o dano termina o serviço.',
          cura:
            'Fique no anel externo durante Sugar Poder e guarde os cooldowns de raide para a queima final, quando cada acúmulo de poder pesa muito.',
        },
        en: {
          descricao:
            "A titanic construct of pure celestial energy, kept in the Engine of Nalak'sha. At each health threshold he becomes immune, draws power from the pillars and the centre of the platform vanishes, leaving the raid on the outer ring.",
          habilidades: [
            {
              nome: 'Draw Power',
              descricao:
                'Elegon becomes immune, the central floor disappears and Energy Charges float towards him; each charge that arrives increases his power and the raid damage for the rest of the fight.',
            },
            {
              nome: 'Celestial Breath',
              descricao:
                'A heavy frontal breath of energy on the current tank; keep it pointed away from the raid.',
            },
          ],
          estrategia: [
            'In the first phase tank Elegon in the middle; when a Celestial Protector appears, drag it away from the boss and kill it there, with the raid spread so Arcing Energy cannot jump between players.',
            'During Draw Power spread the raid around the ring and kill every Energy Charge before it reaches the boss; anyone standing in the central circle when it vanishes falls to their death.',
            'In the final phase the floor returns and Unstable Energy punishes the raid nonstop: use Heroism/Bloodlust and burn the boss before the healers run dry.',
          ],
          tanque:
            'Keep Elegon facing away from the raid because of Celestial Breath, and let the free tank pick up the Celestial Protector and drag it away from the boss.',
          dano:
            'Kill the Energy Charges in your part of the ring quickly; stuns and slows help hold them while your damage finishes the job.',
          cura:
            'Stand on the outer ring during Draw Power and save raid cooldowns for the final burn, when every stack of power hurts.',
        },
        de: {
          descricao:
            "Ein titanisches Konstrukt aus reiner himmlischer Energie, verwahrt im Motor von Nalak'sha. An jeder Gesundheitsschwelle wird er immun, zieht Kraft aus den Säulen, und die Mitte der Plattform verschwindet, sodass der Schlachtzug auf dem äußeren Ring steht.",
          habilidades: [
            {
              nome: 'Macht entziehen',
              descricao:
                'Elegon wird immun, der mittlere Boden verschwindet und Energieladungen schweben auf ihn zu; jede ankommende Ladung steigert seine Macht und den Schlachtzugsschaden für den Rest des Kampfes.',
            },
            {
              nome: 'Himmlischer Atem',
              descricao:
                'Ein schwerer frontaler Energieatem auf den aktuellen Tank; ihn vom Schlachtzug weggerichtet halten.',
            },
          ],
          estrategia: [
            'In der ersten Phase Elegon in der Mitte tanken; erscheint ein Himmlischer Beschützer, ihn vom Boss wegziehen und dort töten, mit verteiltem Schlachtzug, damit Bogenenergie nicht zwischen Spielern springt.',
            'Während Macht entziehen den Schlachtzug um den Ring verteilen und jede Energieladung töten, bevor sie den Boss erreicht; wer im Mittelkreis steht, wenn er verschwindet, stürzt in den Tod.',
            'In der letzten Phase kehrt der Boden zurück und Instabile Energie trifft den Schlachtzug ununterbrochen: Heldentum/Kampfrausch nutzen und den Boss niederbrennen, bevor die Heiler leer sind.',
          ],
          tanque:
            'Elegon wegen Himmlischer Atem vom Schlachtzug weggedreht halten; der freie Tank übernimmt den Himmlischen Beschützer und zieht ihn vom Boss weg.',
          dano:
            'Die Energieladungen im eigenen Ringabschnitt schnell töten; Betäubungen und Verlangsamungen halten sie auf, während der Schaden den Rest erledigt.',
          cura:
            'Während Macht entziehen auf dem äußeren Ring stehen und Schlachtzugscooldowns für den finalen Burn aufheben, wenn jeder Machtstapel schmerzt.',
        },
        ru: {
          descricao:
            "Титанический конструкт из чистой небесной энергии, хранящийся в Машине Налак'ша. На каждом пороге здоровья он становится неуязвимым, вытягивает силу из колонн, а центр платформы исчезает, оставляя рейд на внешнем кольце.",
          habilidades: [
            {
              nome: 'Вытягивание силы',
              descricao:
                'Элегон становится неуязвимым, центральный пол исчезает, и к нему плывут Энергетические заряды; каждый долетевший заряд усиливает босса и урон по рейду до конца боя.',
            },
            {
              nome: 'Небесное дыхание',
              descricao: 'Мощное фронтальное дыхание энергией по текущему танку; держите его направленным в сторону от рейда.',
            },
          ],
          estrategia: [
            'В первой фазе танкуйте Элегона в центре; когда появляется Небесный защитник, уведите его подальше от босса и убейте там, а рейд пусть стоит рассредоточенно, чтобы Дуговая энергия не перескакивала между игроками.',
            'Во время Вытягивания силы распределите рейд по кольцу и убивайте каждый Энергетический заряд, пока он не долетел до босса; кто останется в центральном круге, когда он исчезнет, разобьётся насмерть.',
            'В финальной фазе пол возвращается, а Нестабильная энергия непрерывно бьёт по рейду: используйте Героизм/Жажду крови и сожгите босса, пока у лекарей не кончилась мана.',
          ],
          tanque:
            'Из-за Небесного дыхания держите Элегона мордой от рейда, а свободный танк пусть забирает Небесного защитника и уводит его от босса.',
          dano:
            'Быстро убивайте Энергетические заряды на своём участке кольца; оглушения и замедления помогут удержать их, пока урон довершает дело.',
          cura:
            'Во время Вытягивания силы стойте на внешнем кольце и берегите рейдовые кулдауны на финальный бурст, когда каждый стак силы ощутимо бьёт.',
        },
        es: {
          descricao:
            "Un constructo titánico de energía celestial pura, guardado en el Motor de Nalak'sha. En cada umbral de salud se vuelve inmune, absorbe poder de los pilares y el centro de la plataforma desaparece, dejando a la banda en el anillo exterior.",
          habilidades: [
            {
              nome: 'Extraer poder',
              descricao:
                'Elegon se vuelve inmune, el suelo central desaparece y unas Cargas de energía flotan hacia él; cada carga que llega aumenta su poder y el daño a la banda durante el resto del combate.',
            },
            {
              nome: 'Aliento celestial',
              descricao:
                'Un fuerte aliento frontal de energía sobre el tanque actual; mantenedlo apuntando lejos de la banda.',
            },
          ],
          estrategia: [
            'En la primera fase tanquead a Elegon en el centro; cuando aparezca un Protector celestial, llevadlo lejos del jefe y matadlo allí, con la banda separada para que la Energía en arco no salte entre jugadores.',
            'Durante Extraer poder repartid la banda por el anillo y matad cada Carga de energía antes de que alcance al jefe; quien esté en el círculo central cuando desaparece cae y muere.',
            'En la fase final el suelo vuelve y la Energía inestable castiga a la banda sin pausa: usad Heroísmo/Ansia de sangre y acabad con el jefe antes de que los sanadores se queden sin maná.',
          ],
          tanque:
            'Mantén a Elegon de espaldas a la banda por el Aliento celestial y deja que el tanque libre recoja al Protector celestial y lo aleje del jefe.',
          dano:
            'Mata rápido las Cargas de energía de tu parte del anillo; aturdimientos y ralentizaciones ayudan a retenerlas mientras el daño termina el trabajo.',
          cura:
            'Quédate en el anillo exterior durante Extraer poder y guarda los defensivos de banda para el tramo final, cuando cada acumulación de poder duele.',
        },
      },
    }),
    boss({
      id: 'imperador',
      ordem: 5,
      nome: 'Vontade do Imperador',
      nomeEn: 'Will of the Emperor',
      nomeDe: 'Der Wille des Kaisers',
      nomeRu: 'Воля императора',
      nomeEs: 'Voluntad del Emperador',
      lootDestaque: ['Espaldares da Fúria do Imperador', 'Manoplas de Terracota'],
      textos: {
        pt: {
          descricao:
            'Ao ativar o console da Forja do Infinito, o exército de terracota do imperador desperta. Nos primeiros 90 segundos só vêm adds (Fúria, Força e Coragem do Imperador), e eles continuam saindo das mesmas alcovas até o fim do encontro.',
          habilidades: [
            {
              nome: 'Esmagamento Energizante',
              descricao:
                'A Força do Imperador golpeia o chão, causando dano e atordoando quem estiver por perto; o corpo a corpo deve ficar longe dela.',
            },
            {
              nome: 'Defesa Focada',
              descricao:
                'A Coragem do Imperador bloqueia os golpes de frente e avança sobre um jogador fixado; ela só apanha de verdade pelas costas.',
            },
          ],
          estrategia: [
            'Use os 90 segundos iniciais para acertar as funções: corpo a corpo na Coragem, à distância na Força, e todo mundo mata as Fúrias quando o líder chamar.',
            'Lentifique, enraíze ou atordoe as Fúrias do Imperador: o Ataque Focado delas bate forte no jogador fixado, então puxe-as para o AoE.',
            'Cada tipo de add sai sempre da mesma alcova, que acende em vermelho antes; posicione a raide perto das saídas para ganhar tempo.',
          ],
          tanque:
            'O tanque livre pega cada Coragem do Imperador que fixar em alguém e vira o add para que o corpo a corpo bata nas costas dele.',
          dano:
            'Jogadores à distância ficam longe da Força do Imperador para escapar do Esmagamento Energizante; o corpo a corpo bate na Coragem por trás.',
          cura:
            'Cure quem estiver segurando a Força e quem for fixado pelas Fúrias; o resto da raide fica no centro e quase não precisa se mexer.',
        },
        en: {
          descricao:
            "Activating the console of the Forge of the Endless wakes the emperor's terracotta army. The first 90 seconds bring only adds (the Emperor's Rage, Strength and Courage), and they keep pouring out of the same alcoves until the encounter ends.",
          habilidades: [
            {
              nome: 'Energizing Smash',
              descricao:
                "The Emperor's Strength smashes the ground, damaging and stunning everyone nearby; melee should stay away from it.",
            },
            {
              nome: 'Focused Defense',
              descricao:
                "The Emperor's Courage blocks attacks from the front and marches on a fixated player; it only takes real damage from behind.",
            },
          ],
          estrategia: [
            "Use the opening 90 seconds to settle the jobs: melee on Courage, ranged on Strength, and everyone kills the Rage adds on the leader's call.",
            "Slow, root or stun the Emperor's Rage: their Focused Assault hits the fixated player hard, so drag them into the AoE.",
            'Each kind of add always comes from the same alcove, which glows red first; keep the raid near the exits to save time.',
          ],
          tanque:
            "The free tank picks up every Emperor's Courage that fixates on someone and turns it so the melee can hit its back.",
          dano:
            "Ranged players stay away from the Emperor's Strength to avoid Energizing Smash; melee hit the Courage from behind.",
          cura:
            'Heal the players holding the Strength adds and those fixated by the Rage adds; the rest of the raid stays in the centre and barely moves.',
        },
        de: {
          descricao:
            'Die Aktivierung der Konsole in der Schmiede der Endlosen weckt die Terrakottaarmee des Kaisers. In den ersten 90 Sekunden kommen nur Adds (Zorn, Stärke und Mut des Kaisers), und sie strömen bis zum Ende des Kampfes aus denselben Nischen.',
          habilidades: [
            {
              nome: 'Energiegeladenes Zerschmettern',
              descricao:
                'Die Stärke des Kaisers schlägt auf den Boden, verursacht Schaden und betäubt alle in der Nähe; Nahkämpfer sollten Abstand halten.',
            },
            {
              nome: 'Konzentrierte Verteidigung',
              descricao:
                'Der Mut des Kaisers blockt Angriffe von vorne und marschiert auf einen fixierten Spieler zu; echten Schaden erleidet er nur von hinten.',
            },
          ],
          estrategia: [
            'Die ersten 90 Sekunden nutzen, um die Aufgaben zu klären: Nahkampf auf Mut, Fernkampf auf Stärke, und alle töten die Zorn-Adds auf Ansage.',
            'Den Zorn des Kaisers verlangsamen, festwurzeln oder betäuben: Sein Konzentrierter Angriff trifft den fixierten Spieler hart, also in den Flächenschaden ziehen.',
            'Jede Add-Art kommt immer aus derselben Nische, die vorher rot leuchtet; den Schlachtzug nahe den Ausgängen halten, um Zeit zu sparen.',
          ],
          tanque:
            'Der freie Tank übernimmt jeden Mut des Kaisers, der jemanden fixiert, und dreht ihn so, dass die Nahkämpfer seinen Rücken treffen.',
          dano:
            'Fernkämpfer halten Abstand zur Stärke des Kaisers, um dem Energiegeladenen Zerschmettern zu entgehen; Nahkämpfer schlagen den Mut von hinten.',
          cura:
            'Die Spieler heilen, die Stärke-Adds halten oder von Zorn-Adds fixiert werden; der Rest des Schlachtzugs steht in der Mitte und bewegt sich kaum.',
        },
        ru: {
          descricao:
            'Активация пульта в Кузне Бесконечности пробуждает терракотовую армию императора. Первые 90 секунд приходят только адды (Ярость, Сила и Отвага императора), и они продолжают выходить из тех же ниш до самого конца боя.',
          habilidades: [
            {
              nome: 'Энергетический удар',
              descricao:
                'Сила императора бьёт по земле, нанося урон и оглушая всех рядом; бойцам ближнего боя лучше держаться от неё подальше.',
            },
            {
              nome: 'Сосредоточенная защита',
              descricao:
                'Отвага императора блокирует атаки спереди и идёт на выбранного игрока; настоящий урон она получает только со спины.',
            },
          ],
          estrategia: [
            'Используйте первые 90 секунд, чтобы распределить задачи: ближний бой на Отвагу, дальний на Силу, а Ярость все убивают по команде лидера.',
            'Замедляйте, сковывайте или оглушайте Ярость императора: её Сосредоточенная атака сильно бьёт по выбранному игроку, поэтому затягивайте её под АоЕ.',
            'Каждый тип аддов всегда выходит из одной и той же ниши, которая заранее загорается красным; держите рейд поближе к выходам, чтобы экономить время.',
          ],
          tanque:
            'Свободный танк подбирает каждую Отвагу императора, выбравшую цель, и разворачивает её так, чтобы ближний бой бил ей в спину.',
          dano:
            'Бойцы дальнего боя держатся подальше от Силы императора, чтобы избежать Энергетического удара; ближний бой бьёт Отвагу со спины.',
          cura:
            'Лечите тех, кто держит Силу, и тех, кого выбрала Ярость; остальной рейд стоит в центре и почти не двигается.',
        },
        es: {
          descricao:
            'Al activar la consola de la Forja de los Infinitos despierta el ejército de terracota del emperador. Los primeros 90 segundos solo llegan esbirros (Ira, Fuerza y Coraje del Emperador), y siguen saliendo de las mismas hornacinas hasta el final del encuentro.',
          habilidades: [
            {
              nome: 'Machaque energizante',
              descricao:
                'La Fuerza del Emperador golpea el suelo, dañando y aturdiendo a todos los que están cerca; los cuerpo a cuerpo deben alejarse de ella.',
            },
            {
              nome: 'Defensa concentrada',
              descricao:
                'El Coraje del Emperador bloquea los ataques frontales y avanza hacia un jugador fijado; solo recibe daño real por la espalda.',
            },
          ],
          estrategia: [
            'Usad los 90 segundos iniciales para fijar tareas: cuerpo a cuerpo en el Coraje, distancia en la Fuerza, y todos matan las Iras cuando lo indique el líder.',
            'Ralentizad, enraizad o aturdid a las Iras del Emperador: su Asalto concentrado golpea fuerte al jugador fijado, así que llevadlas al área de efecto.',
            'Cada tipo de esbirro sale siempre de la misma hornacina, que antes se ilumina en rojo; mantened la banda cerca de las salidas para ganar tiempo.',
          ],
          tanque:
            'El tanque libre recoge cada Coraje del Emperador que fije a alguien y lo gira para que los cuerpo a cuerpo le peguen por la espalda.',
          dano:
            'Los jugadores a distancia se alejan de la Fuerza del Emperador para evitar el Machaque energizante; los cuerpo a cuerpo golpean el Coraje por detrás.',
          cura:
            'Sana a quienes sujetan las Fuerzas y a los fijados por las Iras; el resto de la banda permanece en el centro y apenas se mueve.',
        },
      },
    }),
    boss({
      id: 'jan-xi',
      ordem: 6,
      nome: 'Jan-Xi e Qin-Xi',
      nomeEn: 'Jan-xi and Qin-xi',
      nomeDe: 'Jan-xi und Qin-xi',
      nomeRu: 'Цзань-си и Цинь-си',
      nomeEs: 'Jan-xi y Qin-xi',
      lootDestaque: ['Grevas Devastadoras de Jan-xi', 'Selo Polarizador de Qin-xi'],
      textos: {
        pt: {
          descricao:
            'Os dois colossos que guardam a vontade do imperador dividem a mesma vida e entram na luta depois dos primeiros 90 segundos. O Combo Devastador deles transforma a câmara final numa prova de movimentação do começo ao fim.',
          habilidades: [
            {
              nome: 'Combo Devastador',
              descricao:
                'Uma sequência de até dez golpes em arco marcados no chão; cada golpe acumula redução de armadura em quem for atingido.',
            },
            {
              nome: 'Golpe Oportunista',
              descricao:
                'Quem desvia de todos os golpes de um combo ganha um botão extra que acerta o chefe com um golpe enorme de graça.',
            },
          ],
          estrategia: [
            'Cada chefe fica tanqueado na sua metade da sala, longe das alcovas de onde saem os adds.',
            'Quando começar um Combo Devastador, leia os arcos no chão e saia de cada um; os tanques também desviam, já que cada golpe reduz a armadura.',
            'Quem conseguir o Golpe Oportunista aperta o botão na hora e volta para os adds; a vida é compartilhada, então todo golpe conta.',
          ],
          tanque:
            'Acompanhe os arcos do combo e tenha um defensivo pronto para cada um: os dois chefes batem muito forte e a redução de armadura acumula rápido.',
          dano:
            'Divida o tempo: adds primeiro quando houver muitos vivos, chefes quando as ondas estiverem sob controle; como dividem a vida, dá para bater nos dois.',
          cura:
            'Os curadores podem ficar no centro a luta inteira; foque nos tanques durante cada combo e em quem estiver segurando adds.',
        },
        en: {
          descricao:
            "The two colossi that guard the emperor's will share one health pool and join the fight after the first 90 seconds. Their Devastating Combo turns the final chamber into a test of movement from start to finish.",
          habilidades: [
            {
              nome: 'Devastating Combo',
              descricao:
                'A sequence of up to ten arcing strikes marked on the floor; every strike stacks an armor reduction on whoever it hits.',
            },
            {
              nome: 'Opportunistic Strike',
              descricao:
                'Players who dodge every strike of a combo gain an extra button that hits the boss with a huge free blow.',
            },
          ],
          estrategia: [
            'Each boss is tanked in its own half of the room, away from the alcoves where the adds come from.',
            'When a Devastating Combo starts, read the arcs on the floor and step out of each one; the tanks dodge too, since every strike lowers their armor.',
            'Whoever earns Opportunistic Strike presses it at once and goes back to the adds; the health is shared, so every hit counts.',
          ],
          tanque:
            'Move with the combo arcs and keep a defensive ready for each one: both bosses hit extremely hard and the armor reduction stacks quickly.',
          dano:
            'Split your time: adds first when many are alive, bosses when the waves are under control; since they share health, hitting both is fine.',
          cura:
            'Healers can stay in the centre for the whole fight; focus the tanks during each combo and the players holding adds.',
        },
        de: {
          descricao:
            'Die beiden Kolosse, die den Willen des Kaisers bewachen, teilen sich einen Gesundheitspool und greifen nach den ersten 90 Sekunden ein. Ihre Verheerende Kombo macht die letzte Kammer zu einer Bewegungsprüfung vom Anfang bis zum Ende.',
          habilidades: [
            {
              nome: 'Verheerende Kombo',
              descricao:
                'Eine Folge von bis zu zehn bogenförmigen Schlägen, die am Boden markiert werden; jeder Treffer stapelt eine Rüstungsverringerung auf dem Getroffenen.',
            },
            {
              nome: 'Opportunistischer Schlag',
              descricao:
                'Wer allen Schlägen einer Kombo ausweicht, erhält eine Zusatztaste, die den Boss mit einem gewaltigen Gratistreffer trifft.',
            },
          ],
          estrategia: [
            'Jeder Boss wird in seiner eigenen Raumhälfte getankt, fern von den Nischen, aus denen die Adds kommen.',
            'Beginnt eine Verheerende Kombo, die Bögen am Boden lesen und aus jedem heraustreten; auch die Tanks weichen aus, da jeder Treffer ihre Rüstung senkt.',
            'Wer den Opportunistischen Schlag erhält, drückt ihn sofort und kehrt zu den Adds zurück; die Gesundheit ist geteilt, jeder Treffer zählt.',
          ],
          tanque:
            'Mit den Bögen der Kombo mitgehen und für jede einen Defensivcooldown bereithalten: Beide Bosse schlagen extrem hart und die Rüstungsverringerung stapelt schnell.',
          dano:
            'Die Zeit aufteilen: Adds zuerst, wenn viele leben, die Bosse, wenn die Wellen unter Kontrolle sind; bei geteilter Gesundheit darf man beide treffen.',
          cura:
            'Heiler können den ganzen Kampf in der Mitte stehen; während jeder Kombo auf die Tanks und auf die Spieler achten, die Adds halten.',
        },
        ru: {
          descricao:
            'Два колосса, охраняющие волю императора, делят общий запас здоровья и вступают в бой после первых 90 секунд. Их Сокрушительная серия превращает последний зал в испытание передвижения от начала до конца.',
          habilidades: [
            {
              nome: 'Сокрушительная серия',
              descricao:
                'Последовательность до десяти дуговых ударов, отмеченных на полу; каждое попадание накладывает на цель складывающееся снижение брони.',
            },
            {
              nome: 'Удар при удобном случае',
              descricao:
                'Игроки, увернувшиеся от всех ударов серии, получают дополнительную кнопку, которая бесплатно наносит боссу огромный удар.',
            },
          ],
          estrategia: [
            'Каждого босса танкуют в своей половине зала, подальше от ниш, из которых выходят адды.',
            'Когда начинается Сокрушительная серия, читайте дуги на полу и выходите из каждой; танки тоже уворачиваются, ведь каждый удар снижает их броню.',
            'Получив Удар при удобном случае, сразу нажимайте его и возвращайтесь к аддам; здоровье общее, так что каждый удар на счету.',
          ],
          tanque:
            'Двигайтесь вместе с дугами серии и держите защитный кулдаун на каждую: оба босса бьют очень сильно, а снижение брони быстро накапливается.',
          dano:
            'Делите время: сначала адды, если их много, боссы — когда волны под контролем; здоровье у них общее, поэтому бить можно обоих.',
          cura:
            'Лекари могут весь бой стоять в центре; во время каждой серии следите за танками и за игроками, держащими аддов.',
        },
        es: {
          descricao:
            'Los dos colosos que custodian la voluntad del emperador comparten una reserva de salud y entran en combate tras los primeros 90 segundos. Su Combo devastador convierte la cámara final en una prueba de movimiento de principio a fin.',
          habilidades: [
            {
              nome: 'Combo devastador',
              descricao:
                'Una secuencia de hasta diez golpes en arco marcados en el suelo; cada golpe acumula una reducción de armadura en quien lo recibe.',
            },
            {
              nome: 'Golpe oportunista',
              descricao:
                'Quien esquiva todos los golpes de un combo obtiene un botón extra que golpea al jefe con un impacto enorme y gratuito.',
            },
          ],
          estrategia: [
            'Cada jefe se tanquea en su mitad de la sala, lejos de las hornacinas de donde salen los esbirros.',
            'Cuando empiece un Combo devastador, leed los arcos del suelo y salid de cada uno; los tanques también esquivan, ya que cada golpe reduce su armadura.',
            'Quien consiga el Golpe oportunista lo pulsa al momento y vuelve con los esbirros; la salud es compartida, así que cada golpe cuenta.',
          ],
          tanque:
            'Muévete con los arcos del combo y ten un defensivo listo para cada uno: ambos jefes pegan muchísimo y la reducción de armadura se acumula rápido.',
          dano:
            'Reparte el tiempo: primero los esbirros si hay muchos vivos, los jefes cuando las oleadas estén controladas; como comparten salud, se puede pegar a ambos.',
          cura:
            'Los sanadores pueden quedarse en el centro todo el combate; céntrate en los tanques durante cada combo y en quienes sujetan esbirros.',
        },
      },
    }),
  ],
});
