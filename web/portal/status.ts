// The realm server's state, as the home screen and the community page show it.
import { invoke } from '../shell/native';

/** Answer of `verificar_status_servidores`. */
export interface StatusServidores {
  login_online: boolean;
  server_online: boolean;
  /** Whole milliseconds until the world server accepted; null when it did not. */
  latencia_ms: number | null;
}

/** What a failed call counts as: both servers down. */
export const STATUS_OFFLINE: StatusServidores = Object.freeze({
  login_online: false,
  server_online: false,
  latencia_ms: null,
});

/** Probes the realm server; a rejected call (or no answer) counts as all down. Never rejects. */
export async function checkServerStatus(): Promise<StatusServidores> {
  try {
    return (await invoke<StatusServidores | null>('verificar_status_servidores')) ?? { ...STATUS_OFFLINE };
  } catch {
    return { ...STATUS_OFFLINE };
  }
}
