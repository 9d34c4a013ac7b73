import { invoke } from './native';

/** Reports the player's activity to Discord. Best effort: never throws. */
export async function updatePresence(estado: string, progresso?: number | null): Promise<void> {
  try {
    await invoke('atualizar_presenca', { estado, progresso: progresso ?? null });
  } catch (err) {
    console.error('[DISCORD] Falha ao atualizar presence:', err);
  }
}
