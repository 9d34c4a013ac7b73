// The launcher's own folders and whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

inline constexpr std::string_view IDENTIFICADOR_APP = "com.corvanta.launcher";

// $XDG_DATA_HOME/com.corvanta.launcher (default ~/.local/share/...),
// created with mode 0700 when missing. Throws std::runtime_error when it
// cannot be created.
std::filesystem::path pasta_dados_app();

// A per-user private temporary folder:
// $XDG_CACHE_HOME/com.corvanta.launcher/tmp (default ~/.cache/...), created
// with mode 0700, refused (std::runtime_error) when it belongs to another
// user or is open to others.
std::filesystem::path pasta_temporaria();

// Writes `conteudo` to `destino` whole: a temporary file beside it
// (`caminho_temporario_escrita`, always the same name, replaced by the next
// save when a crash left it), flushed and renamed over the destination, so a
// reader sees the old or the new file, never a part. `modo` is the new
// file's permission bits. Returns an error description, or nullopt on success.
std::filesystem::path caminho_temporario_escrita(const std::filesystem::path& destino);
std::optional<std::string> escrever_arquivo_inteiro(const std::filesystem::path& destino,
                                                     std::string_view conteudo,
                                                     unsigned modo = 0644);

}  // namespace corvanta
