// Upload addresses for images and patches, and the patch registry whose
// newest entry is the patch manifest. The pre-signed addresses point at a
// fake object storage (tools/fake-storage) that this module starts with the
// portal and stops with it (`portal.storage`).
import { randomBytes } from 'node:crypto';
import { HttpError } from '../server.mjs';
import { startFakeStorage } from '../../fake-storage/server.mjs';

const IMAGE_TYPES = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  svg: 'image/svg+xml',
};

function requiredText(value, field) {
  if (typeof value !== 'string' || value.trim() === '') throw new HttpError(400, `Campo obrigatório: ${field}`);
  return value;
}

/** A storage-key piece made of safe characters only. */
function keyPart(text) {
  return text.replace(/[^A-Za-z0-9._-]/g, '_').slice(-80) || 'arquivo';
}

export default async function uploads(portal) {
  const storage = await startFakeStorage();
  portal.storage = storage;
  portal.onClose(() => storage.close());

  /** The registry, oldest first; tests may seed it. */
  const patches = [];
  portal.patches = patches;
  // Ids follow the highest in the registry, which tests and the demo may seed.
  const nextId = () => Math.max(0, ...patches.map((p) => Number(p.id) || 0)) + 1;
  /** Keys handed out for a patch upload, not registered yet. */
  const pendingPatches = new Map();

  const requireAdmin = (req) => {
    const u = portal.requireUser(req);
    if (!u.isAdmin) throw new HttpError(403, 'Apenas administradores');
    return u;
  };
  const publicRecord = (p) => ({
    id: p.id,
    versao: p.versao,
    nome_arquivo: p.nome_arquivo,
    tamanho_bytes: p.tamanho_bytes,
    criado_em: p.criado_em,
    downloads: p.downloads,
    notas: p.notas,
  });

  // --- images -----------------------------------------------------------------
  // With `portal.imagesOnPortal` (the demo), stored images are read from the
  // portal's own origin, as a site that serves its uploads itself would: the
  // launcher shows loopback images only from its configured origins.
  portal.imagesOnPortal = false;
  const imageUrl = (chave) => (portal.imagesOnPortal ? `${portal.url}/${chave}` : storage.publicUrl(chave));
  portal.route('GET', /^\/imagens\/[A-Za-z0-9._\/-]+$/, ({ res, url }) => {
    const obj = portal.imagesOnPortal ? storage.objects.get(url.pathname.slice(1)) : undefined;
    if (!obj) throw new HttpError(404, 'Imagem não encontrada');
    res.writeHead(200, { 'content-length': obj.size, 'content-type': obj.contentType || 'application/octet-stream' });
    res.end(obj.bytes);
  });
  portal.route('POST', '/api/imagens/upload-url', ({ req, body }) => {
    const categoria = requiredText(body?.categoria, 'categoria');
    if (categoria === 'noticias') requireAdmin(req);
    else if (categoria === 'tickets') portal.requireUser(req);
    else throw new HttpError(400, 'Categoria inválida');
    const nome = requiredText(body?.nome_arquivo, 'nome_arquivo');
    const ext = nome.includes('.') ? nome.split('.').pop().toLowerCase() : '';
    const contentType = IMAGE_TYPES[ext];
    if (!contentType) throw new HttpError(400, 'Tipo de imagem não suportado');
    const chave = `imagens/${categoria}/${randomBytes(6).toString('hex')}-${keyPart(nome)}`;
    return {
      upload_url: storage.presign(chave),
      url_publica: imageUrl(chave),
      content_type: contentType,
      chave,
    };
  });

  // --- patches ----------------------------------------------------------------
  portal.route('POST', '/api/patches/upload-url', ({ req, body }) => {
    requireAdmin(req);
    const nome = requiredText(body?.nome_arquivo, 'nome_arquivo');
    const versao = requiredText(body?.versao, 'versao');
    if (!/\.zip$/i.test(nome)) throw new HttpError(400, 'O patch deve ser um arquivo .zip');
    const chave = `patches/${keyPart(versao)}/${randomBytes(4).toString('hex')}-${keyPart(nome)}`;
    pendingPatches.set(chave, { nome, versao });
    return { upload_url: storage.presign(chave), chave, expira_em: 3600 };
  });

  portal.route('GET', '/api/patches', ({ req }) => {
    requireAdmin(req);
    return [...patches].reverse().map(publicRecord);
  });

  portal.route('POST', '/api/patches', ({ req, body }) => {
    requireAdmin(req);
    const chave = requiredText(body?.chave, 'chave');
    const versao = requiredText(body?.versao, 'versao');
    const nome = requiredText(body?.nome_arquivo, 'nome_arquivo');
    const notas = typeof body?.notas === 'string' ? body.notas : '';
    const tamanho = body?.tamanho_bytes;
    if (!Number.isSafeInteger(tamanho) || tamanho < 0) throw new HttpError(400, 'Campo inválido: tamanho_bytes');
    if (!pendingPatches.has(chave)) throw new HttpError(400, 'Chave desconhecida');
    const obj = storage.objects.get(chave);
    if (!obj) throw new HttpError(400, 'Objeto não encontrado no storage');
    if (obj.size !== tamanho) throw new HttpError(400, 'Tamanho não confere com o objeto armazenado');
    if (patches.some((p) => p.versao === versao)) throw new HttpError(409, 'Versão já registrada');
    pendingPatches.delete(chave);
    const record = {
      id: nextId(),
      versao,
      nome_arquivo: nome,
      tamanho_bytes: tamanho,
      criado_em: new Date().toISOString(),
      downloads: 0,
      notas: notas.trim() === '' ? null : notas,
      chave,
      url: storage.publicUrl(chave),
    };
    patches.push(record);
    return publicRecord(record);
  });

  portal.route('DELETE', '/api/patches/:id', ({ req, params }) => {
    requireAdmin(req);
    const i = patches.findIndex((p) => String(p.id) === params.id);
    if (i < 0) throw new HttpError(404, 'Patch não encontrado');
    const [p] = patches.splice(i, 1);
    if (p.chave) storage.delete(p.chave);
    return { ok: true };
  });

  /**
   * Registers a patch as if staff had uploaded it: the ZIP goes into the
   * storage and the record into the registry (the demo's published patch).
   */
  portal.registerPatch = ({ versao, nome_arquivo, notas = null, bytes, criado_em = new Date().toISOString() }) => {
    const chave = `patches/${keyPart(versao)}/${randomBytes(4).toString('hex')}-${keyPart(nome_arquivo)}`;
    storage.objects.set(chave, { bytes, size: bytes.length, contentType: 'application/zip', headers: {} });
    const record = {
      id: nextId(),
      versao,
      nome_arquivo,
      tamanho_bytes: bytes.length,
      criado_em,
      downloads: 0,
      notas,
      chave,
      url: storage.publicUrl(chave),
    };
    patches.push(record);
    return publicRecord(record);
  };

  // The manifest (GET /api/patches/latest) lives in game-patch.mjs: a patch
  // published there by a test, else the newest registered here.
}
