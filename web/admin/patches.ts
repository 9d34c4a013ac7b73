// What the patch manager calls: the ZIP picker, the upload command with its
// progress event, and the patch registry of the web API.
import { apiDelete, apiGet } from '../shell/api';
import { invoke, listen, type Unlisten } from '../shell/native';

export type FaseUploadPatch = 'preparando' | 'enviando' | 'registrando' | 'concluido';

/** Payload of "progresso-upload-patch". */
export interface ProgressoUploadPatch {
  /** Bytes of the file handed to the HTTP client so far. */
  enviado: number;
  fase: FaseUploadPatch;
  /** Whole percent. */
  porcentagem: number;
  /** File size in bytes. */
  total: number;
  /** Bytes per second since the previous event. */
  velocidade: number;
}

/** One entry of the patch registry (GET /api/patches). */
export interface PatchRecord {
  id: number | string;
  versao: string;
  nome_arquivo: string;
  tamanho_bytes: number;
  criado_em: string;
  downloads: number;
  notas: string | null;
}

export const EVENTO_UPLOAD_PATCH = 'progresso-upload-patch';

/** The native "open ZIP" dialog: the chosen path, or null when the player cancelled. */
export async function pickPatchZip(): Promise<string | null> {
  return (await invoke<string | null>('selecionar_zip_patch')) ?? null;
}

/** Uploads and registers a patch; resolves with the registration's answer, rejects with the error text. */
export function uploadPatch(caminhoArquivo: string, versao: string, notas: string): Promise<unknown> {
  return invoke<unknown>('upload_patch', { caminhoArquivo, versao, notas });
}

export function listPatches(): Promise<PatchRecord[]> {
  return apiGet<PatchRecord[]>('/api/patches');
}

/** Removes the registry entry (the web API also removes its stored ZIP). */
export async function deletePatch(id: PatchRecord['id']): Promise<void> {
  await apiDelete('/api/patches/' + id);
}

/** Hands every progress payload to `callback`; resolves to the function that ends the subscription. */
export function onPatchUploadProgress(callback: (progresso: ProgressoUploadPatch) => void): Promise<Unlisten> {
  return listen<ProgressoUploadPatch>(EVENTO_UPLOAD_PATCH, (e) => callback(e.payload));
}
