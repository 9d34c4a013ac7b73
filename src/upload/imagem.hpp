// The image upload: a screenshot for a support ticket or a cover for a news
// item goes to object storage through a pre-signed address that the web API
// hands out; the answer is the image's public address.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "lib/command.hpp"
#include "upload/envio.hpp"

namespace corvanta {

inline constexpr std::chrono::seconds TIMEOUT_UPLOAD_IMAGEM{120};
// Images are streamed from the file, never held whole; anything larger than
// this is no screenshot or cover and is refused before any request.
inline constexpr std::uint64_t TAMANHO_MAXIMO_IMAGEM = 64ull * 1024 * 1024;

struct ImagemEnviada {
  std::uint32_t id = 0;
  std::string nome;
  std::string categoria;
  std::string url_download;
  // {"id","nome","categoria","url_download"}, in that order.
  JsonOrdenado para_json() const;
};

// The whole upload: an ImagemEnviada or one of the texts "Erro ao ler
// arquivo: …", "Erro ao criar cliente HTTP: …", "Erro ao pedir URL de
// upload: …", "Servidor retornou status …", "Erro ao parsear resposta: …",
// "Servidor não retornou upload_url", "Servidor não retornou url_publica",
// "Erro ao enviar imagem para o storage: …", "Storage retornou status …".
// Only a path that the image picker answered in this process is read.
Resposta upload_imagem(AppHandle& app, const std::string& caminho, const std::string& categoria,
                       const AmbienteUpload& ambiente);

// `upload_imagem` {caminhoArquivo, categoria}: slow.
Comando comando_upload_imagem();

}  // namespace corvanta
