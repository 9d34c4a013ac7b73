// Requests of the group finder to the community web API.
import { apiDelete, apiGet, apiPatch, apiPost, enc } from '../../shell/api';

export type LfgApplicationStatus = 'pendente' | 'aceito' | 'recusado';

export interface LfgApplication {
  id: string | number;
  nomePersonagem: string;
  funcao: string;
  ilvl: number;
  status: LfgApplicationStatus | string;
  mensagem?: string | null;
}

export interface LfgAnnouncement {
  id: string | number;
  usuarioId: string | number;
  nomeUsuario: string;
  nomePersonagem: string;
  raidId: string;
  raidTitulo: string;
  dificuldade: string;
  funcao: string;
  vagas: number;
  mensagem?: string | null;
  criadoEm: string;
  candidaturasPendentes: number;
  candidaturas?: LfgApplication[] | null;
  minhaCandidatura?: { id: string | number; status: string } | null;
}

export interface PlayerCharacter {
  id: string | number;
  nome: string;
  nivel: number;
  raca?: string;
  classe?: string;
  online?: boolean;
}

export interface LfgFilters {
  raidId?: string;
  dificuldade?: string;
  funcao?: string;
  comCandidaturas?: boolean;
  comMinhasCandidaturas?: boolean;
}

export interface NewLfgAnnouncement {
  nomePersonagem: string;
  raidId: string;
  raidTitulo: string;
  dificuldade: string;
  funcao: string;
  mensagem: string;
  vagas: number;
}

export interface NewLfgApplication {
  anuncioId: string | number;
  nomePersonagem: string;
  funcao: string;
  ilvl: number;
  mensagem: string;
}

const INVALID_ANSWER = 'Resposta inválida do servidor.';

function isObject(v: unknown): v is Record<string, unknown> {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

/** The address of the listing query: only the set filters, each URL-encoded. */
export function lfgListPath(filters: LfgFilters = {}): string {
  const q = new URLSearchParams();
  if (filters.raidId) q.set('raidId', filters.raidId);
  if (filters.dificuldade) q.set('dificuldade', filters.dificuldade);
  if (filters.funcao) q.set('funcao', filters.funcao);
  if (filters.comCandidaturas) q.set('comCandidaturas', '1');
  if (filters.comMinhasCandidaturas) q.set('comMinhasCandidaturas', '1');
  const query = q.toString();
  return query ? `/api/lfg?${query}` : '/api/lfg';
}

export async function listLfgAnnouncements(filters: LfgFilters = {}): Promise<LfgAnnouncement[]> {
  const data = await apiGet<unknown>(lfgListPath(filters));
  const list = isObject(data) ? data.anuncios : undefined;
  // A listing answer that is not a list is refused, so it cannot replace the shown one.
  if (!Array.isArray(list)) throw new Error(INVALID_ANSWER);
  return list.filter(isObject) as unknown as LfgAnnouncement[];
}

export async function createLfgAnnouncement(body: NewLfgAnnouncement): Promise<LfgAnnouncement> {
  const data = await apiPost<{ anuncio?: LfgAnnouncement } | null>('/api/lfg', body);
  return data?.anuncio as LfgAnnouncement;
}

export async function deleteLfgAnnouncement(id: string | number): Promise<void> {
  await apiDelete('/api/lfg/' + enc(id));
}

export async function applyToLfgAnnouncement(body: NewLfgApplication): Promise<LfgApplication> {
  const data = await apiPost<{ candidatura?: LfgApplication } | null>('/api/lfg/candidaturas', body);
  return data?.candidatura as LfgApplication;
}

export async function setLfgApplicationStatus(id: string | number, status: 'aceito' | 'recusado'): Promise<LfgApplication> {
  const data = await apiPatch<{ candidatura?: LfgApplication } | null>('/api/lfg/candidaturas/' + enc(id), { status });
  return data?.candidatura as LfgApplication;
}

/** The account's characters; an empty list on any failure. */
export async function getMyCharactersOrEmpty(): Promise<PlayerCharacter[]> {
  try {
    const data = await apiGet<unknown>('/api/personagens/me');
    const list = isObject(data) ? data.personagens : undefined;
    return Array.isArray(list) ? (list.filter((c) => isObject(c) && typeof c.nome === 'string') as unknown as PlayerCharacter[]) : [];
  } catch {
    return [];
  }
}
