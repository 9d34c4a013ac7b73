// Pause, resume and cancel of the running download jobs ("cliente" and
// "patch"). Each wrapper waits for the command and lets its error text
// through to the caller.
import { invoke } from '../shell/native';

export type AcaoDownload = 'pausar' | 'retomar' | 'cancelar';

/** Sets the control flags of the download job `jobId`; the job reacts at its next check. */
export async function controlDownload(jobId: string, acao: AcaoDownload): Promise<void> {
  await invoke('controlar_download', { jobId, acao });
}

export function pauseClientDownload(): Promise<void> {
  return controlDownload('cliente', 'pausar');
}

export function resumeClientDownload(): Promise<void> {
  return controlDownload('cliente', 'retomar');
}

export function cancelClientDownload(): Promise<void> {
  return controlDownload('cliente', 'cancelar');
}

export function pausePatchDownload(): Promise<void> {
  return controlDownload('patch', 'pausar');
}

export function resumePatchDownload(): Promise<void> {
  return controlDownload('patch', 'retomar');
}

export function cancelPatchDownload(): Promise<void> {
  return controlDownload('patch', 'cancelar');
}
