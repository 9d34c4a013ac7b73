import { beforeEach, describe, expect, it } from 'vitest';
import { installBridge, type FakeBridge } from '../test/bridge';
import { ApiError, apiDelete, apiGet, apiPatch, apiPost, apiPut, apiRequest } from './api';

let fake: FakeBridge;
beforeEach(() => {
  fake = installBridge();
});

describe('apiRequest', () => {
  const cases: Array<{ name: string; status: number; data: unknown; ok?: unknown; erro?: string }> = [
    { name: '200 resolves with data', status: 200, data: { a: 1 }, ok: { a: 1 } },
    { name: '399 still resolves', status: 399, data: [1, 2], ok: [1, 2] },
    { name: '400 with erro', status: 400, data: { erro: 'Campo inválido' }, erro: 'Campo inválido' },
    { name: '401 with empty erro', status: 401, data: { erro: '' }, erro: 'Erro desconhecido na requisição.' },
    { name: '404 without erro', status: 404, data: { mensagem: 'x' }, erro: 'Erro desconhecido na requisição.' },
    { name: '500 with a non-object body', status: 500, data: 'boom', erro: 'Erro desconhecido na requisição.' },
    { name: '500 with null body', status: 500, data: null, erro: 'Erro desconhecido na requisição.' },
    { name: '422 with an array body', status: 422, data: [{ erro: 'x' }], erro: 'Erro desconhecido na requisição.' },
    { name: '403 with erro not a text', status: 403, data: { erro: 42 }, erro: 'Erro desconhecido na requisição.' },
  ];
  it.each(cases)('$name', async ({ status, data, ok, erro }) => {
    fake.api({ 'GET /api/x': { status, data } });
    const p = apiGet('/api/x');
    if (erro === undefined) {
      await expect(p).resolves.toEqual(ok);
    } else {
      const err = (await p.catch((e: unknown) => e)) as ApiError;
      expect(err).toBeInstanceOf(ApiError);
      expect(err).toBeInstanceOf(Error);
      expect(err.name).toBe('ApiError');
      expect(err.message).toBe(erro);
      expect(err.status).toBe(status);
    }
  });

  it('passes a command failure on as the plain error text', async () => {
    fake.api({ 'GET /api/x': { fail: 'Erro na requisição: connection refused' } });
    await expect(apiGet('/api/x')).rejects.toBe('Erro na requisição: connection refused');
  });

  it('sends one api_request per call with method, path and body (absent body as null)', async () => {
    fake.api({
      'GET /api/a': { data: 1 },
      'POST /api/b': { data: 2 },
      'PUT /api/c': { data: 3 },
      'PATCH /api/d': { data: 4 },
      'DELETE /api/e': { data: 5 },
    });
    await apiGet('/api/a');
    await apiPost('/api/b', { x: 1 });
    await apiPost('/api/b');
    await apiPut('/api/c', [1]);
    await apiPatch('/api/d', false);
    await apiDelete('/api/e');
    expect(fake.calls.map((c) => c.args)).toEqual([
      { request: { method: 'GET', path: '/api/a', body: null } },
      { request: { method: 'POST', path: '/api/b', body: { x: 1 } } },
      { request: { method: 'POST', path: '/api/b', body: null } },
      { request: { method: 'PUT', path: '/api/c', body: [1] } },
      { request: { method: 'PATCH', path: '/api/d', body: false } },
      { request: { method: 'DELETE', path: '/api/e', body: null } },
    ]);
    expect(fake.calls.every((c) => c.command === 'api_request')).toBe(true);
  });

  it.each([
    'api/x',
    '/apix/y',
    '/api',
    'https://evil.example/api/x',
    '//evil.example/api/x',
    '/api/../admin',
    '/api/%2e%2e/admin',
    '/api/noticias/./x',
    '/api/x\r\nHost: evil',
    '',
  ])('refuses the path %j before anything is sent', async (path) => {
    await expect(apiRequest('GET', path)).rejects.toThrow(/Caminho de API inválido/);
    expect(fake.calls).toHaveLength(0);
  });

  it('rejects when the bridge is missing', async () => {
    delete window.__CORVANTA__;
    await expect(apiGet('/api/x')).rejects.toBe('ponte nativa indisponível');
  });
});
