// Client side of the support tickets and the FAQ of the web API, with the FAQ
// cache and the label functions. The support page and the admin support
// manager both use these.
import { getLocale } from '../../i18n';
import { apiDelete, apiGet, apiPatch, apiPost, enc } from '../../shell/api';

/** Address of the community's Discord invite. */
export const discordInviteUrl = 'https://discord.gg/corvanta';

export type TicketCategoryId = 'bug_jogo' | 'conexao' | 'conta_login' | 'loja_doacoes' | 'denuncia' | 'outro';
export type TicketSeverityId = 'baixa' | 'media' | 'alta';
export type TicketStatusId = 'aberto' | 'em_analise' | 'respondido' | 'resolvido' | 'fechado';

export interface TicketMessage {
  autorTipo: string;
  criadoEm: string;
  mensagem: string;
  imagemUrl?: string | null;
}

export interface Ticket {
  id: number | string;
  assunto: string;
  categoria: string;
  severidade: string;
  personagem?: string | null;
  status: string;
  atualizadoEm: string;
  usuario?: { nomeUsuario?: string; [key: string]: unknown } | null;
  mensagens?: TicketMessage[];
}

export interface FaqEntry {
  id: number | string;
  pergunta: string;
  resposta: string;
  perguntaEn?: string | null;
  respostaEn?: string | null;
  ordem: number;
}

export interface NewTicketRequest {
  assunto: string;
  categoria: string;
  severidade: string;
  personagem?: string;
  mensagem: string;
  imagemUrl?: string;
}

// --- requests ---------------------------------------------------------------

export function listTickets(): Promise<Ticket[]> {
  return apiGet<Ticket[]>('/api/tickets');
}

export function getTicket(id: Ticket['id']): Promise<Ticket> {
  return apiGet<Ticket>(`/api/tickets/${enc(id)}`);
}

export function createTicket(body: NewTicketRequest): Promise<Ticket> {
  return apiPost<Ticket>('/api/tickets', body);
}

export function replyToTicket(id: Ticket['id'], mensagem: string, imagemUrl?: string | null): Promise<unknown> {
  const body: { mensagem: string; imagemUrl?: string } = { mensagem };
  if (imagemUrl) body.imagemUrl = imagemUrl;
  return apiPost(`/api/tickets/${enc(id)}`, body);
}

export async function setTicketStatus(id: Ticket['id'], status: string): Promise<void> {
  await apiPatch(`/api/tickets/${enc(id)}`, { status });
}

export async function deleteTicket(id: Ticket['id']): Promise<void> {
  await apiDelete(`/api/tickets/${enc(id)}`);
}

export const faqCacheMs = 300_000;

/** The last FAQ list and the time its request started; shared by every caller. */
export const faqCache: { dados: FaqEntry[] | null; timestamp: number } = { dados: null, timestamp: 0 };

/** The FAQ in the server's order, from the five-minute cache unless `force`. */
export async function getFaqs(force = false): Promise<FaqEntry[]> {
  const agora = Date.now();
  if (!force && faqCache.dados && agora - faqCache.timestamp < faqCacheMs) return faqCache.dados;
  const dados = await apiGet<FaqEntry[]>('/api/faqs');
  // Anything but a list is a failed load: the page iterates it.
  if (!Array.isArray(dados)) throw new Error('Resposta inesperada ao carregar FAQ.');
  faqCache.dados = dados;
  faqCache.timestamp = agora;
  return dados;
}

/** For tests: forget the cached FAQ. */
export function resetFaqCache(): void {
  faqCache.dados = null;
  faqCache.timestamp = 0;
}

// --- labels -----------------------------------------------------------------

type Names = Record<string, string>;

export const ticketCategories: ReadonlyArray<{ id: TicketCategoryId; key: string }> = [
  { id: 'bug_jogo', key: 'sup.cat.bug' },
  { id: 'conexao', key: 'sup.cat.conexao' },
  { id: 'conta_login', key: 'sup.cat.conta' },
  { id: 'loja_doacoes', key: 'sup.cat.loja' },
  { id: 'denuncia', key: 'sup.cat.denuncia' },
  { id: 'outro', key: 'sup.cat.outro' },
];

export const ticketSeverities: ReadonlyArray<{ id: TicketSeverityId; key: string }> = [
  { id: 'baixa', key: 'sup.sev.baixa' },
  { id: 'media', key: 'sup.sev.media' },
  { id: 'alta', key: 'sup.sev.alta' },
];

export const ticketStatusIds: ReadonlyArray<TicketStatusId> = ['aberto', 'em_analise', 'respondido', 'resolvido', 'fechado'];

const categoryNames: Record<string, Names> = {
  bug_jogo: { pt: 'Bug de jogo', en: 'Game bug', de: 'Spiel-Bug', ru: 'Баг игры', es: 'Bug del juego' },
  conexao: { pt: 'Problema de conexão', en: 'Connection issue', de: 'Verbindungsproblem', ru: 'Проблема с подключением', es: 'Problema de conexión' },
  conta_login: { pt: 'Conta / Login', en: 'Account / Login', de: 'Konto / Anmeldung', ru: 'Аккаунт / Вход', es: 'Cuenta / Inicio de sesión' },
  loja_doacoes: { pt: 'Loja / Doações', en: 'Shop / Donations', de: 'Shop / Spenden', ru: 'Магазин / Пожертвования', es: 'Tienda / Donaciones' },
  denuncia: { pt: 'Denúncia de jogador', en: 'Player report', de: 'Spieler melden', ru: 'Жалоба на игрока', es: 'Denuncia de jugador' },
  outro: { pt: 'Outro', en: 'Other', de: 'Sonstiges', ru: 'Другое', es: 'Otro' },
};

const statusNames: Record<string, Names> = {
  aberto: { pt: 'Aberto', en: 'Open', de: 'Offen', ru: 'Открыто', es: 'Abierto' },
  em_analise: { pt: 'Em análise', en: 'In review', de: 'In Prüfung', ru: 'На рассмотрении', es: 'En revisión' },
  respondido: { pt: 'Respondido', en: 'Answered', de: 'Beantwortet', ru: 'Отвечено', es: 'Respondido' },
  resolvido: { pt: 'Resolvido', en: 'Resolved', de: 'Gelöst', ru: 'Решено', es: 'Resuelto' },
  fechado: { pt: 'Fechado', en: 'Closed', de: 'Geschlossen', ru: 'Закрыто', es: 'Cerrado' },
};

const severityNames: Record<string, Names> = {
  baixa: { pt: 'Baixa', en: 'Low', de: 'Niedrig', ru: 'Низкая', es: 'Baja' },
  media: { pt: 'Média', en: 'Medium', de: 'Mittel', ru: 'Средняя', es: 'Media' },
  alta: { pt: 'Alta', en: 'High', de: 'Hoch', ru: 'Высокая', es: 'Alta' },
};

/**
 * The name of an id in the current language (English when the language has
 * none). An id outside the table is shown as it came, so a value the server
 * adds later still reads as something instead of a blank.
 */
function label(table: Record<string, Names>, id: unknown): string {
  const text = id === null || id === undefined ? '' : String(id);
  const names = Object.prototype.hasOwnProperty.call(table, text) ? table[text] : undefined;
  if (!names) return text;
  return names[getLocale()] ?? names.en;
}

export const ticketCategoryLabel = (id: unknown) => label(categoryNames, id);
export const ticketStatusLabel = (id: unknown) => label(statusNames, id);
export const ticketSeverityLabel = (id: unknown) => label(severityNames, id);

// --- relative time ------------------------------------------------------------

const relativeForms: Record<string, { d: (n: number) => string; h: (n: number) => string; m: (n: number) => string; now: string }> = {
  en: { d: (n) => `${n}d ago`, h: (n) => `${n}h ago`, m: (n) => `${n}m ago`, now: 'just now' },
  pt: { d: (n) => `há ${n} ${n > 1 ? 'dias' : 'dia'}`, h: (n) => `há ${n}h`, m: (n) => `há ${n}min`, now: 'agora' },
  de: { d: (n) => `vor ${n} ${n > 1 ? 'Tagen' : 'Tag'}`, h: (n) => `vor ${n} Std.`, m: (n) => `vor ${n} Min.`, now: 'gerade eben' },
  ru: { d: (n) => `${n} дн. назад`, h: (n) => `${n} ч назад`, m: (n) => `${n} мин назад`, now: 'только что' },
  es: { d: (n) => `hace ${n} ${n > 1 ? 'días' : 'día'}`, h: (n) => `hace ${n} h`, m: (n) => `hace ${n} min`, now: 'ahora' },
};

/** The age of a date-time text in the current language: "3d ago", "há 2h", ... */
export function ticketRelativeTime(texto: string, agora = Date.now()): string {
  const forms = relativeForms[getLocale()] ?? relativeForms.en;
  const diff = agora - new Date(texto).getTime();
  // An unreadable date, like a time ahead of our clock, reads as now.
  if (!Number.isFinite(diff)) return forms.now;
  const seconds = Math.floor(diff / 1000);
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  const days = Math.floor(hours / 24);
  if (days > 0) return forms.d(days);
  if (hours > 0) return forms.h(hours);
  if (minutes > 0) return forms.m(minutes);
  return forms.now;
}

/** Only web addresses are shown or opened as attachments. */
export function isWebAddress(url: unknown): url is string {
  if (typeof url !== 'string' || url === '') return false;
  try {
    const u = new URL(url);
    return u.protocol === 'http:' || u.protocol === 'https:';
  } catch {
    return false;
  }
}

// --- characters ----------------------------------------------------------------

/** One of the player's game characters, as GET /api/personagens/me lists them. */
export interface PlayerCharacter {
  id: number | string;
  nome: string;
  nivel: number;
  raca: string;
  classe: string;
  online: boolean;
}

/** The logged-in player's characters. */
export async function getMyCharacters(): Promise<PlayerCharacter[]> {
  const resposta = await apiGet<{ personagens?: unknown } | null>('/api/personagens/me');
  const lista = resposta && typeof resposta === 'object' ? resposta.personagens : undefined;
  if (!Array.isArray(lista)) throw new Error('Resposta inesperada ao carregar personagens.');
  return lista.filter((p): p is PlayerCharacter => p !== null && typeof p === 'object');
}
