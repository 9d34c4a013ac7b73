// File access of the game side: whole reads and writes, and the client's
// folders found without regard to letter case.
//
// The client is a Windows program: it names its folders `Data\enUS`, `WTF`
// and so on, and Windows ignores letter case. A client unpacked on Linux may
// carry `data/enus` or `Wtf`; the launcher must use that folder rather than
// create a second one beside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/resultado.hpp"

namespace corvanta::jogo {

// The whole content of a file as bytes, or the system's error text.
Resultado<std::string> ler_arquivo(const std::filesystem::path& p);

// Replaces the file's content whole (temporary file + rename). A file that
// exists keeps its permission bits, and a read-only one is refused as the
// system would refuse to open it for writing. Returns the error text.
std::optional<std::string> gravar_arquivo(const std::filesystem::path& p, std::string_view conteudo);

// `base` joined with `partes`, each part replaced by an existing entry whose
// name equals it without regard to ASCII letter case (the exact name
// first). Parts that match nothing are kept as written.
std::filesystem::path resolver(const std::filesystem::path& base, const std::vector<std::string>& partes);

// Like `resolver`, but each part must be a folder: an existing one (any
// letter case) is used, a missing one is created with the name as written.
// Returns the folder, or the system's error text.
Resultado<std::filesystem::path> obter_ou_criar_pasta(const std::filesystem::path& base,
                                                      const std::vector<std::string>& partes);

// True when `p` can be stat'ed (links followed) and is a directory.
bool eh_pasta(const std::filesystem::path& p);

// True when the attributes of `p` can be read (links followed).
bool existe(const std::filesystem::path& p);

}  // namespace corvanta::jogo
