// The one patch upload of the window. The upload runs in the back end
// independently of the patch manager, so whether one runs is kept here, not in
// the component: a manager mounted again while an upload runs cannot start a
// second one.
import { createSignal } from 'solid-js';
import { uploadPatch } from './patches';

const [running, setRunning] = createSignal(false);

/** True while an upload started from this window has not answered. */
export const patchUploadRunning = running;

/**
 * Starts `uploadPatch` once `ready` has settled (the progress subscription, so
 * that no event of this upload is lost), unless an upload already runs: then it
 * answers null and starts nothing. The claim is taken before the first await.
 */
export function startPatchUpload(
  ready: Promise<unknown>,
  caminhoArquivo: string,
  versao: string,
  notas: string,
): Promise<unknown> | null {
  if (running()) return null;
  setRunning(true);
  return (async () => {
    try {
      await ready;
      return await uploadPatch(caminhoArquivo, versao, notas);
    } finally {
      setRunning(false);
    }
  })();
}

/** Sizes of the patch manager: "512 B", "1.0 KB", "3.5 MB", "1.00 GB" (a point in every language). */
export function formatPatchSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return `${(bytes / 1024).toFixed(1)} KB`;
  if (bytes < 1_073_741_824) return `${(bytes / 1_048_576).toFixed(1)} MB`;
  return `${(bytes / 1_073_741_824).toFixed(2)} GB`;
}
