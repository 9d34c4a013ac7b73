// Staff news requests of the web API. All five use the same path: the item is
// named in the body, never in the path.
import { apiGet, apiPatch, apiPost, apiPut, apiRequest } from '../shell/api';

/** One news item as the admin list returns it (published or not). */
export interface AdminNewsRecord {
  id: number | string;
  titulo: string;
  slug: string;
  resumo: string | null;
  conteudo: string;
  imagemUrl: string | null;
  publicado: boolean;
  tituloEn: string | null;
  resumoEn: string | null;
  conteudoEn: string | null;
  imagemUrlEn: string | null;
  criadoEm: string;
}

/** What a create or an update sends. */
export interface NewsBody {
  titulo: string;
  slug: string;
  resumo: string | null;
  conteudo: string;
  imagemUrl: string | null;
  publicado: boolean;
  tituloEn: string | null;
  resumoEn: string | null;
  conteudoEn: string | null;
  imagemUrlEn: string | null;
}

const PATH = '/api/admin/noticias';

export function listAdminNews(pagina = 1, limite = 50): Promise<{ noticias: AdminNewsRecord[] }> {
  return apiGet<{ noticias: AdminNewsRecord[] }>(`${PATH}?pagina=${pagina}&limite=${limite}`);
}

export function createNews(dados: NewsBody): Promise<unknown> {
  return apiPost(PATH, dados);
}

export function updateNews(id: AdminNewsRecord['id'], dados: NewsBody): Promise<unknown> {
  return apiPut(PATH, { id, ...dados });
}

export function setNewsPublished(id: AdminNewsRecord['id'], publicado: boolean): Promise<unknown> {
  return apiPatch(PATH, { id, publicado });
}

/** Deletes one news item (`apiDelete` sends no body, hence `apiRequest`). */
export async function deleteNews(id: number | string): Promise<void> {
  await apiRequest('DELETE', PATH, { id });
}

/**
 * The address name of a title: lower case, accents dropped, only a-z, 0-9,
 * blanks and "-" kept, blank runs made one "-", "-" runs made one. Hyphens
 * the text had at either end stay.
 */
export function slugify(texto: string): string {
  return texto
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9\s-]/g, '')
    .trim()
    .replace(/\s+/g, '-')
    .replace(/-+/g, '-');
}
