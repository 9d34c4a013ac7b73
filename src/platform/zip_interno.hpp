// Private pieces shared by the files of the ZIP extraction: the reader of
// the archive and its central directory (zip_leitura.cpp), the walk of the
// destination through descriptors (zip_caminho.cpp), and the writer with its
// workers and temporary names (zip_escrita.cpp). The public interface is
// zip.hpp; nothing outside these files includes this header.
#pragma once

#include "platform/zip.hpp"

#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta::zip_interno {
namespace fs = std::filesystem;

// ---- the archive (zip_leitura.cpp) ---------------------------------------

// Little-endian fields of the archive's records.
inline std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t le64(const unsigned char* p) {
  return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

// The pread source under an archive handle (zip_leitura.cpp).
struct FontePread;

struct Arquivo {
  zip_t* za = nullptr;
  FontePread* fonte = nullptr;  // owned by za
  ~Arquivo() {
    if (za) zip_discard(za);
  }
};

// Whether a libzip error code comes from the archive's own bytes (corrupt,
// or in a form no one here reads), as opposed to the disk or the machine.
bool erro_de_formato(int codigo);
std::string texto_zip(int codigo);

// The archive's descriptor, shared by every handle of one extraction.
struct Descritor {
  int fd = -1;
  zip_uint64_t tamanho = 0;
  ~Descritor() {
    if (fd >= 0) ::close(fd);
  }
};

bool abrir_descritor(const fs::path& caminho, Descritor& d, ErroExtracao& erro);
// One archive handle over the shared descriptor.
bool abrir(const fs::path& caminho, const Descritor& d, Arquivo& a, ErroExtracao& erro);

// One record of the central directory, as read by us.
struct RegistroCentral {
  zip_uint64_t offset = 0;      // of the local header
  zip_uint64_t comprimido = 0;  // compressed size
  zip_uint64_t tamanho = 0;     // uncompressed size
  zip_uint32_t crc = 0;
  std::uint16_t metodo = 0;     // compression method
  std::uint16_t flags = 0;      // general purpose bits
  std::uint8_t so = 0;          // the system that made it ("version made by", high byte)
  std::uint32_t atributos = 0;  // external attributes
  // Where the data start: after the local header, its name and its extra
  // field, whose lengths the local header tells (ler_cabecalhos_locais).
  zip_uint64_t dados = 0;
};

// The fixed part of a local header.
inline constexpr std::size_t CABECALHO_LOCAL = 30;

// What an entry declares that its bytes cannot be: data past the end of
// the archive, or (for the entries LeitorEntrada reads) a stored entry
// whose sizes differ, a deflated one larger than deflate can expand.
std::optional<std::string> dados_impossiveis(const RegistroCentral& r, zip_uint64_t tamanho_arquivo);

// Reads the data of entries the way libzip would, without its per-entry
// costs: `abrir` reads the local header, `ler` gives the next bytes of the
// entry (0 at its end, once the CRC matched; -1 on an error, `codigo()`
// the libzip error code that names it). One per worker.
class LeitorEntrada {
 public:
  LeitorEntrada(int fd, zip_uint64_t tamanho_arquivo);
  ~LeitorEntrada();
  // Whether this reader handles the entry: not encrypted, and stored,
  // deflated, or of no bytes at all whatever its method.
  static bool lemos(const RegistroCentral& r);
  bool abrir(const RegistroCentral& r);
  zip_int64_t ler(char* destino, std::size_t n);
  int codigo() const { return codigo_; }
  std::string texto() const;

 private:
  struct Inflador;
  bool falha(int codigo, int sistema = 0);
  bool ler_em(void* dados, std::size_t n, zip_uint64_t pos);
  bool encher();

  int fd_;
  zip_uint64_t tamanho_arquivo_;
  std::unique_ptr<Inflador> inflador_;
  std::vector<unsigned char> buf_;
  std::size_t ini_ = 0, fim_buf_ = 0;  // the unread part of buf_
  zip_uint64_t pos_ = 0;               // where the next read starts
  zip_uint64_t resta_ = 0;             // compressed bytes not yet read
  const RegistroCentral* registro_ = nullptr;
  bool inflar_ = false;
  unsigned long crc_ = 0;
  bool fim_ = false;
  int codigo_ = 0, sistema_ = 0;
};

// Why a read of the archive's records gave nothing: `codigo` ZIP_ER_READ
// is a fault of the disk (`sistema` the errno of the read); any other
// libzip code names what the bytes are (ZIP_ER_INCONS: no directory of the
// archive is the one libzip read).
struct FalhaLeitura {
  int codigo = 0;
  int sistema = 0;
};

// How many end records in the archive's tail libzip takes (by the rules
// ler_diretorio_central follows) and then spends on: a directory with bytes
// that starts with a central record, which libzip's open reads, or one of
// more than 65,535 entries, for which it sets aside room first. The others
// cost libzip one look at their start: an empty directory, and the end
// record of a small archive stored in this one, whose directory start
// counts from that archive's own first byte. nullopt with `falha` set when
// a read failed.
std::optional<std::size_t> contar_fins_custosos(const Descritor& d, FalhaLeitura& falha);
// Whether the archive is exactly an empty one (see zip_leitura.cpp);
// nullopt with `falha` set when a read of it failed.
std::optional<bool> diretorio_vazio_valido(int fd, zip_uint64_t total, FalhaLeitura& falha);
// The `n` records of the central directory that libzip read through `a`,
// or nullopt with `falha` set.
std::optional<std::vector<RegistroCentral>> ler_diretorio_central(const Descritor& d, Arquivo& a, zip_uint64_t n,
                                                                 FalhaLeitura& falha);
// Fills `dados` of every record, reading the local headers in the order of
// `ordem` (by offset) through one window. 0, or ZIP_ER_EOF with `indice`
// the entry whose local header lies past the end of the archive, or
// ZIP_ER_READ with errno set.
int ler_cabecalhos_locais(int fd, zip_uint64_t total, std::vector<RegistroCentral>& r,
                          const std::vector<zip_uint64_t>& ordem, zip_uint64_t& indice);

// ---- the destination (zip_caminho.cpp) -----------------------------------

// The parts of a relative name, without empty and "." parts.
std::vector<std::string_view> componentes(std::string_view rel);

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd >= 0) ::close(fd);
      fd = o.fd;
      o.fd = -1;
    }
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

struct Entrada {
  zip_uint64_t indice;
  std::string pasta;  // relative folder ("" is the destination)
  std::string nome;   // file name inside it
  zip_uint64_t tamanho;
  std::string relativo() const { return pasta.empty() ? nome : pasta + "/" + nome; }
};

// ---- one extraction (zip_escrita.cpp; abrir_pasta in zip_caminho.cpp) ----

class Extracao {
 public:
  Extracao(const fs::path& arquivo, const fs::path& destino, const OpcoesExtracao& op)
      : arquivo_(arquivo), destino_(destino), op_(op) {}

  std::optional<ErroExtracao> executar();

 private:
  // One worker's reader, and the libzip handle it opens only for an entry
  // that our reader leaves to libzip.
  struct Trabalhador {
    Trabalhador(int fd, zip_uint64_t tamanho) : leitor(fd, tamanho) {}
    LeitorEntrada leitor;
    zip_t* za = nullptr;
    std::unique_ptr<Arquivo> proprio;
    zip_t* libzip(Extracao& x);
  };

  void trabalhar(Trabalhador& t);
  bool extrair_um(Trabalhador& t, int pasta, const Entrada& e, std::vector<char>& buf);
  // The folder `rel` below the destination, created when `criar`; `nova` tells
  // whether its last component was created now. Fd{-1} with the error set.
  Fd abrir_pasta(const std::string& rel, bool criar, bool* nova, ErroExtracao& erro);
  void falhar(ErroExtracao e) {
    std::lock_guard<std::mutex> l(m_);
    if (!erro_) erro_ = std::move(e);
    falhou_.store(true);
  }
  // One entry done. Every count is reported once, in order: whichever
  // worker holds the progress lock reports all the counts done so far, and
  // the others go on working instead of waiting for it (a page's event
  // costs more than a small file).
  void avancar() {
    ++feitos_;
    if (!op_.progresso) return;
    while (reportado_.load() < feitos_.load()) {
      std::unique_lock<std::mutex> l(m_progresso_, std::try_to_lock);
      // The holder checks again once it lets go, so this count is not lost.
      if (!l.owns_lock()) return;
      while (reportado_.load() < feitos_.load()) op_.progresso(++reportado_, total_);
    }
  }
  std::string caminho(const std::string& rel) const { return (destino_ / rel).string(); }

  const fs::path& arquivo_;
  const fs::path& destino_;
  const OpcoesExtracao& op_;
  const Descritor* desc_ = nullptr;
  Fd raiz_;
  std::vector<RegistroCentral> registros_;
  std::uint64_t total_ = 0;
  std::vector<Entrada> arquivos_;
  // Runs of arquivos_ that share a folder: workers take whole runs, so two
  // workers rarely create files in the same folder at once.
  std::vector<std::pair<std::size_t, std::size_t>> lotes_;
  std::atomic<std::size_t> proximo_{0};
  std::atomic<std::uint64_t> feitos_{0};
  std::atomic<std::uint64_t> reportado_{0};
  std::atomic<bool> falhou_{false};
  // New names are first written unnamed (O_TMPFILE), then linked by their
  // descriptor's /proc name.
  std::atomic<bool> anonimos_{false};
  // Whether linkat(AT_EMPTY_PATH) links them here (Linux 6.10 on, or with
  // CAP_DAC_READ_SEARCH); cleared at its first refusal.
  std::atomic<bool> vazio_{true};
  // Workers start each file's writeback (see extrair_um).
  bool antecipar_ = false;
  std::mutex m_, m_progresso_;
  std::optional<ErroExtracao> erro_;
};

}  // namespace corvanta::zip_interno
