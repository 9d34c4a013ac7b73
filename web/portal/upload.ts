// Image upload: the player picks an image, the native side stores it in object
// storage and answers its public address.
import { invoke } from '../shell/native';

/** Answer of `upload_imagem`. */
export interface ImagemEnviada {
  id: number;
  nome: string;
  categoria: string;
  /** Public address of the stored image. */
  url_download: string;
}

/** Storage category: "tickets" from the support page, "noticias" from the news manager. */
export type CategoriaImagem = 'noticias' | 'tickets' | (string & {});

/**
 * Asks for an image with the native picker and uploads it. Resolves to null
 * when nothing was chosen; a rejection of either command (its error text)
 * reaches the caller unchanged.
 */
export async function pickAndUploadImage(categoria: CategoriaImagem = 'noticias'): Promise<ImagemEnviada | null> {
  const caminho = await invoke<string | null>('selecionar_imagem');
  if (caminho === null || caminho === undefined || caminho === '') return null;
  return invoke<ImagemEnviada>('upload_imagem', { caminhoArquivo: caminho, categoria });
}
