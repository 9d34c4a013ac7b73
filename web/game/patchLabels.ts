// The texts of the patch progress panels of the game bar and the settings
// screen, from the last "progresso-patch-jogo" payload.
import type { Translate } from '../i18n';
import { formatPatchBytes, type PatchProgress } from './patch';

/** True for the extraction marker and the per-entry extraction payloads. */
export function isExtracting(p: PatchProgress | null): boolean {
  return !!p && (p.fase === 'extraindo' || p.estado === 'extraindo');
}

function sizes(p: PatchProgress): string {
  return `${formatPatchBytes(p.baixado)} / ${formatPatchBytes(p.total)}`;
}

function percent(p: PatchProgress): number {
  return p.porcentagem ?? 0;
}

/** The game bar's patch label. */
export function gameBarPatchLabel(p: PatchProgress | null, t: Translate): string {
  if (!p) return t('action.baixandoPatch');
  if (isExtracting(p)) return `${t('action.extraindoPatch')} · ${p.arquivo_atual ?? 0}/${p.total_arquivos ?? 0}`;
  switch (p.estado) {
    case 'pausado':
      return `${t('action.downloadPausado')} · ${sizes(p)}`;
    case 'retentando':
      return `${t('action.downloadRetentando')} · ${sizes(p)} · ${percent(p)}%`;
    case 'retomando':
      return `${t('action.downloadRetomando')} · ${sizes(p)} · ${percent(p)}%`;
    default: {
      const base = `${t('action.baixandoPatch')} · ${sizes(p)} · ${percent(p)}%`;
      return (p.velocidade ?? 0) > 0 ? `${base} · ${formatPatchBytes(p.velocidade)}/s` : base;
    }
  }
}

/** The settings screen's patch label. */
export function settingsPatchLabel(p: PatchProgress | null, t: Translate): string {
  if (!p) return t('config.baixandoPatch');
  if (isExtracting(p)) return t('config.extraindoPatch');
  switch (p.estado) {
    case 'pausado':
      return `${t('action.downloadPausado')} · ${sizes(p)}`;
    case 'retentando':
      return `${t('action.downloadRetentando')} · ${sizes(p)}`;
    case 'retomando':
      return `${t('action.downloadRetomando')} · ${sizes(p)}`;
    default: {
      const base = `${t('config.baixandoPatch')} ${sizes(p)}`;
      return (p.velocidade ?? 0) > 0 ? `${base} · ${formatPatchBytes(p.velocidade)}/s` : base;
    }
  }
}

/** Whether the pause/resume and cancel buttons are offered. */
export function patchControlsShown(p: PatchProgress | null): boolean {
  return !isExtracting(p) && p?.estado !== 'concluido';
}
