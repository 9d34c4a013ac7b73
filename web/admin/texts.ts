// Helpers shared by the admin managers: the inline English/Portuguese texts,
// error texts and the success notice with its timer.
import { createSignal, onCleanup, type Accessor } from 'solid-js';
import { getLocale } from '../i18n';

/** The English text when the interface is in English, the Portuguese one for every other language. */
export function enPt(en: string, pt: string): string {
  return getLocale() === 'en' ? en : pt;
}

export const UNKNOWN_ERROR = 'Erro desconhecido';

/**
 * The text of a failure: an error object's message, or the text itself when
 * the rejection is a plain text (as the native bridge delivers them);
 * "Erro desconhecido" for anything else.
 */
export function failureText(err: unknown): string {
  if (err instanceof Error) return err.message || UNKNOWN_ERROR;
  if (typeof err === 'string' && err.trim() !== '') return err;
  return UNKNOWN_ERROR;
}

/** The patch manager's rule: an error's message, a text unchanged, anything else as text. */
export function errorText(value: unknown): string {
  if (value instanceof Error) return value.message;
  if (typeof value === 'string') return value;
  return String(value);
}

export const NOTICE_MS = 3_000;

export interface Notice {
  text: Accessor<string | null>;
  /** Shows the text now and clears it 3 s later. */
  show(text: string): void;
  /** Shows the text without a timer (`startTimer` starts it later). */
  hold(text: string): void;
  startTimer(): void;
}

/**
 * A confirmation text that clears itself after 3 s. The timer belongs to the
 * component that created the notice: it is cancelled when that component goes
 * away (the tab is left), and a newer notice restarts it.
 */
export function createNotice(): Notice {
  const [text, setText] = createSignal<string | null>(null);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const stop = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  const startTimer = () => {
    stop();
    timer = setTimeout(() => {
      timer = undefined;
      setText(null);
    }, NOTICE_MS);
  };
  onCleanup(stop);
  return {
    text,
    show: (value) => {
      setText(value);
      startTimer();
    },
    hold: (value) => {
      stop();
      setText(value);
    },
    startTimer,
  };
}

/** Date as a local date text: "pt-BR" style or "en-US" style. */
export function localDate(texto: string, style: 'pt-BR' | 'en-US'): string {
  const d = new Date(texto);
  return Number.isNaN(d.getTime()) ? '' : d.toLocaleDateString(style);
}
