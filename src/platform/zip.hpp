// ZIP extraction in process: libzip opens the archive, stored and deflated
// entries are read by the extraction itself from the central directory that
// libzip read. Every name is checked before anything is written, every
// entry's CRC and declared size are verified, and each file is written whole
// before it gets its name (unnamed and linked into place, or under a
// temporary name renamed over the target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

struct ErroExtracao {
  std::string texto;
  // Refused for the archive's own bytes (unreadable, inconsistent, in a form
  // not read here, declaring what its data cannot be, a name or a link that
  // would write outside the destination): keeping it would only fail again.
  // Failures of the disk or of the destination keep it.
  bool arquivo_corrompido = false;
};

struct OpcoesExtracao {
  // Drop the one folder level that every entry shares (see raiz_comum).
  bool remover_raiz_comum = false;
  // Called with (entries done, entries in the archive) once for every count,
  // in order (1, 2, ... n); calls are serialised, possibly from worker
  // threads, and all made before extrair_zip returns.
  std::function<void(std::uint64_t, std::uint64_t)> progresso;
  // Worker threads; 0 picks from the machine and the archive.
  unsigned threads = 0;
  // Flush the destination's file system (syncfs) after the last file, so a
  // caller that deletes the archive on success never loses both to a crash.
  bool sincronizar = true;
  // An archive whose central directory is well formed and holds no entry
  // succeeds with nothing written and no progress call (a patch may carry
  // nothing). Without it such an archive fails as corrupt; an empty file
  // or a broken end record fails either way.
  bool aceitar_vazio = false;
};

// Free space kept beyond the declared sizes of the entries (each rounded up
// to whole blocks) for an extraction to start.
inline constexpr std::uint64_t MARGEM_ESPACO_EXTRACAO = 64ull << 20;

// The most end records an archive's last 64 KiB may hold whose directory
// libzip's open reads: libzip takes them by its rules (which the
// extraction's own read of the directory follows) and reads the directory
// each one declares, and so does ours: thousands of them, all declaring one
// large directory, make the open take minutes. A real archive has one. An
// end record that declares an empty directory, or one that does not start
// with a central record (a small archive stored in this one, or in its
// comment, counts its directory from its own first byte), costs libzip a
// look at one place and is not counted, so archives that hold archives
// pass however many they hold. Eight leaves room for the rare archive that
// holds more than one directory of its own, and keeps the open within
// eight readings of the directory.
inline constexpr std::size_t MAXIMO_FINS_CENTRAIS = 8;

// Unpacks `arquivo` below `destino` (which must exist), overwriting files.
// Names use "/" or "\" as separators; a name that is absolute, has a drive
// letter or a ".." part or is longer than the destination's file system
// allows, an entry that is a link, an entry to be read that is encrypted or
// of a method not read here, entries whose bytes (local header and data)
// overlap, an entry that declares what its data cannot be, an archive
// without entries (unless `aceitar_vazio`), more than MAXIMO_FINS_CENTRAIS
// end records whose directory libzip would read (before libzip opens it),
// or declared sizes beyond the free space fail the whole extraction before
// anything is written. Below
// `destino` no write passes through a link that is already there: an entry
// whose folder is a link fails the extraction before any file is written.
// An entry that expands beyond its declared size fails it too. A small file
// under a name not taken yet is written unnamed and linked into place (a
// killed run leaves nothing of it); any other file is written under a
// ".corvanta-*.tmp" name in its folder and renamed over the target, and
// such names left by a killed run are removed when the next run writes
// into that folder.
std::optional<ErroExtracao> extrair_zip(const std::filesystem::path& arquivo,
                                        const std::filesystem::path& destino,
                                        const OpcoesExtracao& opcoes);

// The shared first folder of the names ("Pasta/"), walking them in order:
// a name without "/" or starting with "/" means none; so do two different
// first folders; an empty list has none.
std::optional<std::string> raiz_comum(const std::vector<std::string>& nomes);

// Whether a name (separators already "/") stays below the destination.
bool nome_entrada_seguro(std::string_view nome);

}  // namespace corvanta
