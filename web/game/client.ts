// Front-end wrappers of the client download and extraction. Both wait for
// the command and let its error text through to the caller.
import { invoke } from '../shell/native';

/** Payload of "progresso-download" (the download engine's progress). */
export interface DownloadProgress {
  baixado: number;
  estado?: string;
  porcentagem: number;
  total: number;
  velocidade: number;
}

/** Payload of "progresso-extracao". */
export interface ExtractionProgress {
  extraidos: number;
  porcentagem: number;
  total: number;
}

export async function downloadClient(caminhoDestino: string): Promise<void> {
  await invoke('baixar_cliente', { caminhoDestino });
}

export async function extractClient(caminhoZip: string, pastaDestino: string): Promise<void> {
  await invoke('extrair_cliente', { caminhoZip, pastaDestino });
}
