import { invoke } from './native';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/** An answer of the web API with status 400 or above. */
export class ApiError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
  }
}

export const UNKNOWN_API_ERROR = 'Erro desconhecido na requisição.';

interface ApiResponse {
  status: number;
  data: unknown;
}

/**
 * Only paths below "/api/" may reach the native proxy, and no "." or ".."
 * segment may walk out of it; anything else is refused before it is sent.
 */
function checkPath(path: unknown): string | null {
  if (typeof path !== 'string' || !path.startsWith('/api/')) return 'Caminho de API inválido: ' + String(path);
  const pathOnly = path.split(/[?#]/, 1)[0];
  let decoded: string;
  try {
    decoded = decodeURIComponent(pathOnly);
  } catch {
    return 'Caminho de API inválido: ' + path;
  }
  if (decoded.split(/[/\\]/).some((seg) => seg === '..' || seg === '.') || /[\u0000-\u001f\u007f]/.test(path)) {
    return 'Caminho de API inválido: ' + path;
  }
  return null;
}

/** Calls the community web API through the native proxy; resolves with the answer's data. */
export async function apiRequest<T = unknown>(method: HttpMethod, path: string, body?: unknown): Promise<T> {
  const refused = checkPath(path);
  if (refused) throw new Error(refused);
  const resp = await invoke<ApiResponse>('api_request', {
    request: { method, path, body: body === undefined ? null : body },
  });
  if (resp.status >= 400) {
    const data = resp.data as { erro?: unknown } | null;
    const erro =
      data !== null && typeof data === 'object' && !Array.isArray(data) && typeof data.erro === 'string' && data.erro !== ''
        ? data.erro
        : UNKNOWN_API_ERROR;
    throw new ApiError(erro, resp.status);
  }
  return resp.data as T;
}

export const apiGet = <T = unknown>(path: string) => apiRequest<T>('GET', path);
export const apiPost = <T = unknown>(path: string, body?: unknown) => apiRequest<T>('POST', path, body);
export const apiPut = <T = unknown>(path: string, body?: unknown) => apiRequest<T>('PUT', path, body);
export const apiPatch = <T = unknown>(path: string, body?: unknown) => apiRequest<T>('PATCH', path, body);
export const apiDelete = <T = unknown>(path: string) => apiRequest<T>('DELETE', path);

/** Encodes one value for a path segment or query value of an API address. */
export const enc = (value: string | number) => encodeURIComponent(String(value));
