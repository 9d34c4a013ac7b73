// The launcher self-update's calls of the main page and the updater page.
import { invoke } from '../shell/native';

/** Answer of `verificar_atualizacao`. */
export interface InfoAtualizacao {
  versao_remota: string;
  versao_local: string;
  atualizacao_disponivel: boolean;
  url_download: string;
  notas: string;
}

/** The updater's arguments file ("corvanta-updater-args.json"). */
export interface ArgsUpdater {
  exe_original: string;
  url: string;
  versao_alvo: string;
}

/** Progress payload of "progresso-atualizacao" (the download engine's). */
export interface ProgressoDownload {
  baixado: number;
  total: number;
  porcentagem: number;
  velocidade: number;
  estado: string;
}

/** Asks whether a newer launcher is published. */
export function checkLauncherUpdate(): Promise<InfoAtualizacao> {
  return invoke<InfoAtualizacao>('verificar_atualizacao');
}

/** Hands over to the updater; on success the process ends and the promise never settles. */
export async function startUpdater(url: string, versao: string): Promise<void> {
  await invoke('iniciar_updater', { urlDownload: url, versaoAlvo: versao });
}

/** Whether a recent update attempt (at most 600 s ago) is on record. */
export function getUpdateFlag(): Promise<boolean> {
  return invoke<boolean>('verificar_flag_update');
}

/** Forgets the update attempt. */
export async function clearUpdateFlag(): Promise<void> {
  await invoke('remover_flag_update');
}
