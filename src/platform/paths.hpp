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

// Files a process writes beside a target before renaming them over it are
// named "<target><marca><pid>-<unique part>". The pid in such a name, or
// none for any other name (`nome` and `alvo` are file names).
std::optional<int> pid_de_sobra(std::string_view nome, std::string_view alvo, std::string_view marca);

// Removes the files of that form beside `alvo` whose process no longer runs
// (left by a process killed half-way); one a live process is writing stays.
// Only regular files are removed. Answers how many were removed.
int remover_sobras(const std::filesystem::path& alvo, std::string_view marca);

// The mark of the temporary files of `escrever_arquivo_inteiro`.
inline constexpr std::string_view MARCA_TEMPORARIO = ".tmp-";

// Writes `conteudo` to `destino` whole: a temporary file beside it with a
// name of its own ("<name>.tmp-<pid>-XXXXXX", created exclusively, so two
// saves, of this process or another, never share one), flushed and renamed
// over the destination, so a reader sees the old or the new file, never a
// part; the last rename wins. Leftovers of killed saves are removed by the
// next save of the same file. `modo` is the new file's permission bits.
// Returns an error description, or nullopt on success.
std::optional<std::string> escrever_arquivo_inteiro(const std::filesystem::path& destino,
                                                     std::string_view conteudo,
                                                     unsigned modo = 0644);

}  // namespace corvanta
