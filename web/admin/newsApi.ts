// Staff news requests of the web API. The item is named in the body, never in
// the path.
import { apiRequest } from '../shell/api';

/** Deletes one news item. */
export async function deleteNews(id: number | string): Promise<void> {
  await apiRequest('DELETE', '/api/admin/noticias', { id });
}
