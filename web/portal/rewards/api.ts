// Request functions of the rewards page: recruit-a-friend, voting, the daily
// chest and the player's characters. Failures propagate to the caller (an
// `ApiError` carries the server's `erro` text as its message).
import { apiGet, apiPost } from '../../shell/api';

export interface RafFriend {
  nomeUsuario: string;
  diasJogados: number;
}

export interface RafReward {
  id: number | string;
  tipo: string;
  itemId?: number | null;
  quantidadeGold?: number | null;
  nome?: string | null;
  nomeEn?: string | null;
  descricao?: string | null;
  quantidadeAmigos: number;
  diasJogadosPorAmigo?: number | null;
  resgatada: boolean;
  disponivel: boolean;
}

export interface RafStatus {
  quantidadeAmigos: number;
  diasJogadosTotal: number;
  amigos: RafFriend[];
  recompensas: RafReward[];
}

/** Answer of a claim (recruit-a-friend and voting). */
export interface ClaimAnswer {
  mensagem?: string | null;
}

export interface VoteSite {
  site: string;
  nome: string;
  verificado: boolean;
  podeVotar: boolean;
  segundosRestantes: number;
  urlVoto: string;
}

export interface VotingStatus {
  saldoDp: number;
  dpPorVoto: number;
  intervaloHoras: number;
  sites: VoteSite[];
}

export interface ChestReward {
  nome?: string | null;
  nomeEn?: string | null;
  descricao?: string | null;
  descricaoEn?: string | null;
  raridade?: string | null;
  categoria?: string | null;
  icone?: string | null;
  quantidade?: number | null;
  tipo?: string | null;
}

export type ChestClaimStatus = 'pendente' | 'falhou' | 'entregue' | 'cancelado';

export interface ChestClaim {
  id: number | string;
  dia: string;
  raridade?: string | null;
  status: ChestClaimStatus | string;
  recompensa?: ChestReward | null;
}

export interface DailyChestStatus {
  ativo: boolean;
  featureDesativada: boolean;
  podeResgatar: boolean;
  podeRetry: boolean;
  custoRetryDp: number;
  saldoDp: number;
  segundosAteProximoDia: number;
  resgateHoje?: { raridade?: string | null; recompensa?: ChestReward | null } | null;
  recompensasAtivas?: ChestReward[] | null;
  historico?: ChestClaim[] | null;
}

export interface ChestOpenResult {
  resgateId?: number | string | null;
  raridade?: string | null;
  cor?: string | null;
  recompensa?: ChestReward | null;
  saldoDp?: number | null;
}

/** The shared record of a player's game character. */
export interface PlayerCharacter {
  id: number | string;
  nome: string;
  nivel: number;
  raca: string;
  classe: string;
  online: boolean;
}

export const getRafStatus = () => apiGet<RafStatus>('/api/raf/status');

export const claimRafReward = (recompensaId: RafReward['id']) =>
  apiPost<ClaimAnswer | null>('/api/raf/resgatar', { recompensaId });

export const getVotingStatus = () => apiGet<VotingStatus>('/api/votacao/status');

export const claimVoteReward = (site: string) => apiPost<ClaimAnswer | null>('/api/votacao/resgatar', { site });

export const getDailyChest = () => apiGet<DailyChestStatus>('/api/caixa-diaria');

export const openDailyChest = () => apiPost<ChestOpenResult>('/api/caixa-diaria', {});

export async function deliverDailyReward(resgateId: ChestClaim['id'], guidPersonagem: number): Promise<void> {
  await apiPost('/api/caixa-diaria/entregar', { resgateId, guidPersonagem });
}

export async function getMyCharacters(): Promise<PlayerCharacter[]> {
  const answer = await apiGet<{ personagens?: PlayerCharacter[] | null } | null>('/api/personagens/me');
  return Array.isArray(answer?.personagens) ? answer.personagens : [];
}
