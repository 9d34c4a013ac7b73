// The patch upload: staff publish a game patch by streaming its ZIP archive to
// a pre-signed storage address and registering the stored object in the web
// API's patch registry, which the players' launchers read as the manifest.
// Progress goes out as "progresso-upload-patch".
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/command.hpp"
#include "upload/envio.hpp"

namespace corvanta {

inline constexpr std::size_t TAMANHO_BLOCO_UPLOAD = 256 * 1024;
inline constexpr std::chrono::milliseconds INTERVALO_PROGRESSO_UPLOAD{300};
inline constexpr std::chrono::seconds TIMEOUT_UPLOAD_PATCH{7200};
inline constexpr const char* EVENTO_UPLOAD_PATCH = "progresso-upload-patch";

// URL_API + "/api/patches".
std::string url_registro_patch();

// The payload of "progresso-upload-patch": keys in the order enviado, fase,
// porcentagem, total, velocidade (a key-sorted map).
Json progresso_upload_patch(std::uint64_t enviado, std::uint64_t total, std::uint64_t velocidade,
                            const std::string& fase);

// Bytes per second between two events: `bytes` over `decorrido`, fraction
// dropped; 0 when no time passed.
std::uint64_t velocidade_upload(std::uint64_t bytes, std::chrono::nanoseconds decorrido);

// The whole upload: the registration answer (null for an empty 2xx body) or
// the error text. Only a ".zip" path that the patch picker answered in this
// process is read.
Resposta processar_upload_patch(AppHandle& app, const std::string& caminho, const std::string& versao,
                                const std::string& notas, const AmbienteUpload& ambiente);

// `upload_patch` {caminhoArquivo, versao, notas}: slow.
Comando comando_upload_patch();

}  // namespace corvanta
