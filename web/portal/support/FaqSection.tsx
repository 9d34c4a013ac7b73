import { createSignal, For, Match, Show, Switch } from 'solid-js';
import ChevronDown from 'lucide-solid/icons/chevron-down';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import { getLocale, useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import type { FaqEntry } from './api';

/** The question and answer of an entry in the current language: English ones only for "en". */
export function faqTexts(f: FaqEntry, locale: string): { pergunta: string; resposta: string } {
  const en = locale === 'en';
  return {
    pergunta: String(en && f.perguntaEn ? f.perguntaEn : f.pergunta ?? ''),
    resposta: String(en && f.respostaEn ? f.respostaEn : f.resposta ?? ''),
  };
}

/** Where the FAQ request stands: running, answered, or failed (silent: no claim that there is none). */
export type FaqLoad = 'carregando' | 'pronto' | 'falhou';

/** The FAQ block: an accordion with at most one entry open, the first one at start. */
export function FaqSection(props: { faqs: FaqEntry[]; load: FaqLoad }) {
  const t = useT();
  const [aberta, setAberta] = createSignal<number | null>(0);

  return (
    <section id="faq-section" class="flex flex-col gap-3" data-testid="faq-section">
      <h2 class="font-serif text-xl font-bold text-foreground">{t()('sup.faqs')}</h2>
      <Switch>
        <Match when={props.faqs.length === 0 && props.load === 'carregando'}>
          <p class="flex items-center gap-2 text-sm text-muted-foreground" data-testid="faq-loading">
            <LoaderCircle class="h-4 w-4 animate-spin" />
            {t()('rev.carregando')}
          </p>
        </Match>
        <Match when={props.faqs.length === 0 && props.load === 'pronto'}>
          <p class="text-sm text-muted-foreground">{t()('sup.semFaq')}</p>
        </Match>
        <Match when={props.faqs.length > 0}>
          <div class="flex flex-col gap-2">
            <For each={props.faqs}>
              {(f, i) => {
                const texts = () => faqTexts(f, getLocale());
                const open = () => aberta() === i();
                return (
                  <div class="overflow-hidden rounded-lg border border-border/60 bg-card/60 backdrop-blur" data-testid="faq-entry">
                    <button
                      type="button"
                      aria-expanded={open()}
                      class="flex w-full items-center justify-between gap-3 px-4 py-3 text-left text-sm font-semibold text-foreground transition-colors hover:bg-secondary/60"
                      onClick={() => setAberta(open() ? null : i())}
                    >
                      <span>{texts().pergunta}</span>
                      <ChevronDown class={classNames('h-4 w-4 shrink-0 text-muted-foreground transition-transform', open() && 'rotate-180')} />
                    </button>
                    <Show when={open()}>
                      <p class="whitespace-pre-line border-t border-border/40 px-4 py-3 text-sm leading-relaxed text-foreground/80" data-testid="faq-answer">
                        {texts().resposta}
                      </p>
                    </Show>
                  </div>
                );
              }}
            </For>
          </div>
        </Match>
      </Switch>
    </section>
  );
}
