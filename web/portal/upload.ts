// Image upload: the native picker, then the native upload to object storage.
// Temporary stand-in: the portal back end brings the full version of this file.
import { invoke } from '../shell/native';

/** Answer of `upload_imagem`. */
export interface ImagemEnviada {
  id: number;
  nome: string;
  categoria: string;
  url_download: string;
}

/**
 * Lets the player choose an image and uploads it under `categoria`; null when
 * no file was chosen. A rejection of either command reaches the caller unchanged.
 */
export async function pickAndUploadImage(categoria = 'noticias'): Promise<ImagemEnviada | null> {
  const caminho = await invoke<string | null>('selecionar_imagem');
  if (caminho === null || caminho === undefined || caminho === '') return null;
  return invoke<ImagemEnviada>('upload_imagem', { caminhoArquivo: caminho, categoria });
}
