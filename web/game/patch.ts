// Front-end wrappers of the patch check and the patch application, the
// progress payloads of "progresso-patch-jogo" and the patch byte format.
import { invoke, listen, type Unlisten } from '../shell/native';

/** Answer of the patch check. */
export interface InfoPatch {
  versao_remota: string;
  versao_local: string;
  patch_disponivel: boolean;
  pode_reaplicar: boolean;
  url_download: string;
  notas: string;
}

/**
 * One payload of "progresso-patch-jogo": a download progress (`baixado`,
 * `estado`, `porcentagem`, `total`, `velocidade`), the extraction marker
 * (the same keys plus `fase`), or an extraction progress (`arquivo_atual`,
 * `fase`, `porcentagem`, `total_arquivos`).
 */
export interface PatchProgress {
  baixado?: number;
  estado?: string;
  fase?: string;
  porcentagem?: number;
  total?: number;
  velocidade?: number;
  arquivo_atual?: number;
  total_arquivos?: number;
}

export const patchProgressEvent = 'progresso-patch-jogo';

/** Asks the native side whether a game patch should be applied. */
export function checkGamePatch(): Promise<InfoPatch> {
  return invoke<InfoPatch>('verificar_patch_jogo');
}

/** Downloads the patch and unpacks it over the game folder. */
export async function applyGamePatch(url: string, version: string, folder: string): Promise<void> {
  await invoke('baixar_e_aplicar_patch', { urlDownload: url, versaoPatch: version, pastaJogo: folder });
}

/** Hands each patch progress payload to `callback`; resolves with the function that ends the subscription. */
export function onGamePatchProgress(callback: (progress: PatchProgress) => void): Promise<Unlisten> {
  return listen<PatchProgress>(patchProgressEvent, (event) => callback(event.payload));
}

/**
 * The next patch progress from the previous one and a new payload: a
 * "retentando" with 0 % after a progress above 0 keeps the previous percent
 * (the engine reports a retry before it knows the size again), and takes the
 * previous total and downloaded amount where its own are 0.
 */
export function mergePatchProgress(previous: PatchProgress | null, next: PatchProgress): PatchProgress {
  if (next.estado === 'retentando' && (next.porcentagem ?? 0) === 0 && previous && (previous.porcentagem ?? 0) > 0) {
    return {
      ...next,
      porcentagem: previous.porcentagem,
      total: next.total ? next.total : previous.total,
      baixado: next.baixado ? next.baixado : previous.baixado,
    };
  }
  return next;
}

/** A byte count for the progress lines: "0 B", then KB, MB or GB with one decimal. */
export function formatPatchBytes(bytes: number | null | undefined): string {
  if (bytes == null || !(bytes > 0)) return '0 B';
  let value = bytes / 1024;
  if (value < 1024) return `${value.toFixed(1)} KB`;
  value /= 1024;
  if (value < 1024) return `${value.toFixed(1)} MB`;
  value /= 1024;
  return `${value.toFixed(1)} GB`;
}
