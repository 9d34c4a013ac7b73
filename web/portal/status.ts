// Realm-server status as the native probe answers it.
// Temporary stand-in: the portal back end brings the full version of this file.
import { invoke } from '../shell/native';

/** Answer of `verificar_status_servidores`. */
export interface StatusServidores {
  login_online: boolean;
  server_online: boolean;
  latencia_ms: number | null;
}

/** What a rejected status call counts as: both servers down, no latency. */
export const STATUS_OFFLINE: StatusServidores = { login_online: false, server_online: false, latencia_ms: null };

/** Probes the realm's world and login servers; rejections pass to the caller. */
export function verificarStatusServidores(): Promise<StatusServidores> {
  return invoke<StatusServidores>('verificar_status_servidores');
}
