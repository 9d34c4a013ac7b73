import { beforeEach, describe, expect, it } from 'vitest';
import { ApiError } from '../shell/api';
import { installBridge, type FakeBridge } from '../test/bridge';
import { createNews, deleteNews, listAdminNews, setNewsPublished, slugify, updateNews, type NewsBody } from './newsApi';

describe('slugify', () => {
  it.each([
    ['Atualização 5.4.8: Novidades!', 'atualizacao-548-novidades'],
    ['  --  Olá,  Mundo --  ', '-ola-mundo-'],
    ['Evento de Páscoa — 2x XP', 'evento-de-pascoa-2x-xp'],
    ['Ærø Øst', 'r-st'], // letters without a decomposition to a-z are dropped
    ['ÇÃO Über ñandú', 'cao-uber-nandu'],
    ['tab\tand\nnew  line', 'tab-and-new-line'],
    ['a - - b', 'a-b'],
    ['<script>alert(1)</script>', 'scriptalert1script'],
    ['', ''],
    ['!!!', ''],
  ])('%j -> %j', (input, slug) => {
    expect(slugify(input)).toBe(slug);
  });
});

describe('admin news requests', () => {
  let fake: FakeBridge;
  beforeEach(() => {
    fake = installBridge();
  });

  const body: NewsBody = {
    titulo: 'T',
    slug: 't',
    resumo: null,
    conteudo: 'C',
    imagemUrl: null,
    publicado: true,
    tituloEn: null,
    resumoEn: null,
    conteudoEn: null,
    imagemUrlEn: null,
  };

  it('all use /api/admin/noticias and name the item in the body, never in the path', async () => {
    fake.api({
      'GET /api/admin/noticias': { data: { noticias: [] } },
      'POST /api/admin/noticias': { data: { id: 9 } },
      'PUT /api/admin/noticias': { data: {} },
      'PATCH /api/admin/noticias': { data: {} },
      'DELETE /api/admin/noticias': { data: { ok: true } },
    });
    await expect(listAdminNews()).resolves.toEqual({ noticias: [] });
    await createNews(body);
    await updateNews(9, body);
    await setNewsPublished(9, false);
    await expect(deleteNews(9)).resolves.toBeUndefined();
    const reqs = fake.calls.map((c) => c.args.request as { method: string; path: string; body: unknown });
    expect(reqs).toEqual([
      { method: 'GET', path: '/api/admin/noticias?pagina=1&limite=50', body: null },
      { method: 'POST', path: '/api/admin/noticias', body },
      { method: 'PUT', path: '/api/admin/noticias', body: { id: 9, ...body } },
      { method: 'PATCH', path: '/api/admin/noticias', body: { id: 9, publicado: false } },
      { method: 'DELETE', path: '/api/admin/noticias', body: { id: 9 } },
    ]);
    // The id comes first in the update's body.
    expect(Object.keys(reqs[2].body as object)[0]).toBe('id');
  });

  it('a refusal arrives as ApiError with the web API\'s text', async () => {
    fake.api({ 'PATCH /api/admin/noticias': { status: 403, data: { erro: 'Acesso negado' } } });
    const err: unknown = await setNewsPublished(1, true).catch((e: unknown) => e);
    expect(err).toBeInstanceOf(ApiError);
    expect((err as ApiError).message).toBe('Acesso negado');
  });
});
