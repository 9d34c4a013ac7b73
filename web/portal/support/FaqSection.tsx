import { createSignal, For, Show } from 'solid-js';
import ChevronDown from 'lucide-solid/icons/chevron-down';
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

/** The FAQ block: an accordion with at most one entry open, the first one at start. */
export function FaqSection(props: { faqs: FaqEntry[] }) {
  const t = useT();
  const [aberta, setAberta] = createSignal<number | null>(0);

  return (
    <section id="faq-section" class="flex flex-col gap-3" data-testid="faq-section">
      <h2 class="font-serif text-xl font-bold text-foreground">{t()('sup.faqs')}</h2>
      <Show
        when={props.faqs.length > 0}
        fallback={<p class="text-sm text-muted-foreground">{t()('sup.semFaq')}</p>}
      >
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
      </Show>
    </section>
  );
}
