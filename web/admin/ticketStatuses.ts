// The ticket statuses as the support manager offers them.
import { enPt } from './texts';

export const adminTicketStatuses: ReadonlyArray<{ id: string; pt: string; en: string }> = [
  { id: 'aberto', pt: 'Aberto', en: 'Open' },
  { id: 'em_analise', pt: 'Em análise', en: 'In review' },
  { id: 'respondido', pt: 'Respondido', en: 'Answered' },
  { id: 'resolvido', pt: 'Resolvido', en: 'Resolved' },
  { id: 'fechado', pt: 'Fechado', en: 'Closed' },
];

/** The manager's own name of a status (English for "en", Portuguese otherwise); an unknown id as it came. */
export function statusName(id: string): string {
  const s = adminTicketStatuses.find((x) => x.id === id);
  return s ? enPt(s.en, s.pt) : id;
}
