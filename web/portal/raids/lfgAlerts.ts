// Alerts of the group finder: a short beep, desktop notifications, and the
// checks that decide which events of a refreshed list deserve one.
import type { LfgAnnouncement } from './lfgApi';

/** Asks for the desktop-notification permission when it is not decided yet. */
export async function requestNotificationPermission(): Promise<boolean> {
  if (typeof Notification === 'undefined') return false;
  if (Notification.permission === 'granted') return true;
  if (Notification.permission === 'denied') return false;
  try {
    return (await Notification.requestPermission()) === 'granted';
  } catch {
    return false;
  }
}

/** Shows a desktop notification (title and body as plain text) when permission is granted. */
export function showDesktopNotification(title: string, body: string): void {
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
  try {
    new Notification(title, { body, silent: false });
  } catch (err) {
    console.error('[Notificacao] Erro ao enviar notificação:', err);
  }
}

/** A short falling tone: 880 Hz to 440 Hz, fading out over 0.3 s. */
export function playBeep(): void {
  try {
    const ctx = new AudioContext();
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    const t = ctx.currentTime;
    osc.type = 'sine';
    osc.frequency.setValueAtTime(880, t);
    osc.frequency.exponentialRampToValueAtTime(440, t + 0.2);
    gain.gain.setValueAtTime(0.1, t);
    gain.gain.exponentialRampToValueAtTime(0.001, t + 0.3);
    osc.connect(gain);
    gain.connect(ctx.destination);
    // Each beep has its own context; let it go once the tone has ended.
    osc.onended = () => void ctx.close().catch(() => {});
    osc.start(t);
    osc.stop(t + 0.3);
  } catch (err) {
    console.error('[Som] Erro ao tocar som:', err);
  }
}

export interface LfgAlert {
  titleKey: string;
  body: string;
}

const sameUser = (a: unknown, b: unknown) => a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);

/**
 * New applications on the user's own listings: pending ones whose id has not
 * been seen on an earlier refresh of this view. `seen` is updated with every
 * application id of the user's listings, so each application alerts once,
 * also when a filter hides its listing and shows it again.
 */
export function newApplicationAlerts(next: LfgAnnouncement[], userId: unknown, seen: Set<string>): LfgAlert[] {
  const alerts: LfgAlert[] = [];
  for (const listing of next) {
    if (!sameUser(listing.usuarioId, userId)) continue;
    for (const app of listing.candidaturas ?? []) {
      const key = String(app.id);
      if (seen.has(key)) continue;
      seen.add(key);
      if (app.status !== 'pendente') continue;
      alerts.push({
        titleKey: 'lfg.novaCandidatura',
        body: `${app.nomePersonagem} se candidatou para ${listing.raidTitulo} (${listing.dificuldade})`,
      });
    }
  }
  return alerts;
}

/** Statuses of the user's own applications in a list: application id to status. */
export function myApplicationStatuses(list: LfgAnnouncement[]): Map<string, string> {
  const out = new Map<string, string>();
  for (const listing of list) {
    const mine = listing.minhaCandidatura;
    if (mine && mine.id !== null && mine.id !== undefined) out.set(String(mine.id), String(mine.status));
  }
  return out;
}

/** Decisions on the user's applications since the remembered statuses. */
export function decisionAlerts(remembered: Map<string, string>, next: LfgAnnouncement[]): LfgAlert[] {
  const alerts: LfgAlert[] = [];
  for (const listing of next) {
    const mine = listing.minhaCandidatura;
    if (!mine) continue;
    const before = remembered.get(String(mine.id));
    if (before === undefined || before === mine.status) continue;
    if (mine.status === 'aceito') {
      alerts.push({
        titleKey: 'lfg.candidaturaAceita',
        body: `Você foi aceito no grupo de ${listing.raidTitulo} (${listing.dificuldade})`,
      });
    } else if (mine.status === 'recusado') {
      alerts.push({
        titleKey: 'lfg.candidaturaRecusada',
        body: `Sua candidatura para ${listing.raidTitulo} (${listing.dificuldade}) foi recusada`,
      });
    }
  }
  return alerts;
}
