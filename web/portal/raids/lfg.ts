// Fixed lists and small helpers of the group finder.
import type { Component } from 'solid-js';
import HeartPulse from 'lucide-solid/icons/heart-pulse';
import Shield from 'lucide-solid/icons/shield';
import Sword from 'lucide-solid/icons/sword';
import User from 'lucide-solid/icons/user';
import { fillPlaceholder, type Translate } from '../../i18n';

export const LFG_POLL_MS = 30_000;
export const LFG_COPIED_MS = 1_500;
export const LFG_PLACES = { min: 1, max: 40 } as const;
export const LFG_ILVL = { min: 0, max: 1000 } as const;
export const LFG_MESSAGE_MAX = 280;

/** Difficulties a listing can name, shown as they stand. */
export const lfgDifficulties = ['LFR', 'Flex', '10N', '10HC', '25N', '25HC', 'Normal', 'Heroico'] as const;

export type LfgRoleId = 'tank' | 'heal' | 'dps' | 'any';

export interface LfgRole {
  id: LfgRoleId;
  icon: Component<{ class?: string }>;
  colour: string;
  names: Record<string, string>;
}

export const lfgRoles: readonly LfgRole[] = [
  { id: 'tank', icon: Shield, colour: 'text-blue-400', names: { pt: 'Tank', en: 'Tank', de: 'Tank', ru: 'Танк', es: 'Tanque' } },
  { id: 'heal', icon: HeartPulse, colour: 'text-green-400', names: { pt: 'Heal', en: 'Heal', de: 'Healer', ru: 'Хил', es: 'Healer' } },
  { id: 'dps', icon: Sword, colour: 'text-red-400', names: { pt: 'DPS', en: 'DPS', de: 'DPS', ru: 'ДПС', es: 'DPS' } },
  { id: 'any', icon: User, colour: 'text-muted-foreground', names: { pt: 'Qualquer', en: 'Any', de: 'Beliebig', ru: 'Любая', es: 'Cualquiera' } },
];

/** The role record of an id; an unknown id is "any". */
export function lfgRole(id: unknown): LfgRole {
  return lfgRoles.find((r) => r.id === id) ?? lfgRoles[3];
}

/** The role's name in a language; a language without names gives "Any". */
export function roleName(id: unknown, locale: string): string {
  const names = lfgRole(id).names;
  return Object.hasOwn(names, locale) ? names[locale] : 'Any';
}

const statusKeys: Record<string, string> = {
  pendente: 'lfg.statusPendente',
  aceito: 'lfg.statusAceito',
  recusado: 'lfg.statusRecusado',
};

/** Translation key of an application status; another value passes through. */
export function applicationStatusKey(status: string): string {
  return Object.hasOwn(statusKeys, status) ? statusKeys[status] : status;
}

const statusClasses: Record<string, string> = {
  pendente: 'text-yellow-400 border-yellow-400/30 bg-yellow-400/10',
  aceito: 'text-green-400 border-green-400/30 bg-green-400/10',
  recusado: 'text-red-400 border-red-400/30 bg-red-400/10',
};

export function applicationStatusClasses(status: string): string {
  return Object.hasOwn(statusClasses, status) ? statusClasses[status] : 'text-muted-foreground border-border bg-secondary/40';
}

/** "just now", "5 min ago", "3 h ago", "1 day ago", "4 days ago"; empty for a text that is no date. */
export function lfgRelativeTime(date: string, t: Translate, now: number = Date.now()): string {
  const at = new Date(date).getTime();
  if (Number.isNaN(at)) return '';
  const minutes = Math.floor((now - at) / 60_000);
  const hours = Math.floor(minutes / 60);
  const days = Math.floor(hours / 24);
  if (minutes < 1) return t('lfg.tempoAgora');
  if (minutes < 60) return fillPlaceholder(t('lfg.tempoMin'), '{n}', minutes);
  if (hours < 24) return fillPlaceholder(t('lfg.tempoHoras'), '{n}', hours);
  if (days === 1) return fillPlaceholder(t('lfg.tempoDias'), '{n}', days);
  return fillPlaceholder(t('lfg.tempoDiasPlural'), '{n}', days);
}

/** A typed number held to whole values within the field's bounds; anything unreadable is the lower bound. */
export function clampWhole(value: unknown, bounds: { min: number; max: number }): number {
  const n = typeof value === 'number' ? value : Number(String(value ?? '').trim() || NaN);
  if (!Number.isFinite(n)) return bounds.min;
  return Math.min(bounds.max, Math.max(bounds.min, Math.trunc(n)));
}
