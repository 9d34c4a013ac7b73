import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  decisionAlerts,
  myApplicationStatuses,
  newApplicationAlerts,
  playBeep,
  requestNotificationPermission,
  showDesktopNotification,
} from './lfgAlerts';
import type { LfgAnnouncement, LfgApplication } from './lfgApi';
import { installAudioStub, installNotificationStub } from '../../test/platformDoubles';

const app = (id: string, status = 'pendente', nome = `Char-${id}`): LfgApplication => ({ id, nomePersonagem: nome, funcao: 'dps', ilvl: 500, status });
const listing = (id: string, usuarioId: number, candidaturas: LfgApplication[] = [], mine?: { id: string; status: string }): LfgAnnouncement => ({
  id,
  usuarioId,
  nomeUsuario: 'u',
  nomePersonagem: 'Owner',
  raidId: 'terrace',
  raidTitulo: 'Terraço da Primavera Eterna',
  dificuldade: '10HC',
  funcao: 'tank',
  vagas: 2,
  criadoEm: new Date().toISOString(),
  candidaturasPendentes: candidaturas.filter((c) => c.status === 'pendente').length,
  candidaturas,
  minhaCandidatura: mine,
});

afterEach(() => vi.unstubAllGlobals());

describe('new applications on my listings', () => {
  it('alerts each pending application once over a series of lists', () => {
    const seen = new Set<string>();
    // first load: every pending application of my listings is new; others' listings and decided ones are not
    const first = [listing('a', 7, [app('1'), app('2', 'aceito')]), listing('b', 8, [app('3')])];
    expect(newApplicationAlerts(first, 7, seen).map((a) => a.body)).toEqual(['Char-1 se candidatou para Terraço da Primavera Eterna (10HC)']);
    // same list again: nothing
    expect(newApplicationAlerts(first, 7, seen)).toEqual([]);
    // one new application arrives
    const second = [listing('a', 7, [app('1'), app('2', 'aceito'), app('4')])];
    expect(newApplicationAlerts(second, '7', seen).map((a) => [a.titleKey, a.body])).toEqual([
      ['lfg.novaCandidatura', 'Char-4 se candidatou para Terraço da Primavera Eterna (10HC)'],
    ]);
    // a filter hid the listing and shows it again: no repeat
    expect(newApplicationAlerts([], 7, seen)).toEqual([]);
    expect(newApplicationAlerts(second, 7, seen)).toEqual([]);
  });

  it('alerts nothing without a logged-in user', () => {
    expect(newApplicationAlerts([listing('a', 7, [app('1')])], undefined, new Set())).toEqual([]);
  });
});

describe('decisions on my applications', () => {
  it('announces a change from the remembered status only, in Portuguese', () => {
    const before = [listing('a', 8, [], { id: 'c1', status: 'pendente' }), listing('b', 9, [], { id: 'c2', status: 'pendente' }), listing('c', 9, [], { id: 'c3', status: 'pendente' })];
    const remembered = myApplicationStatuses(before);
    expect([...remembered]).toEqual([['c1', 'pendente'], ['c2', 'pendente'], ['c3', 'pendente']]);
    const after = [
      listing('a', 8, [], { id: 'c1', status: 'aceito' }),
      listing('b', 9, [], { id: 'c2', status: 'recusado' }),
      listing('c', 9, [], { id: 'c3', status: 'pendente' }),
      listing('d', 9, [], { id: 'c4', status: 'aceito' }), // not remembered: nothing
    ];
    expect(decisionAlerts(remembered, after)).toEqual([
      { titleKey: 'lfg.candidaturaAceita', body: 'Você foi aceito no grupo de Terraço da Primavera Eterna (10HC)' },
      { titleKey: 'lfg.candidaturaRecusada', body: 'Sua candidatura para Terraço da Primavera Eterna (10HC) foi recusada' },
    ]);
    // once remembered, the same statuses announce nothing
    expect(decisionAlerts(myApplicationStatuses(after), after)).toEqual([]);
  });
});

describe('platform alerts', () => {
  it('asks for permission only while undecided', async () => {
    const n = installNotificationStub('default', 'granted');
    expect(await requestNotificationPermission()).toBe(true);
    expect(n.requests).toBe(1);
    expect(await requestNotificationPermission()).toBe(true);
    expect(n.requests).toBe(1);
    installNotificationStub('denied');
    expect(await requestNotificationPermission()).toBe(false);
    const refused = installNotificationStub('default', 'denied');
    expect(await requestNotificationPermission()).toBe(false);
    expect(refused.requests).toBe(1);
    vi.stubGlobal('Notification', undefined);
    expect(await requestNotificationPermission()).toBe(false);
  });

  it('shows a notification with title and plain body only when granted, and logs a failure', () => {
    const n = installNotificationStub('granted');
    showDesktopNotification('Nova candidatura', '<b>Thrall</b> se candidatou');
    expect(n.shown).toEqual([{ title: 'Nova candidatura', body: '<b>Thrall</b> se candidatou', silent: false }]);
    const denied = installNotificationStub('denied');
    showDesktopNotification('x', 'y');
    expect(denied.shown).toEqual([]);
    const failing = installNotificationStub('granted');
    failing.fail = true;
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    showDesktopNotification('x', 'y');
    expect(log).toHaveBeenCalledWith('[Notificacao] Erro ao enviar notificação:', expect.any(Error));
  });

  it('plays a falling sine tone with a fading gain, in a context of its own', () => {
    const audio = installAudioStub();
    playBeep();
    playBeep();
    expect(audio.contexts).toHaveLength(2);
    const c = audio.contexts[0];
    expect(c.log).toEqual([
      'type sine',
      'frequency set 880 @0',
      'frequency exp 440 @0.2',
      'gain set 0.1 @0',
      'gain exp 0.001 @0.3',
      'osc->gain',
      'gain->destination',
      'start @0',
      'stop @0.3',
    ]);
    c.end();
    expect(c.closed).toBe(true);
  });

  it('logs when there is no audio', () => {
    vi.stubGlobal('AudioContext', undefined);
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => playBeep()).not.toThrow();
    expect(log).toHaveBeenCalledWith('[Som] Erro ao tocar som:', expect.anything());
  });
});
