import { For, Show, type Component, type JSX } from 'solid-js';
import Crosshair from 'lucide-solid/icons/crosshair';
import Flame from 'lucide-solid/icons/flame';
import HeartPulse from 'lucide-solid/icons/heart-pulse';
import Scroll from 'lucide-solid/icons/scroll';
import Shield from 'lucide-solid/icons/shield';
import Skull from 'lucide-solid/icons/skull';
import { fillPlaceholder, useT } from '../../i18n';
import { localizedField } from './localizedField';
import type { Boss } from './types';

function TipBox(props: { icon: Component<{ class?: string }>; title: string; tips: string[]; testid: string }): JSX.Element {
  return (
    <div class="rounded-lg border border-border/60 bg-background/40 p-3" data-testid={props.testid}>
      <h4 class="mb-2 flex items-center gap-2 text-sm font-semibold text-foreground">
        <props.icon class="h-4 w-4 text-gold" />
        {props.title}
      </h4>
      <ul class="flex flex-col gap-1 text-xs text-muted-foreground">
        <For each={props.tips}>{(tip) => <li>{tip}</li>}</For>
      </ul>
    </div>
  );
}

/** The strategy panel of one boss. */
export function BossDetail(props: { boss: Boss }) {
  const t = useT();
  const b = () => props.boss;
  return (
    <article class="flex flex-col gap-5 rounded-xl border border-border/60 bg-card/70 p-5 backdrop-blur" data-testid="boss-detail" data-boss={b().id}>
      <header class="flex items-center gap-3">
        <div class="flex h-11 w-11 shrink-0 items-center justify-center rounded-full bg-gold/15 ring-1 ring-gold/40">
          <Skull class="h-5 w-5 text-gold" />
        </div>
        <div>
          <h3 class="font-serif text-xl font-semibold text-foreground">
            {b().ordem}. {localizedField(b(), 'nome')}
          </h3>
          <p class="text-xs text-muted-foreground">{fillPlaceholder(t()('raids.chefeDaRaid'), '{n}', b().ordem)}</p>
        </div>
      </header>

      <p class="text-sm leading-relaxed text-foreground/90">{localizedField(b(), 'descricao')}</p>

      <Show when={b().habilidades.length > 0}>
        <section>
          <h4 class="mb-2 flex items-center gap-2 text-sm font-semibold text-foreground">
            <Flame class="h-4 w-4 text-gold" />
            {t()('raids.habilidadesPrincipais')}
          </h4>
          <div class="flex flex-col gap-2">
            <For each={localizedField(b(), 'habilidades')}>
              {(h) => (
                <div class="rounded-lg border border-border/60 bg-background/40 p-3" data-testid="boss-ability">
                  <p class="text-sm font-bold text-foreground">{h.nome}</p>
                  <p class="text-xs text-muted-foreground">{h.descricao}</p>
                </div>
              )}
            </For>
          </div>
        </section>
      </Show>

      <section>
        <h4 class="mb-2 flex items-center gap-2 text-sm font-semibold text-foreground">
          <Scroll class="h-4 w-4 text-gold" />
          {t()('raids.estrategia')}
        </h4>
        <ul class="list-disc space-y-1 pl-5 text-sm text-foreground/90" data-testid="boss-strategy">
          <For each={localizedField(b(), 'estrategia')}>{(linha) => <li>{linha}</li>}</For>
        </ul>
      </section>

      <div class="grid grid-cols-1 gap-3 md:grid-cols-3">
        <Show when={b().dicasTanque.length > 0}>
          <TipBox icon={Shield} title={t()('raids.tanques')} tips={localizedField(b(), 'dicasTanque')} testid="tips-tank" />
        </Show>
        <Show when={b().dicasDano.length > 0}>
          <TipBox icon={Crosshair} title={t()('raids.dano')} tips={localizedField(b(), 'dicasDano')} testid="tips-dps" />
        </Show>
        <Show when={b().dicasCura.length > 0}>
          <TipBox icon={HeartPulse} title={t()('raids.cura')} tips={localizedField(b(), 'dicasCura')} testid="tips-heal" />
        </Show>
      </div>

      <Show when={b().lootDestaque.length > 0}>
        <section>
          <h4 class="mb-2 text-sm font-semibold text-foreground">{t()('raids.lootDestaque')}</h4>
          <div class="flex flex-wrap gap-1.5">
            <For each={b().lootDestaque}>
              {(item) => (
                <span class="rounded-full border border-gold/30 bg-gold/10 px-2.5 py-0.5 text-xs text-gold" data-testid="loot-chip">
                  {item}
                </span>
              )}
            </For>
          </div>
        </section>
      </Show>
    </article>
  );
}
