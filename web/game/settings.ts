// Helpers of the settings screen: the game languages, the realm-list field's
// normal and shown forms, and the message of a patch check.
import type { Translate } from '../i18n';
import type { InfoPatch } from './patch';

export const gameLanguages: ReadonlyArray<{ code: string; label: string }> = [
  { code: 'pt', label: 'Português' },
  { code: 'en', label: 'English' },
  { code: 'de', label: 'Deutsch' },
  { code: 'ru', label: 'Русский' },
  { code: 'es', label: 'Español' },
];

export type MessageKind = 'ok' | 'erro' | 'info';
export interface SettingsMessage {
  tipo: MessageKind;
  texto: string;
}

const PREFIX = 'set realmlist ';

/** The realm-list line to save from what the player typed. */
export function normalizeRealmlist(text: string): string {
  const line = text.trim().toLowerCase();
  return line.startsWith(PREFIX) ? line : PREFIX + line;
}

/** The host part of a realm-list line, as the field shows it. */
export function displayRealmlist(line: string | null | undefined): string {
  if (!line) return '';
  return line.replace(/^set\s+realmlist\s+/i, '').trim();
}

/** The message after a patch check. */
export function patchCheckMessage(info: InfoPatch, t: Translate): SettingsMessage {
  const local = info.versao_local || t('config.versaoPatchNenhuma');
  const remote = info.versao_remota || t('config.versaoPatchNenhuma');
  if (info.patch_disponivel) {
    return { tipo: 'info', texto: `${t('config.patchDisponivel')} ${info.versao_remota} (${t('config.versaoPatchLocal')}: ${local})` };
  }
  if (info.versao_remota) {
    return {
      tipo: 'ok',
      texto: `${t('config.jogoAtualizado')} (${t('config.versaoPatchLocal')}: ${local} · ${t('config.versaoPatchRemota')}: ${remote})`,
    };
  }
  return { tipo: 'ok', texto: t('config.nenhumPatchPublicado') };
}

/** The kind of executable a name suggests ("64 bits", "32 bits" or the generic label). */
export function executableKind(name: string, t: Translate): string {
  const lower = name.toLowerCase();
  if (lower.includes('64')) return '64 bits';
  if (lower.includes('32')) return '32 bits';
  return t('settings.executavel');
}
