// The running executable and the file operations of the self-update: where
// the running program lives, whole-file copies, the check that a file is a
// program for this platform, and the atomic swap of one file for another.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace corvanta {

// The file the running program was started from, as /proc/self/exe names it
// (links resolved). nullopt with `erro` set to the system's text on failure.
std::optional<std::filesystem::path> caminho_executavel_atual(std::string& erro);

// The running program's own bytes: readable even when its file has been
// replaced or deleted since it started.
inline const std::filesystem::path IMAGEM_EXECUTAVEL_ATUAL = "/proc/self/exe";

// Copies `origem` byte for byte to `destino` whole: a new file beside the
// destination (mode `modo`, flushed), renamed over it. A reader sees the old
// or the new file, never a part, and a running program at `destino` is not
// written to. nullopt, or the system's error text.
std::optional<std::string> copiar_arquivo_inteiro(const std::filesystem::path& origem,
                                                  const std::filesystem::path& destino, unsigned modo);

// Whether `arquivo` is a regular file holding a whole ELF program for this
// platform: header of this build's class, byte order and machine, an
// executable or shared-object type, and a structure that fits the file (the
// program-header table, every PT_LOAD segment's bytes and the section-header
// table lie inside it). A download cut short anywhere fails.
bool eh_executavel_desta_plataforma(const std::filesystem::path& arquivo);

// The pid in the name of a file the swap below leaves beside `alvo` while it
// runs ("<alvo>.novo-<pid>-<n>"); none for any other name.
std::optional<int> pid_de_sobra_troca(const std::string& nome, const std::string& alvo);

// Removes the swap's fresh files beside `alvo` left by processes that no
// longer run (a swap killed half-way); one a live process is writing stays.
// Only regular files are removed. Answers how many were removed.
int remover_sobras_troca(const std::filesystem::path& alvo);

// Steps of `trocar_executavel`, for observers (tests stop a process there).
enum class EtapaTroca { CopiaIniciada, CopiaGravada, Renomeado };

// Puts `novo` in place of `alvo`, so that `alvo` is at every moment either
// the complete old file or the complete new one:
//   1. `novo` is copied to a fresh file beside `alvo` (same folder, so the
//      rename cannot cross file systems), mode 0755, flushed to disk;
//   2. `aprovar`, when given, looks at that fresh file (the very bytes, in
//      the very folder, that would take the old one's place); false stops
//      the swap, and so does a fresh path that no longer holds the same file
//      (inode, mode, size and SHA-256 of its bytes) once `aprovar` is done:
//      what was approved is what is renamed;
//   3. `renomear` moves it over `alvo` (retried by the caller's rule);
//   4. the folder is flushed.
// `tentar_renomear` gets the fresh file and `alvo` and returns 0 or an errno;
// it decides itself whether to wait and try again, and its last result is
// the outcome. The fresh file is removed whenever the swap does not happen.
struct ResultadoTroca {
  enum class Tipo { Ok, FalhaCopia, Recusado, FalhaRenomear };
  Tipo tipo = Tipo::Ok;
  std::string erro;  // the system's text
};
ResultadoTroca trocar_executavel(const std::filesystem::path& novo, const std::filesystem::path& alvo,
                                 const std::function<int(const std::filesystem::path&, const std::filesystem::path&)>&
                                     tentar_renomear,
                                 const std::function<void(EtapaTroca)>& observar = {},
                                 const std::function<bool(const std::filesystem::path&)>& aprovar = {});

}  // namespace corvanta
