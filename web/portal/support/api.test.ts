import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocale } from '../../i18n';
import { ApiError } from '../../shell/api';
import { installBridge, type FakeBridge } from '../../test/bridge';
import { bodiesTo } from '../testing';
import {
  deleteTicket,
  faqCache,
  getFaqs,
  getTicket,
  isWebAddress,
  replyToTicket,
  resetFaqCache,
  setTicketStatus,
  ticketCategoryLabel,
  ticketRelativeTime,
  ticketSeverityLabel,
  ticketStatusLabel,
} from './api';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
  resetFaqCache();
  setLocale('en');
});
afterEach(() => vi.useRealTimers());

describe('ticketRelativeTime', () => {
  const NOW = Date.parse('2026-12-14T12:00:00Z');
  const ago = (s: number) => new Date(NOW - s * 1000).toISOString();
  it.each([
    ['en', 59, 'just now'],
    ['en', 60, '1m ago'],
    ['en', 3_600, '1h ago'],
    ['en', 86_400, '1d ago'],
    ['en', -500, 'just now'],
    ['pt', 86_400, 'há 1 dia'],
    ['pt', 2 * 86_400, 'há 2 dias'],
    ['pt', 7_200, 'há 2h'],
    ['pt', 300, 'há 5min'],
    ['de', 86_400, 'vor 1 Tag'],
    ['de', 3 * 86_400, 'vor 3 Tagen'],
    ['de', 3_600, 'vor 1 Std.'],
    ['ru', 2 * 86_400, '2 дн. назад'],
    ['ru', 59, 'только что'],
    ['es', 86_400, 'hace 1 día'],
    ['es', 2 * 86_400, 'hace 2 días'],
    ['es', 120, 'hace 2 min'],
    ['fr', 60, '1m ago'],
  ])('%s, %i s ago: %s', (lang, seconds, text) => {
    setLocale(lang);
    expect(ticketRelativeTime(ago(seconds), NOW)).toBe(text);
  });

  it('reads an unreadable date as now', () => {
    expect(ticketRelativeTime('not a date', NOW)).toBe('just now');
  });
});

describe('label functions', () => {
  it.each([
    ['pt', 'conta_login', 'em_analise', 'media', 'Conta / Login', 'Em análise', 'Média'],
    ['de', 'loja_doacoes', 'fechado', 'alta', 'Shop / Spenden', 'Geschlossen', 'Hoch'],
    ['fr', 'denuncia', 'respondido', 'baixa', 'Player report', 'Answered', 'Low'],
  ])('%s', (lang, cat, status, sev, catText, statusText, sevText) => {
    setLocale(lang);
    expect(ticketCategoryLabel(cat)).toBe(catText);
    expect(ticketStatusLabel(status)).toBe(statusText);
    expect(ticketSeverityLabel(sev)).toBe(sevText);
  });

  it('shows an id outside the tables as it came, and nothing inherited from Object', () => {
    expect(ticketCategoryLabel('novo_tipo')).toBe('novo_tipo');
    expect(ticketStatusLabel('constructor')).toBe('constructor');
    expect(ticketSeverityLabel(undefined)).toBe('');
  });
});

describe('ticket requests', () => {
  it('encodes ids into the path and leaves an absent image out of a reply', async () => {
    fake.api({
      'GET /api/tickets/a%2Fb%3Fx%231': { data: { id: 'a/b?x#1' } },
      'POST /api/tickets/7': { data: { ok: true } },
      'PATCH /api/tickets/7': { data: { ok: true } },
      'DELETE /api/tickets/7': { data: { ok: true } },
    });
    await expect(getTicket('a/b?x#1')).resolves.toEqual({ id: 'a/b?x#1' });
    await replyToTicket(7, 'oi');
    await replyToTicket(7, '', 'https://cdn.example/a.png');
    await setTicketStatus(7, 'fechado');
    await deleteTicket(7);
    expect(bodiesTo(fake, 'POST', '/api/tickets/7')).toStrictEqual([{ mensagem: 'oi' }, { mensagem: '', imagemUrl: 'https://cdn.example/a.png' }]);
    expect(bodiesTo(fake, 'PATCH', '/api/tickets/7')).toEqual([{ status: 'fechado' }]);
    expect(bodiesTo(fake, 'DELETE', '/api/tickets/7')).toEqual([null]);
  });

  it('passes an error answer on as ApiError with the server text', async () => {
    fake.api({ 'GET /api/tickets/9': { status: 404, data: { erro: 'Chamado não encontrado.' } } });
    const err = await getTicket(9).catch((e) => e);
    expect(err).toBeInstanceOf(ApiError);
    expect(err.message).toBe('Chamado não encontrado.');
  });
});

describe('getFaqs', () => {
  const faq = [{ id: 1, pergunta: 'P?', resposta: 'R', ordem: 1 }];

  it('asks once within five minutes, again after them, and always when forced', async () => {
    vi.useFakeTimers({ now: Date.parse('2026-12-14T12:00:00Z'), toFake: ['Date'] });
    fake.api({ 'GET /api/faqs': { data: faq } });
    await getFaqs();
    vi.advanceTimersByTime(299_999);
    await getFaqs();
    expect(fake.apiCalls()).toEqual(['GET /api/faqs']);
    vi.advanceTimersByTime(1);
    await getFaqs();
    expect(fake.apiCalls()).toHaveLength(2);
    await getFaqs(true);
    expect(fake.apiCalls()).toHaveLength(3);
    expect(faqCache.timestamp).toBe(Date.parse('2026-12-14T12:05:00Z'));
  });

  it('keeps the cache when a request fails or answers something that is not a list', async () => {
    fake.api({ 'GET /api/faqs': { data: faq } });
    await getFaqs();
    fake.api({ 'GET /api/faqs': { status: 500, data: { erro: 'falhou' } } });
    await expect(getFaqs(true)).rejects.toThrow('falhou');
    fake.api({ 'GET /api/faqs': { data: { faqs: [] } } });
    await expect(getFaqs(true)).rejects.toThrow();
    expect(faqCache.dados).toEqual(faq);
  });
});

describe('isWebAddress', () => {
  it.each([
    ['https://cdn.example/a.png', true],
    ['http://127.0.0.1:9/x.png', true],
    ['javascript:alert(1)', false],
    ['data:image/png;base64,AAAA', false],
    ['file:///etc/passwd', false],
    ['/relative.png', false],
    ['', false],
    [null, false],
  ])('%s → %s', (url, ok) => {
    expect(isWebAddress(url)).toBe(ok);
  });
});
