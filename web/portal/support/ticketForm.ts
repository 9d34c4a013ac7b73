// The new-ticket form's fields and the request they make.
import type { NewTicketRequest, PlayerCharacter, TicketCategoryId, TicketSeverityId } from './api';

export interface TicketFormFields {
  assunto: string;
  categoria: TicketCategoryId;
  severidade: TicketSeverityId;
  personagem: string;
  descricao: string;
  imagemUrl: string | null;
}

export const emptyTicketForm = (): TicketFormFields => ({
  assunto: '',
  categoria: 'bug_jogo',
  severidade: 'media',
  personagem: '',
  descricao: '',
  imagemUrl: null,
});

/**
 * The create request of the form, or null when the subject or the description
 * is blank (then nothing is sent and nothing is said). Blank optional fields
 * are left out of the body.
 */
export function buildTicketRequest(f: TicketFormFields): NewTicketRequest | null {
  const assunto = f.assunto.trim();
  const mensagem = f.descricao.trim();
  if (!assunto || !mensagem) return null;
  const body: NewTicketRequest = { assunto, categoria: f.categoria, severidade: f.severidade, mensagem };
  const personagem = f.personagem.trim();
  if (personagem) body.personagem = personagem;
  if (f.imagemUrl) body.imagemUrl = f.imagemUrl;
  return body;
}

/** The characters whose name contains the typed text, ignoring case; all of them for a blank text. */
export function filterCharacters(list: readonly PlayerCharacter[], typed: string): PlayerCharacter[] {
  const q = typed.trim().toLowerCase();
  if (!q) return [...list];
  return list.filter((c) => String(c.nome ?? '').toLowerCase().includes(q));
}

/** The form's error text for a failed create. */
export function createErrorText(err: unknown): string {
  return err instanceof Error && err.message ? err.message : 'Erro ao criar ticket';
}
