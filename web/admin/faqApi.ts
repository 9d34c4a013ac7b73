// The FAQ's write requests (the support page reads the FAQ through `getFaqs`).
import { apiDelete, apiPost, apiPut, enc } from '../shell/api';
import type { FaqEntry } from '../portal/support/api';

/** What a create or an update of an FAQ entry sends. */
export interface FaqBody {
  pergunta: string;
  resposta: string;
  perguntaEn: string | null;
  respostaEn: string | null;
  ordem: number;
}

export function createFaq(body: FaqBody): Promise<unknown> {
  return apiPost('/api/faqs', body);
}

export function updateFaq(id: FaqEntry['id'], body: FaqBody): Promise<unknown> {
  return apiPut(`/api/faqs/${enc(id)}`, body);
}

export async function deleteFaq(id: FaqEntry['id']): Promise<void> {
  await apiDelete(`/api/faqs/${enc(id)}`);
}

/** The order field: the whole number the text starts with ("12abc" is 12, "-3" is -3), else 0. */
export function parseOrder(text: string): number {
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) ? 0 : n;
}

/** The body of the form's fields: texts trimmed, blank English texts as null. */
export function faqBodyOf(f: { pergunta: string; resposta: string; perguntaEn: string; respostaEn: string; ordem: string }): FaqBody {
  const orNull = (v: string) => (v.trim() === '' ? null : v.trim());
  return {
    pergunta: f.pergunta.trim(),
    resposta: f.resposta.trim(),
    perguntaEn: orNull(f.perguntaEn),
    respostaEn: orNull(f.respostaEn),
    ordem: parseOrder(f.ordem),
  };
}
