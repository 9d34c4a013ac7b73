#include "platform/zip.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <thread>

namespace corvanta {
namespace fs = std::filesystem;

std::optional<std::string> raiz_comum(const std::vector<std::string>& nomes) {
  std::set<std::string> prefixos;
  for (const auto& n : nomes) {
    auto p = n.find('/');
    if (p == std::string::npos || p == 0) return std::nullopt;
    prefixos.insert(n.substr(0, p));
  }
  if (prefixos.size() != 1) return std::nullopt;
  return *prefixos.begin() + "/";
}

bool nome_entrada_seguro(std::string_view nome) {
  if (!nome.empty() && nome.front() == '/') return false;
  if (nome.size() >= 2 && nome[1] == ':' &&
      ((nome[0] >= 'A' && nome[0] <= 'Z') || (nome[0] >= 'a' && nome[0] <= 'z')))
    return false;
  std::size_t i = 0;
  while (i <= nome.size()) {
    auto f = nome.find('/', i);
    if (f == std::string_view::npos) f = nome.size();
    if (nome.substr(i, f - i) == "..") return false;
    i = f + 1;
  }
  return nome.find('\0') == std::string_view::npos;
}

namespace {

struct Arquivo {
  zip_t* za = nullptr;
  ~Arquivo() {
    if (za) zip_discard(za);
  }
};

bool erro_de_formato(int codigo) {
  switch (codigo) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
      return true;
    default:
      return false;
  }
}

std::string texto_zip(int codigo) {
  zip_error_t e;
  zip_error_init_with_code(&e, codigo);
  std::string t = zip_error_strerror(&e);
  zip_error_fini(&e);
  return t;
}

// A read-only source over a shared descriptor with pread: no seek, no stat
// and no stdio buffering per entry, and any number of archive handles can
// read the same descriptor side by side.
struct FontePread {
  int fd;
  zip_uint64_t tamanho;
  zip_uint64_t pos = 0;
  zip_error_t erro;
  // Small reads (the central directory, entry by entry; local headers) are
  // served from one window read ahead, so they cost one pread per window.
  std::vector<char> janela;
  zip_uint64_t janela_inicio = 0;
};

constexpr std::size_t TAMANHO_JANELA = 64 * 1024;

zip_int64_t ler_em(FontePread* f, void* data, std::size_t n, zip_uint64_t pos) {
  for (;;) {
    ssize_t r = ::pread(f->fd, data, n, static_cast<off_t>(pos));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) zip_error_set(&f->erro, ZIP_ER_READ, errno);
    return r;
  }
}

zip_int64_t fonte_pread(void* u, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* f = static_cast<FontePread*>(u);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      f->pos = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      if (f->pos >= f->tamanho) return 0;
      std::size_t n = static_cast<std::size_t>(std::min<zip_uint64_t>(len, f->tamanho - f->pos));
      if (n >= TAMANHO_JANELA / 4) {
        zip_int64_t r = ler_em(f, data, n, f->pos);
        if (r > 0) f->pos += static_cast<zip_uint64_t>(r);
        return r;
      }
      if (f->pos < f->janela_inicio || f->pos + n > f->janela_inicio + f->janela.size()) {
        f->janela.resize(TAMANHO_JANELA);
        zip_int64_t r = ler_em(f, f->janela.data(), TAMANHO_JANELA, f->pos);
        if (r < 0) {
          f->janela.clear();
          return -1;
        }
        f->janela.resize(static_cast<std::size_t>(r));
        f->janela_inicio = f->pos;
        n = std::min<std::size_t>(n, f->janela.size());
      }
      std::memcpy(data, f->janela.data() + (f->pos - f->janela_inicio), n);
      f->pos += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_SEEK: {
      zip_int64_t novo = zip_source_seek_compute_offset(f->pos, f->tamanho, data, len, &f->erro);
      if (novo < 0) return -1;
      f->pos = static_cast<zip_uint64_t>(novo);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(f->pos);
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = f->tamanho;
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&f->erro, data, len);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&f->erro);
      delete f;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
      zip_error_set(&f->erro, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// The archive's descriptor, shared by every handle of one extraction.
struct Descritor {
  int fd = -1;
  zip_uint64_t tamanho = 0;
  ~Descritor() {
    if (fd >= 0) ::close(fd);
  }
};

bool abrir_descritor(const fs::path& caminho, Descritor& d, ErroExtracao& erro) {
  d.fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (d.fd < 0 || ::fstat(d.fd, &st) != 0) {
    erro = {"não foi possível abrir o arquivo '" + caminho.string() + "': " + std::strerror(errno), false};
    return false;
  }
  d.tamanho = static_cast<zip_uint64_t>(st.st_size);
  return true;
}

// One archive handle over the shared descriptor.
bool abrir(const fs::path& caminho, const Descritor& d, Arquivo& a, ErroExtracao& erro) {
  auto* f = new FontePread{d.fd, d.tamanho, 0, {}, {}, 0};
  zip_error_init(&f->erro);
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_function_create(fonte_pread, f, &ze);
  if (!src) {
    zip_error_fini(&f->erro);
    delete f;
    erro = {"arquivo ZIP ilegível '" + caminho.string() + "': " + zip_error_strerror(&ze), false};
    zip_error_fini(&ze);
    return false;
  }
  a.za = zip_open_from_source(src, ZIP_RDONLY, &ze);
  if (!a.za) {
    zip_source_free(src);
    int codigo = zip_error_code_zip(&ze);
    erro = {"arquivo ZIP ilegível '" + caminho.string() + "': " + zip_error_strerror(&ze), erro_de_formato(codigo)};
    zip_error_fini(&ze);
    return false;
  }
  zip_error_fini(&ze);
  return true;
}

// ---- the central directory, read by us ----------------------------------
//
// libzip does not tell where an entry's data lies; the extraction needs it
// to refuse entries that share their bytes (one small deflated stream named
// by many entries expands without end). The records are read in archive
// order and must agree with libzip's view of every entry (sizes and CRC).

struct RegistroCentral {
  zip_uint64_t offset = 0;      // of the local header
  zip_uint64_t comprimido = 0;  // compressed size
  zip_uint64_t tamanho = 0;     // uncompressed size
  zip_uint32_t crc = 0;
};

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
  return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

bool ler_tudo_em(int fd, void* dados, std::size_t n, zip_uint64_t pos) {
  auto* p = static_cast<char*>(dados);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, static_cast<off_t>(pos));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    pos += static_cast<zip_uint64_t>(r);
  }
  return true;
}

// Whether the archive is exactly an empty one: its last end record counts
// no entry on one disk, its directory is empty and starts right where the
// record does, and its comment reaches the end of the file. libzip opens
// far more than that with no entries (bytes before the record, a record
// that claims a directory it does not hold).
bool diretorio_vazio_valido(int fd, zip_uint64_t total) {
  if (total < 22) return false;
  std::size_t cauda = static_cast<std::size_t>(std::min<zip_uint64_t>(total, 22 + 65535));
  std::vector<unsigned char> b(cauda);
  zip_uint64_t base = total - cauda;
  if (!ler_tudo_em(fd, b.data(), cauda, base)) return false;
  for (std::size_t p = cauda - 22 + 1; p-- > 0;) {
    if (le32(&b[p]) != 0x06054b50) continue;
    const zip_uint64_t pos = base + p;
    return le16(&b[p + 4]) == 0 && le16(&b[p + 6]) == 0 && le16(&b[p + 8]) == 0 && le16(&b[p + 10]) == 0 &&
           le32(&b[p + 12]) == 0 && le32(&b[p + 16]) == pos && pos + 22 + le16(&b[p + 20]) == total;
  }
  return false;
}

// Sequential reads of one region through a window, one pread per window.
class LeitorRegiao {
 public:
  LeitorRegiao(int fd, zip_uint64_t inicio, zip_uint64_t fim) : fd_(fd), pos_(inicio), fim_(fim) {}
  bool ler(void* dados, std::size_t n) {
    if (n > (fim_ - pos_) + (buf_.size() - i_)) return false;
    auto* d = static_cast<unsigned char*>(dados);
    while (n > 0) {
      if (i_ == buf_.size()) {
        std::size_t k = static_cast<std::size_t>(std::min<zip_uint64_t>(TAMANHO_JANELA, fim_ - pos_));
        buf_.resize(k);
        if (k == 0 || !ler_tudo_em(fd_, buf_.data(), k, pos_)) return false;
        pos_ += k;
        i_ = 0;
      }
      std::size_t c = std::min(n, buf_.size() - i_);
      std::memcpy(d, buf_.data() + i_, c);
      d += c;
      i_ += c;
      n -= c;
    }
    return true;
  }

 private:
  int fd_;
  zip_uint64_t pos_, fim_;
  std::vector<unsigned char> buf_;
  std::size_t i_ = 0;
};

// The `n` records of the directory that starts at `inicio` and takes `tamanho` bytes.
std::optional<std::vector<RegistroCentral>> ler_registros(int fd, zip_uint64_t total_arquivo, zip_uint64_t inicio,
                                                         zip_uint64_t tamanho, zip_uint64_t n) {
  if (inicio > total_arquivo || tamanho > total_arquivo - inicio || n > tamanho / 46) return std::nullopt;
  LeitorRegiao l(fd, inicio, inicio + tamanho);
  std::vector<RegistroCentral> r;
  r.reserve(static_cast<std::size_t>(n));
  std::vector<unsigned char> extra;
  for (zip_uint64_t i = 0; i < n; ++i) {
    unsigned char h[46];
    if (!l.ler(h, sizeof h) || le32(h) != 0x02014b50) return std::nullopt;
    RegistroCentral c;
    c.crc = le32(h + 16);
    c.comprimido = le32(h + 20);
    c.tamanho = le32(h + 24);
    std::uint16_t nome = le16(h + 28), n_extra = le16(h + 30), comentario = le16(h + 32);
    c.offset = le32(h + 42);
    std::vector<unsigned char> pular(nome);
    if (!l.ler(pular.data(), nome)) return std::nullopt;
    extra.resize(n_extra);
    if (!l.ler(extra.data(), n_extra)) return std::nullopt;
    pular.resize(comentario);
    if (!l.ler(pular.data(), comentario)) return std::nullopt;
    // ZIP64: the fields that hold 0xFFFFFFFF come from the extra field 0x0001, in this order.
    bool u = c.tamanho == 0xFFFFFFFFu, k = c.comprimido == 0xFFFFFFFFu, o = c.offset == 0xFFFFFFFFu;
    if (u || k || o) {
      std::size_t p = 0;
      bool achou = false;
      while (p + 4 <= extra.size()) {
        std::uint16_t id = le16(&extra[p]), len = le16(&extra[p + 2]);
        if (p + 4 + len > extra.size()) break;
        if (id == 0x0001) {
          const unsigned char* q = &extra[p + 4];
          std::size_t resta = len;
          auto tirar = [&](zip_uint64_t& v) {
            if (resta < 8) return false;
            v = le64(q);
            q += 8;
            resta -= 8;
            return true;
          };
          if ((u && !tirar(c.tamanho)) || (k && !tirar(c.comprimido)) || (o && !tirar(c.offset)))
            return std::nullopt;
          achou = true;
          break;
        }
        p += 4 + len;
      }
      if (!achou) return std::nullopt;
    }
    r.push_back(c);
  }
  return r;
}

// The records libzip reads: the end record nearest the end of the archive
// whose directory agrees with libzip on every entry.
std::optional<std::vector<RegistroCentral>> ler_diretorio_central(int fd, zip_uint64_t total, zip_t* za,
                                                                 zip_uint64_t n) {
  if (total < 22) return std::nullopt;
  std::size_t cauda = static_cast<std::size_t>(std::min<zip_uint64_t>(total, 22 + 65535 + 20));
  std::vector<unsigned char> b(cauda);
  zip_uint64_t base = total - cauda;
  if (!ler_tudo_em(fd, b.data(), cauda, base)) return std::nullopt;
  for (std::size_t p = cauda - 22 + 1; p-- > 0;) {
    if (le32(&b[p]) != 0x06054b50) continue;
    zip_uint64_t entradas = le16(&b[p + 10]);
    zip_uint64_t tamanho = le32(&b[p + 12]);
    zip_uint64_t inicio = le32(&b[p + 16]);
    if (entradas == 0xFFFF || tamanho == 0xFFFFFFFFu || inicio == 0xFFFFFFFFu) {
      // ZIP64: the locator sits right before the end record.
      if (p < 20 || le32(&b[p - 20]) != 0x07064b50) continue;
      zip_uint64_t pos64 = le64(&b[p - 20 + 8]);
      unsigned char e[56];
      if (pos64 > total || total - pos64 < sizeof e || !ler_tudo_em(fd, e, sizeof e, pos64) ||
          le32(e) != 0x06064b50)
        continue;
      entradas = le64(e + 32);
      tamanho = le64(e + 40);
      inicio = le64(e + 48);
    }
    if (entradas != n) continue;
    auto r = ler_registros(fd, total, inicio, tamanho, n);
    if (!r) continue;
    bool confere = true;
    for (zip_uint64_t i = 0; i < n && confere; ++i) {
      zip_stat_t st;
      const RegistroCentral& c = (*r)[i];
      confere = zip_stat_index(za, i, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) &&
                (st.valid & ZIP_STAT_CRC) && st.size == c.tamanho && st.comp_size == c.comprimido && st.crc == c.crc;
    }
    if (confere) return r;
  }
  return std::nullopt;
}

// ---- the destination, walked through descriptors ------------------------
//
// Every folder below the destination is reached from the destination's own
// descriptor, one component at a time with O_NOFOLLOW, so no write passes
// through a link that is already there (a Wine prefix's "dosdevices/z:" is
// a link to "/"). Files are written to a temporary name in their folder and
// renamed into place in that same folder.

constexpr std::string_view PREFIXO_TEMP = ".corvanta-";
constexpr std::string_view SUFIXO_TEMP = ".tmp";

// This process's part of the temporary names: a token fresh for every run
// plus the process id, so the leftovers of a killed run (even one that had
// the same pid) are told apart from the files being written now.
std::string marca_processo() {
  static const std::string token = [] {
    std::random_device rd;
    std::uint64_t v = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    char t[17];
    std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(v));
    return std::string(t);
  }();
  return token + "-" + std::to_string(::getpid());
}

bool eh_temporario(std::string_view nome) {
  return nome.size() > PREFIXO_TEMP.size() + SUFIXO_TEMP.size() && nome.substr(0, PREFIXO_TEMP.size()) == PREFIXO_TEMP &&
         nome.substr(nome.size() - SUFIXO_TEMP.size()) == SUFIXO_TEMP;
}

// Removes the temporary files that an extraction killed mid-way left in the
// folder (those of this process's own running extractions stay).
void remover_temporarios_antigos(int pasta) {
  int d = ::dup(pasta);
  if (d < 0) return;
  DIR* dir = ::fdopendir(d);
  if (!dir) {
    ::close(d);
    return;
  }
  ::rewinddir(dir);
  const std::string meu = std::string(PREFIXO_TEMP) + marca_processo() + "-";
  std::vector<std::string> velhos;
  while (dirent* e = ::readdir(dir)) {
    std::string_view n = e->d_name;
    if (eh_temporario(n) && n.substr(0, meu.size()) != meu) velhos.emplace_back(n);
  }
  ::closedir(dir);
  for (const auto& n : velhos) ::unlinkat(pasta, n.c_str(), 0);
}

std::vector<std::string_view> componentes(std::string_view rel) {
  std::vector<std::string_view> r;
  std::size_t i = 0;
  while (i <= rel.size()) {
    auto f = rel.find('/', i);
    if (f == std::string_view::npos) f = rel.size();
    auto c = rel.substr(i, f - i);
    if (!c.empty() && c != ".") r.push_back(c);
    i = f + 1;
  }
  return r;
}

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

std::atomic<std::uint64_t> contador_temp{0};

// Files below this size under a new name are written unnamed and linked.
constexpr zip_uint64_t LIMITE_ANONIMO = 1u << 20;

class Extracao {
 public:
  Extracao(const fs::path& arquivo, const fs::path& destino, const OpcoesExtracao& op)
      : arquivo_(arquivo), destino_(destino), op_(op) {}

  std::optional<ErroExtracao> executar();

 private:
  void trabalhar(zip_t* za);
  bool extrair_um(zip_t* za, int pasta, const Entrada& e, std::vector<char>& buf);
  // The folder `rel` below the destination, created when `criar`; `nova` tells
  // whether its last component was created now. Fd{-1} with the error set.
  Fd abrir_pasta(const std::string& rel, bool criar, bool* nova, ErroExtracao& erro);
  void falhar(ErroExtracao e) {
    std::lock_guard<std::mutex> l(m_);
    if (!erro_) erro_ = std::move(e);
    falhou_.store(true);
  }
  void avancar() {
    std::uint64_t f = ++feitos_;
    if (op_.progresso) {
      std::lock_guard<std::mutex> l(m_progresso_);
      // Reports a count that never goes back even when workers finish out of order.
      if (f > reportado_) reportado_ = f;
      op_.progresso(reportado_, total_);
    }
  }
  std::string caminho(const std::string& rel) const { return (destino_ / rel).string(); }

  const fs::path& arquivo_;
  const fs::path& destino_;
  const OpcoesExtracao& op_;
  Fd raiz_;
  std::uint64_t total_ = 0;
  std::vector<Entrada> arquivos_;
  // Runs of arquivos_ that share a folder: workers take whole runs, so two
  // workers rarely create files in the same folder at once.
  std::vector<std::pair<std::size_t, std::size_t>> lotes_;
  std::atomic<std::size_t> proximo_{0};
  std::atomic<std::uint64_t> feitos_{0};
  std::uint64_t reportado_ = 0;
  std::atomic<bool> falhou_{false};
  // New names are first written unnamed (O_TMPFILE), then linked by their
  // descriptor's /proc name.
  std::atomic<bool> anonimos_{false};
  std::mutex m_, m_progresso_;
  std::optional<ErroExtracao> erro_;
};

Fd Extracao::abrir_pasta(const std::string& rel, bool criar, bool* nova, ErroExtracao& erro) {
  if (nova) *nova = false;
  Fd atual(::fcntl(raiz_.fd, F_DUPFD_CLOEXEC, 0));
  if (atual.fd < 0) {
    erro = {"erro ao abrir a pasta '" + destino_.string() + "': " + std::strerror(errno), false};
    return Fd();
  }
  std::string feito;
  for (std::string_view c : componentes(rel)) {
    std::string comp(c);
    feito += (feito.empty() ? "" : "/") + comp;
    bool criada = false;
    if (criar) {
      if (::mkdirat(atual.fd, comp.c_str(), 0777) == 0) {
        criada = true;
      } else if (errno != EEXIST) {
        erro = {"erro ao criar a pasta '" + caminho(feito) + "': " + std::strerror(errno), false};
        return Fd();
      }
    }
    int f = ::openat(atual.fd, comp.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (f < 0) {
      int er = errno;
      struct stat st {};
      if (::fstatat(atual.fd, comp.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        erro = {"a pasta de destino contém um link no caminho de uma entrada: '" + caminho(feito) + "'", false};
      else
        erro = {"erro ao criar a pasta '" + caminho(feito) + "': " + std::strerror(er), false};
      return Fd();
    }
    atual = Fd(f);
    if (nova) *nova = criada;
  }
  return atual;
}

bool Extracao::extrair_um(zip_t* za, int pasta, const Entrada& e, std::vector<char>& buf) {
  const std::string rel = e.relativo();
  zip_file_t* zf = zip_fopen_index(za, e.indice, 0);
  if (!zf) {
    zip_error_t* ze = zip_get_error(za);
    int c = zip_error_code_zip(ze);
    falhar({"erro ao ler a entrada '" + rel + "': " + zip_error_strerror(ze), erro_de_formato(c)});
    return false;
  }
  // Written whole before it gets its final name: a run killed mid-way never
  // leaves a truncated file under its final name, a failure keeps the old
  // file, and a link at the final name is replaced, never followed. A small
  // file under a new name is written unnamed and linked into place (nothing
  // is left behind by a kill, and it saves the rename); the others get a
  // temporary name in the folder, renamed over the final one.
  std::string temp;
  auto nomear_temp = [&] {
    temp = std::string(PREFIXO_TEMP) + marca_processo() + "-" + std::to_string(contador_temp++) +
           std::string(SUFIXO_TEMP);
  };
  int fd = -1;
  // Only small files: there the saved rename counts, while large ones
  // measured slower written unnamed on ext4.
  if (e.tamanho < LIMITE_ANONIMO && anonimos_.load(std::memory_order_relaxed)) {
    fd = ::openat(pasta, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Not supported here (file system or kernel): the named road from now on.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
      anonimos_.store(false, std::memory_order_relaxed);
  }
  const bool anonimo = fd >= 0;
  if (!anonimo) {
    nomear_temp();
    fd = ::openat(pasta, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    int er = errno;
    zip_fclose(zf);
    falhar({"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    return false;
  }
  auto desistir = [&](std::optional<ErroExtracao> erro) {
    if (zf) zip_fclose(zf);
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlinkat(pasta, temp.c_str(), 0);
    if (erro) falhar(std::move(*erro));
    return false;
  };
  zip_uint64_t escritos = 0;
  for (;;) {
    if (falhou_.load(std::memory_order_relaxed)) return desistir(std::nullopt);
    zip_int64_t r = zip_fread(zf, buf.data(), buf.size());
    if (r < 0) {
      zip_error_t* ze = zip_file_get_error(zf);
      return desistir(ErroExtracao{"entrada corrompida '" + rel + "': " + zip_error_strerror(ze),
                                   erro_de_formato(zip_error_code_zip(ze))});
    }
    if (r == 0) break;
    std::size_t n = static_cast<std::size_t>(r);
    // The declared size is a limit: an entry that expands further is refused
    // before its excess reaches the disk.
    if (n > e.tamanho - escritos)
      return desistir(ErroExtracao{"entrada corrompida '" + rel + "': os dados passam do tamanho declarado (" +
                                       std::to_string(e.tamanho) + " bytes)",
                                   true});
    escritos += n;
    const char* p = buf.data();
    while (n > 0) {
      ssize_t w = ::write(fd, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        int er = w < 0 ? errno : EIO;
        return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  }
  int c = zip_fclose(zf);
  zf = nullptr;
  if (c != 0) return desistir(ErroExtracao{"entrada corrompida '" + rel + "': " + texto_zip(c), erro_de_formato(c)});
  if (escritos != e.tamanho)
    return desistir(ErroExtracao{"entrada corrompida '" + rel + "': " + std::to_string(escritos) + " bytes de " +
                                     std::to_string(e.tamanho) + " declarados",
                                 true});
  if (anonimo) {
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, pasta, e.nome.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      int fechou = ::close(fd);
      fd = -1;
      if (fechou == 0) return true;
      int er = errno;
      ::unlinkat(pasta, e.nome.c_str(), 0);  // the name was free: nothing of the player's goes
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    }
    int er = errno;
    if (er != EEXIST)
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    nomear_temp();
    if (::linkat(AT_FDCWD, proc, pasta, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      er = errno;
      temp.clear();
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    }
  }
  int fechou = ::close(fd);
  fd = -1;
  if (fechou != 0) return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(errno), false});
  if (::renameat(pasta, temp.c_str(), pasta, e.nome.c_str()) != 0)
    return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(errno), false});
  return true;
}

void Extracao::trabalhar(zip_t* za) {
  // 256 KiB pieces: larger write() calls cost far more kernel time per byte
  // on some systems (1 MiB writes measured about ten times slower per byte).
  std::vector<char> buf(256 << 10);
  for (;;) {
    if (falhou_.load()) return;
    std::size_t l = proximo_++;
    if (l >= lotes_.size()) return;
    ErroExtracao erro;
    Fd pasta = abrir_pasta(arquivos_[lotes_[l].first].pasta, false, nullptr, erro);
    if (pasta.fd < 0) {
      falhar(std::move(erro));
      return;
    }
    for (std::size_t i = lotes_[l].first; i < lotes_[l].second; ++i) {
      if (!extrair_um(za, pasta.fd, arquivos_[i], buf)) return;
      avancar();
    }
  }
}

std::optional<ErroExtracao> Extracao::executar() {
  Descritor desc;
  Arquivo principal;
  ErroExtracao erro;
  if (!abrir_descritor(arquivo_, desc, erro)) return erro;
  // An empty file, or an archive with nothing but its end record, is no
  // archive of anything: installing it would report success and write nothing.
  if (desc.tamanho == 0) return ErroExtracao{"arquivo ZIP vazio '" + arquivo_.string() + "'", true};
  if (!abrir(arquivo_, desc, principal, erro)) return erro;
  zip_t* za = principal.za;
  zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0) return ErroExtracao{"arquivo ZIP ilegível '" + arquivo_.string() + "'", true};
  if (n == 0) {
    if (op_.aceitar_vazio && diretorio_vazio_valido(desc.fd, desc.tamanho)) return std::nullopt;
    return ErroExtracao{"arquivo ZIP sem entradas '" + arquivo_.string() + "'", true};
  }
  total_ = static_cast<std::uint64_t>(n);

  // Names first: nothing is written unless every entry is safe.
  std::vector<std::string> nomes;
  std::vector<zip_uint64_t> tamanhos;
  nomes.reserve(total_);
  for (zip_uint64_t i = 0; i < total_; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      zip_error_t* ze = zip_get_error(za);
      return ErroExtracao{std::string("entrada ilegível: ") + zip_error_strerror(ze),
                          erro_de_formato(zip_error_code_zip(ze))};
    }
    if (!(st.valid & ZIP_STAT_SIZE))
      return ErroExtracao{"entrada sem tamanho declarado: '" + std::string(st.name) + "'", true};
    std::string nome = st.name;
    std::replace(nome.begin(), nome.end(), '\\', '/');
    if (!nome_entrada_seguro(nome))
      return ErroExtracao{"nome de entrada inseguro no arquivo ZIP: '" + std::string(st.name) + "'", false};
    zip_uint8_t so = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(za, i, 0, &so, &atributos) == 0 && so == ZIP_OPSYS_UNIX &&
        ((atributos >> 16) & S_IFMT) == S_IFLNK)
      return ErroExtracao{"o arquivo ZIP contém um link: '" + std::string(st.name) + "'", false};
    tamanhos.push_back(st.size);
    nomes.push_back(std::move(nome));
  }

  // Entries whose data overlap (many entries naming one stream) are refused.
  {
    auto registros = ler_diretorio_central(desc.fd, desc.tamanho, za, total_);
    if (!registros)
      return ErroExtracao{"diretório central inconsistente no arquivo ZIP '" + arquivo_.string() + "'", true};
    std::vector<zip_uint64_t> ordem(total_);
    for (zip_uint64_t i = 0; i < total_; ++i) ordem[i] = i;
    std::sort(ordem.begin(), ordem.end(),
              [&](zip_uint64_t a, zip_uint64_t b) { return (*registros)[a].offset < (*registros)[b].offset; });
    zip_uint64_t fim_anterior = 0;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
      const RegistroCentral& r = (*registros)[ordem[k]];
      if (k > 0 && r.offset < fim_anterior)
        return ErroExtracao{"entradas sobrepostas no arquivo ZIP: '" + nomes[ordem[k - 1]] + "' e '" +
                                nomes[ordem[k]] + "'",
                            true};
      // The local header takes at least 30 bytes before the data.
      zip_uint64_t fim = r.offset + 30 + r.comprimido;
      fim_anterior = fim < r.offset ? std::numeric_limits<zip_uint64_t>::max() : fim;
    }
  }

  std::string raiz;
  if (op_.remover_raiz_comum) raiz = raiz_comum(nomes).value_or("");

  std::set<std::string> pastas;
  std::uint64_t so_contam = 0;
  for (zip_uint64_t i = 0; i < total_; ++i) {
    std::string_view nome = nomes[i];
    if (!raiz.empty() && nome.substr(0, raiz.size()) == raiz) {
      nome.remove_prefix(raiz.size());
      // "Raiz//etc/x" would become an absolute name once the root is gone.
      if (!nome_entrada_seguro(nome))
        return ErroExtracao{"nome de entrada inseguro no arquivo ZIP: '" + nomes[i] + "'", false};
    }
    bool vazio = std::all_of(nome.begin(), nome.end(), [](char c) {
      return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    auto partes = componentes(nome);
    if (vazio || partes.empty()) {
      ++so_contam;
      continue;
    }
    std::string pasta;
    std::size_t ate = nome.back() == '/' ? partes.size() : partes.size() - 1;
    for (std::size_t k = 0; k < ate; ++k) pasta += (k ? "/" : "") + std::string(partes[k]);
    pastas.insert(pasta);
    if (nome.back() == '/') {
      ++so_contam;
    } else {
      arquivos_.push_back({i, pasta, std::string(partes.back()), tamanhos[i]});
    }
  }
  // A name that appears twice: the later entry wins, as when writing in
  // archive order (workers run side by side, so drop the earlier copies).
  {
    std::map<std::string, std::size_t> ultimo;
    for (std::size_t k = 0; k < arquivos_.size(); ++k) ultimo[arquivos_[k].relativo()] = k;
    if (ultimo.size() != arquivos_.size()) {
      std::vector<Entrada> unicos;
      for (std::size_t k = 0; k < arquivos_.size(); ++k) {
        if (ultimo[arquivos_[k].relativo()] == k) unicos.push_back(arquivos_[k]);
        else ++so_contam;
      }
      arquivos_ = std::move(unicos);
    }
  }
  std::uint64_t bytes_total = 0;
  for (const auto& e : arquivos_) bytes_total += e.tamanho;
  {
    constexpr std::size_t MAXIMO_LOTE = 128;
    constexpr zip_uint64_t MAXIMO_BYTES_LOTE = 4u << 20;
    std::map<std::string, std::vector<std::size_t>> por_pasta;
    std::vector<const std::string*> ordem;
    for (std::size_t k = 0; k < arquivos_.size(); ++k) {
      auto [it, novo] = por_pasta.try_emplace(arquivos_[k].pasta);
      if (novo) ordem.push_back(&it->first);
      it->second.push_back(k);
    }
    std::vector<Entrada> ordenados;
    ordenados.reserve(arquivos_.size());
    for (const std::string* p : ordem) {
      const auto& ks = por_pasta[*p];
      // A run ends after MAXIMO_LOTE files or MAXIMO_BYTES_LOTE bytes, so
      // large files still spread over the workers.
      std::size_t inicio = ordenados.size();
      zip_uint64_t bytes = 0;
      for (std::size_t k : ks) {
        ordenados.push_back(arquivos_[k]);
        bytes += arquivos_[k].tamanho;
        if (ordenados.size() - inicio >= MAXIMO_LOTE || bytes >= MAXIMO_BYTES_LOTE) {
          lotes_.push_back({inicio, ordenados.size()});
          inicio = ordenados.size();
          bytes = 0;
        }
      }
      if (ordenados.size() > inicio) lotes_.push_back({inicio, ordenados.size()});
    }
    arquivos_ = std::move(ordenados);
  }

  raiz_ = Fd(::open(destino_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (raiz_.fd < 0) return ErroExtracao{"erro ao abrir a pasta '" + destino_.string() + "': " + std::strerror(errno), false};

  // The declared sizes must fit in the free space (each file rounded up to
  // whole blocks, plus a margin), or nothing is written.
  {
    struct statvfs vfs {};
    if (::fstatvfs(raiz_.fd, &vfs) == 0 && vfs.f_frsize > 0) {
      const std::uint64_t bloco = vfs.f_frsize;
      unsigned __int128 preciso = MARGEM_ESPACO_EXTRACAO;
      for (const auto& e : arquivos_) preciso += (static_cast<unsigned __int128>(e.tamanho) + bloco - 1) / bloco * bloco;
      unsigned __int128 livre = static_cast<unsigned __int128>(vfs.f_bavail) * bloco;
      if (preciso > livre) {
        auto texto = [](unsigned __int128 v) {
          return v > std::numeric_limits<std::uint64_t>::max() ? std::string("mais de 2^64")
                                                               : std::to_string(static_cast<std::uint64_t>(v));
        };
        return ErroExtracao{"espaço livre insuficiente em '" + destino_.string() + "': a extração precisa de " +
                                texto(preciso) + " bytes e há " + texto(livre) + " livres",
                            false};
      }
    }
  }

  // Folders, before any file: one that passes through a link fails here.
  for (const auto& p : pastas) {
    bool nova = false;
    Fd f = abrir_pasta(p, true, &nova, erro);
    if (f.fd < 0) return erro;
    if (!nova) remover_temporarios_antigos(f.fd);
  }
  for (std::uint64_t k = 0; k < so_contam; ++k) avancar();

  // Unnamed files need /proc to be linked by their descriptor.
  anonimos_ = ::access("/proc/self/fd", X_OK) == 0;
  unsigned threads = op_.threads;
  if (threads == 0) {
    // Beyond a few workers the file system's own locks serialise creating
    // files, and each worker parses the central directory once more.
    threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // Small archives are not worth the extra opens.
    if (arquivos_.size() < 16 && bytes_total < (64u << 20)) threads = 1;
  }
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, lotes_.size())));

  std::vector<std::unique_ptr<Arquivo>> extras;
  for (unsigned t = 1; t < threads; ++t) {
    auto a = std::make_unique<Arquivo>();
    ErroExtracao e;
    if (!abrir(arquivo_, desc, *a, e)) break;  // fewer workers; the first one still does it all
    extras.push_back(std::move(a));
  }
  std::vector<std::thread> ts;
  for (auto& a : extras) {
    zip_t* z = a->za;
    try {
      ts.emplace_back([this, z] { trabalhar(z); });
    } catch (const std::system_error&) {
      break;
    }
  }
  trabalhar(za);
  for (auto& t : ts) t.join();
  if (erro_) return erro_;
  // On the disk before the caller deletes the archive: after a power loss
  // the archive is either still there or its files are whole.
  if (op_.sincronizar && ::syncfs(raiz_.fd) != 0)
    return ErroExtracao{"erro ao gravar os arquivos em '" + destino_.string() + "': " + std::strerror(errno), false};
  return std::nullopt;
}

}  // namespace

std::optional<ErroExtracao> extrair_zip(const fs::path& arquivo, const fs::path& destino,
                                        const OpcoesExtracao& opcoes) {
  Extracao x(arquivo, destino, opcoes);
  return x.executar();
}

}  // namespace corvanta
