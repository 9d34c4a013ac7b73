// Test stand-ins for the web view's notifications and audio.
import { vi } from 'vitest';

export interface NotificationStub {
  requests: number;
  shown: Array<{ title: string; body?: string; silent?: boolean }>;
  fail: boolean;
}

/** Replaces `Notification`: its permission, the user's answer to a request, and the notifications shown. */
export function installNotificationStub(permission: NotificationPermission, answer: NotificationPermission = permission): NotificationStub {
  const state: NotificationStub = { requests: 0, shown: [], fail: false };
  class FakeNotification {
    static permission: NotificationPermission = permission;
    static async requestPermission() {
      state.requests++;
      FakeNotification.permission = answer;
      return answer;
    }
    constructor(title: string, opts: NotificationOptions = {}) {
      if (state.fail) throw new Error('no service');
      state.shown.push({ title, body: opts.body, silent: opts.silent ?? undefined });
    }
  }
  vi.stubGlobal('Notification', FakeNotification);
  return state;
}

export interface FakeAudioContext {
  log: string[];
  closed: boolean;
  end: () => void;
}

/** Replaces `AudioContext` with one that records what a beep does. */
export function installAudioStub(): { contexts: FakeAudioContext[] } {
  const contexts: FakeAudioContext[] = [];
  class Ctx {
    currentTime = 0;
    destination = { name: 'destination' };
    log: string[] = [];
    closed = false;
    end = () => {};
    constructor() {
      contexts.push(this);
    }
    private param(name: string) {
      return {
        setValueAtTime: (v: number, t: number) => void this.log.push(`${name} set ${v} @${t}`),
        exponentialRampToValueAtTime: (v: number, t: number) => void this.log.push(`${name} exp ${v} @${t}`),
      };
    }
    createGain() {
      const gain = { name: 'gain', gain: this.param('gain'), connect: (to: { name: string }) => void this.log.push(`gain->${to.name}`) };
      return gain;
    }
    createOscillator() {
      const osc = {
        set type(v: string) {
          ctx.log.push(`type ${v}`);
        },
        frequency: this.param('frequency'),
        onended: null as null | (() => void),
        connect: (to: { name: string }) => void ctx.log.push(`osc->${to.name}`),
        start: (t: number) => void ctx.log.push(`start @${t}`),
        stop: (t: number) => void ctx.log.push(`stop @${t}`),
      };
      const ctx = this;
      this.end = () => osc.onended?.();
      return osc;
    }
    async close() {
      this.closed = true;
    }
  }
  vi.stubGlobal('AudioContext', Ctx);
  return { contexts };
}
