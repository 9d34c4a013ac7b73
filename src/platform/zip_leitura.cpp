// Reading the archive: a pread source over one descriptor shared by every
// handle, the central directory read by us and checked against libzip, and
// where each entry's data start.
#include "platform/zip_interno.hpp"

#include "platform/leitura_posicional.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace corvanta::zip_interno {

bool erro_de_formato(int codigo) {
  switch (codigo) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
    case ZIP_ER_MULTIDISK:
    // A ZIP64 field the record announces and lacks.
    case ZIP_ER_NOENT:
    // Offsets no file can hold, from the records: libzip's own check, or
    // the pread source refusing to seek there.
    case ZIP_ER_SEEK:
    case ZIP_ER_INVAL:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    // An encrypted entry: the launcher never has its password.
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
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
  int fd = -1;
  zip_uint64_t tamanho = 0;
  zip_uint64_t pos = 0;
  zip_error_t erro;
  // Small reads (the central directory, entry by entry; local headers) are
  // served from one window read ahead, so they cost one pread per window.
  std::vector<char> janela;
  zip_uint64_t janela_inicio = 0;
  // While `observar` is set, the first place libzip seeks to from the start
  // of the archive (see OffsetsLibzip).
  bool observar = false;
  std::optional<zip_uint64_t> visto;
};

namespace {

constexpr std::size_t TAMANHO_JANELA = 64 * 1024;

zip_int64_t ler_em(FontePread* f, void* data, std::size_t n, zip_uint64_t pos) {
  for (;;) {
    ssize_t r = pread_posicional(f->fd, data, n, static_cast<off_t>(pos));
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
      if (f->observar && len >= sizeof(zip_source_args_seek_t)) {
        // The place is all that is wanted: libzip is stopped there, before
        // it reads anything (see OffsetsLibzip).
        const auto* a = static_cast<const zip_source_args_seek_t*>(data);
        if (a->whence == SEEK_SET) {
          f->visto = static_cast<zip_uint64_t>(a->offset);
          zip_error_set(&f->erro, ZIP_ER_CANCELLED, 0);
          return -1;
        }
      }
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

}  // namespace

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
  auto* f = new FontePread();
  f->fd = d.fd;
  f->tamanho = d.tamanho;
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
  a.fonte = f;
  return true;
}

// ---- the central directory, read by us ----------------------------------
//
// libzip does not tell where an entry's data lie; the extraction needs it to
// read the entries itself (zip_entrada.cpp) and to refuse entries that share
// their bytes (one small deflated stream named by many entries expands
// without end). So the directory is read again here, and only a directory
// that is the one libzip read is used: see ler_diretorio_central.

namespace {

// Record sizes and signatures of the archive's end.
constexpr std::size_t FIM_CENTRAL = 22;     // end of central directory record
constexpr std::size_t LOCALIZADOR64 = 20;   // ZIP64 end of central directory locator
constexpr std::size_t FIM_CENTRAL64 = 56;   // ZIP64 end record, without its extensible data
constexpr std::size_t REGISTRO_CENTRAL = 46;
// Where libzip looks for end records: the last 64 KiB (the longest comment)
// plus an end record and a locator.
constexpr std::size_t CAUDA = 65535 + FIM_CENTRAL + LOCALIZADOR64;
constexpr std::uint32_t ASSINATURA_FIM = 0x06054b50, ASSINATURA_LOCALIZADOR64 = 0x07064b50,
                        ASSINATURA_FIM64 = 0x06064b50, ASSINATURA_CENTRAL = 0x02014b50;
constexpr zip_uint64_t MAXIMO_INT64 = 0x7FFFFFFFFFFFFFFFull;

// A read of `n` bytes at `pos` that the file could not give: a fault of the
// disk sets `falha` (ZIP_ER_READ and its errno), the file ending first does not.
bool ler_ou_falhar(int fd, void* dados, std::size_t n, zip_uint64_t pos, FalhaLeitura& falha) {
  if (ler_tudo_em(fd, dados, n, pos)) return true;
  if (errno != 0) falha = {ZIP_ER_READ, errno};
  return false;
}

}  // namespace

// Whether the archive is exactly an empty one: its last end record counts
// no entry on one disk, its directory is empty and starts right where the
// record does, and its comment reaches the end of the file. libzip opens
// far more than that with no entries (bytes before the record, a record
// that claims a directory it does not hold).
std::optional<bool> diretorio_vazio_valido(int fd, zip_uint64_t total, FalhaLeitura& falha) {
  if (total < FIM_CENTRAL) return false;
  std::size_t cauda = static_cast<std::size_t>(std::min<zip_uint64_t>(total, FIM_CENTRAL + 65535));
  std::vector<unsigned char> b(cauda);
  zip_uint64_t base = total - cauda;
  if (!ler_ou_falhar(fd, b.data(), cauda, base, falha)) {
    if (falha.codigo != 0) return std::nullopt;
    return false;
  }
  for (std::size_t p = cauda - FIM_CENTRAL + 1; p-- > 0;) {
    if (le32(&b[p]) != ASSINATURA_FIM) continue;
    const zip_uint64_t pos = base + p;
    return le16(&b[p + 4]) == 0 && le16(&b[p + 6]) == 0 && le16(&b[p + 8]) == 0 && le16(&b[p + 10]) == 0 &&
           le32(&b[p + 12]) == 0 && le32(&b[p + 16]) == pos && pos + FIM_CENTRAL + le16(&b[p + 20]) == total;
  }
  return false;
}

namespace {

// Sequential reads of one region through a window, one pread per window.
class LeitorRegiao {
 public:
  LeitorRegiao(int fd, zip_uint64_t inicio, zip_uint64_t fim, FalhaLeitura& falha)
      : fd_(fd), pos_(inicio), fim_(fim), falha_(falha) {}
  // The bytes of the region not read yet.
  zip_uint64_t resta() const { return (fim_ - pos_) + (buf_.size() - i_); }
  // False when the region (or the file) ends first, or a read fails (then
  // with the failure set).
  bool ler(void* dados, std::size_t n) {
    if (n > resta()) return false;
    auto* d = static_cast<unsigned char*>(dados);
    while (n > 0) {
      if (i_ == buf_.size() && !encher()) return false;
      std::size_t c = std::min(n, buf_.size() - i_);
      if (d) {
        std::memcpy(d, buf_.data() + i_, c);
        d += c;
      }
      i_ += c;
      n -= c;
    }
    return true;
  }
  bool pular(std::size_t n) { return ler(nullptr, n); }

 private:
  bool encher() {
    std::size_t k = static_cast<std::size_t>(std::min<zip_uint64_t>(TAMANHO_JANELA, fim_ - pos_));
    buf_.resize(k);
    i_ = 0;
    if (k == 0 || !ler_ou_falhar(fd_, buf_.data(), k, pos_, falha_)) {
      buf_.clear();
      return false;
    }
    pos_ += k;
    return true;
  }

  int fd_;
  zip_uint64_t pos_, fim_;
  FalhaLeitura& falha_;
  std::vector<unsigned char> buf_;
  std::size_t i_ = 0;
};

// The data of the first extra field `id` in a record's extra bytes.
std::optional<std::string_view> campo_extra(const std::vector<unsigned char>& extra, std::uint16_t id) {
  for (std::size_t p = 0; p + 4 <= extra.size();) {
    std::uint16_t i = le16(&extra[p]), len = le16(&extra[p + 2]);
    if (p + 4 + len > extra.size()) break;
    if (i == id) return std::string_view(reinterpret_cast<const char*>(&extra[p + 4]), len);
    p += 4 + len;
  }
  return std::nullopt;
}

// Where libzip reads each entry from. It tells no offset, but when it opens
// an entry's raw data (zip_fopen_index) it seeks its source to the entry's
// local header first, before anything else: that place, seen at our source,
// is libzip's offset of the entry, and the source refuses the seek, so the
// open fails there having read nothing (it costs an allocation or two, not
// a read). An entry of no compressed bytes is read from nowhere (libzip
// opens it without seeking): it has no offset to compare, and its file is
// empty whatever the directory says. Asked for each entry at most once,
// when a record of that index is compared.
class OffsetsLibzip {
 public:
  static constexpr zip_uint64_t SEM_DADOS = ~zip_uint64_t{0};

  OffsetsLibzip(Arquivo& a, zip_uint64_t n)
      : a_(a), offsets_(static_cast<std::size_t>(n)), sabidos_(static_cast<std::size_t>(n)) {}

  // libzip's offset of entry i (SEM_DADOS: none), or nullopt with `falha` set.
  std::optional<zip_uint64_t> de(zip_uint64_t i, FalhaLeitura& falha) {
    if (sabidos_[i]) return offsets_[i];
    FontePread& f = *a_.fonte;
    f.visto.reset();
    f.observar = true;
    zip_file_t* zf = zip_fopen_index(a_.za, i, ZIP_FL_COMPRESSED | ZIP_FL_ENCRYPTED);
    f.observar = false;
    int codigo = 0;
    if (zf) {
      zip_fclose(zf);
    } else {
      codigo = zip_error_code_zip(zip_get_error(a_.za));
      zip_error_clear(a_.za);
    }
    zip_stat_t st;
    if (f.visto) {
      offsets_[i] = *f.visto;
    } else if (codigo == 0 && zip_stat_index(a_.za, i, ZIP_FL_ENC_RAW, &st) == 0 &&
               (st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size == 0) {
      offsets_[i] = SEM_DADOS;
    } else {
      // libzip reads this entry's data from a place we did not see: nothing
      // to check the directory against.
      falha = {codigo != 0 ? codigo : ZIP_ER_INCONS, 0};
      return std::nullopt;
    }
    sabidos_[i] = true;
    return offsets_[i];
  }

 private:
  Arquivo& a_;
  std::vector<zip_uint64_t> offsets_;
  std::vector<bool> sabidos_;
};

// Whether a record of ours is libzip's entry `i`: the offset libzip reads it
// from, the name libzip reports, the sizes, the CRC, the method, encryption
// and attributes agree. (In this libzip all but the offset is read when the
// archive is opened: asking costs no time-zone lookup.)
bool confere_com_libzip(zip_t* za, zip_uint64_t i, zip_uint64_t offset, const RegistroCentral& c, std::string& nome,
                        const std::vector<unsigned char>& extra) {
  if (offset != OffsetsLibzip::SEM_DADOS && offset != c.offset) return false;
  zip_stat_t st;
  if (zip_stat_index(za, i, ZIP_FL_ENC_RAW, &st) != 0) return false;
  if (st.size != c.tamanho || st.comp_size != c.comprimido) return false;
  if ((st.valid & ZIP_STAT_CRC) && st.crc != c.crc) return false;
  // An AES entry's method (99) names the encryption; libzip reports the method inside.
  const bool cifrada = (c.flags & 1u) != 0 || c.metodo == 99;
  if (cifrada != (st.encryption_method != ZIP_EM_NONE) || (!cifrada && st.comp_method != c.metodo)) return false;
  zip_uint8_t so = 0;
  zip_uint32_t atributos = 0;
  if (zip_file_get_external_attributes(za, i, 0, &so, &atributos) != 0 || so != c.so || atributos != c.atributos)
    return false;
  // libzip turns NUL bytes of a name into blanks, and takes the UTF-8 name
  // of a Unicode path field (0x7075: version 1, the CRC-32 of the stored
  // name, the name) whose CRC is the stored name's.
  std::replace(nome.begin(), nome.end(), '\0', ' ');
  if (nome == st.name) return true;
  auto campo = campo_extra(extra, 0x7075);
  return campo && campo->size() > 5 && (*campo)[0] == 1 &&
         le32(reinterpret_cast<const unsigned char*>(campo->data() + 1)) ==
             static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(nome.data()), static_cast<uInt>(nome.size()))) &&
         campo->substr(5) == st.name;
}

// The `n` records of the directory that starts at `inicio` and takes
// exactly `tamanho` bytes (as libzip requires), each one libzip's entry of
// the same index. nullopt when it is not libzip's directory, or when a read
// failed (`falha` set).
std::optional<std::vector<RegistroCentral>> ler_registros(int fd, zip_uint64_t total_arquivo, zip_uint64_t inicio,
                                                         zip_uint64_t tamanho, zip_uint64_t n, zip_t* za,
                                                         OffsetsLibzip& offsets, FalhaLeitura& falha) {
  if (inicio > total_arquivo || tamanho > total_arquivo - inicio || n > tamanho / REGISTRO_CENTRAL) return std::nullopt;
  LeitorRegiao l(fd, inicio, inicio + tamanho, falha);
  std::vector<RegistroCentral> r;
  r.reserve(static_cast<std::size_t>(n));
  std::string nome_bruto;
  std::vector<unsigned char> extra;
  for (zip_uint64_t i = 0; i < n; ++i) {
    unsigned char h[REGISTRO_CENTRAL];
    if (!l.ler(h, sizeof h) || le32(h) != ASSINATURA_CENTRAL) return std::nullopt;
    RegistroCentral c;
    c.so = h[5];
    c.flags = le16(h + 8);
    c.metodo = le16(h + 10);
    c.crc = le32(h + 16);
    c.comprimido = le32(h + 20);
    c.tamanho = le32(h + 24);
    std::uint16_t nome = le16(h + 28), n_extra = le16(h + 30), comentario = le16(h + 32);
    c.atributos = le32(h + 38);
    c.offset = le32(h + 42);
    nome_bruto.resize(nome);
    extra.resize(n_extra);
    if (!l.ler(nome_bruto.data(), nome) || !l.ler(extra.data(), n_extra) || !l.pular(comentario))
      return std::nullopt;
    // ZIP64: the fields that hold 0xFFFFFFFF come from the extra field 0x0001, in this order.
    bool u = c.tamanho == 0xFFFFFFFFu, k = c.comprimido == 0xFFFFFFFFu, o = c.offset == 0xFFFFFFFFu;
    if (u || k || o) {
      auto z64 = campo_extra(extra, 0x0001);
      if (!z64) return std::nullopt;
      const unsigned char* q = reinterpret_cast<const unsigned char*>(z64->data());
      std::size_t resta = z64->size();
      auto tirar = [&](zip_uint64_t& v) {
        if (resta < 8) return false;
        v = le64(q);
        q += 8;
        resta -= 8;
        return true;
      };
      if ((u && !tirar(c.tamanho)) || (k && !tirar(c.comprimido)) || (o && !tirar(c.offset))) return std::nullopt;
    }
    auto offset = offsets.de(i, falha);
    if (!offset || !confere_com_libzip(za, i, *offset, c, nome_bruto, extra)) return std::nullopt;
    r.push_back(c);
  }
  if (l.resta() != 0) return std::nullopt;
  return r;
}

// Where an end record at `p` of the archive's tail `b` (which starts at
// `base` in the file) puts its directory, by libzip's rules and in their
// order; nullopt when libzip would not take it (or a read failed: `falha`).
struct DiretorioDeclarado {
  zip_uint64_t inicio, tamanho, entradas;
  bool zip64;
};

std::optional<DiretorioDeclarado> diretorio_declarado(int fd, const std::vector<unsigned char>& b, zip_uint64_t base,
                                                     std::size_t p, FalhaLeitura& falha) {
  const zip_uint64_t pos = base + p;
  DiretorioDeclarado d{};
  // A ZIP64 locator right before the end record comes first: then the disk
  // numbers are the locator's (its 32-bit disk field read as two 16-bit
  // ones, 0xFFFF standing for the ZIP64 end record's own), the figures are
  // the ZIP64 end record's, and the end record's own disk and count fields
  // are not looked at (3MF writers fill them with 0xFFFF).
  if (p >= LOCALIZADOR64 && le32(&b[p - LOCALIZADOR64]) == ASSINATURA_LOCALIZADOR64) {
    const unsigned char* l = &b[p - LOCALIZADOR64];
    zip_uint32_t discos = le16(l + 4), disco_diretorio = le16(l + 6);
    const zip_uint64_t pos64 = le64(l + 8);
    // The ZIP64 end record lies before its locator.
    if (pos64 > MAXIMO_INT64 || pos64 + FIM_CENTRAL64 > pos - LOCALIZADOR64) return std::nullopt;
    unsigned char e[FIM_CENTRAL64];
    if (pos64 >= base) {
      std::memcpy(e, &b[pos64 - base], sizeof e);
    } else if (!ler_ou_falhar(fd, e, sizeof e, pos64, falha)) {
      return std::nullopt;
    }
    if (le32(e) != ASSINATURA_FIM64) return std::nullopt;
    if (discos == 0xFFFF) discos = le32(e + 16);
    if (disco_diretorio == 0xFFFF) disco_diretorio = le32(e + 20);
    if (discos != 0 || disco_diretorio != 0 || le64(e + 24) != le64(e + 32)) return std::nullopt;
    d.entradas = le64(e + 32);
    d.tamanho = le64(e + 40);
    d.inicio = le64(e + 48);
    if (d.inicio > MAXIMO_INT64 || d.inicio + d.tamanho < d.inicio) return std::nullopt;
    // libzip's own bound here adds the tail's start to the ZIP64 record's
    // place in the file; the one below is the one that counts.
    if (d.inicio + d.tamanho > base + pos64) return std::nullopt;
    d.zip64 = true;
  } else {
    // One disk, which holds all of the directory's entries.
    if (le32(&b[p + 4]) != 0 || le16(&b[p + 8]) != le16(&b[p + 10])) return std::nullopt;
    d.entradas = le16(&b[p + 10]);
    d.tamanho = le32(&b[p + 12]);
    d.inicio = le32(&b[p + 16]);
  }
  // The directory ends before its end record, and the comment the record
  // announces is there.
  if (d.inicio + d.tamanho > pos) return std::nullopt;
  if (le16(&b[p + 20]) > b.size() - (p + FIM_CENTRAL)) return std::nullopt;
  return d;
}

// The archive's last bytes, where libzip looks for end records (CAUDA, or
// all of a smaller file); `base` is where they start in the file.
struct Cauda {
  std::vector<unsigned char> b;
  zip_uint64_t base = 0;
};

// False when the file ends first (then without `falha`) or a read fails.
bool ler_cauda(const Descritor& d, Cauda& c, FalhaLeitura& falha) {
  c.b.resize(static_cast<std::size_t>(std::min<zip_uint64_t>(d.tamanho, CAUDA)));
  c.base = d.tamanho - c.b.size();
  return ler_ou_falhar(d.fd, c.b.data(), c.b.size(), c.base, falha);
}

// Calls `f` with the directory of each end record of the tail that libzip
// takes (diretorio_declarado), in libzip's order, from the first, until `f`
// returns false or a read fails (`falha` set).
template <typename F>
void para_cada_fim_aceito(int fd, const Cauda& c, FalhaLeitura& falha, F&& f) {
  // A full tail keeps room for a locator before the first end record.
  for (std::size_t p = c.b.size() == CAUDA ? LOCALIZADOR64 : 0; p + FIM_CENTRAL <= c.b.size(); ++p) {
    if (le32(&c.b[p]) != ASSINATURA_FIM) continue;
    auto dir = diretorio_declarado(fd, c.b, c.base, p, falha);
    if (falha.codigo != 0) return;
    if (dir && !f(*dir)) return;
  }
}

}  // namespace

std::optional<std::size_t> contar_fins_custosos(const Descritor& d, FalhaLeitura& falha) {
  falha = {};
  Cauda c;
  // Too short for an end record, or cut since it was measured: libzip
  // finds none either.
  if (d.tamanho < FIM_CENTRAL || !ler_cauda(d, c, falha))
    return falha.codigo != 0 ? std::nullopt : std::optional<std::size_t>(0);
  // Whether a central record starts at a place, asked once per place.
  std::map<zip_uint64_t, bool> registro_em;
  auto comeca_com_registro = [&](zip_uint64_t inicio) -> std::optional<bool> {
    auto [it, novo] = registro_em.try_emplace(inicio, false);
    if (!novo) return it->second;
    unsigned char s[4];
    // The directory ends before its end record, so its first 4 bytes are in the file.
    if (inicio >= c.base && inicio - c.base + sizeof s <= c.b.size()) {
      std::memcpy(s, &c.b[inicio - c.base], sizeof s);
    } else if (!ler_ou_falhar(d.fd, s, sizeof s, inicio, falha)) {
      return std::nullopt;
    }
    return it->second = le32(s) == ASSINATURA_CENTRAL;
  };
  std::size_t n = 0;
  para_cada_fim_aceito(d.fd, c, falha, [&](const DiretorioDeclarado& dir) {
    // Nothing to read; libzip takes an empty directory as it stands.
    if (dir.tamanho == 0) return true;
    // Room for more entries than a classic record counts is set aside
    // before the first record is read (a ZIP64 record declares up to one per
    // 46 bytes of the archive): that alone is the cost.
    if (dir.entradas > 0xFFFF) {
      ++n;
      return true;
    }
    auto registro = comeca_com_registro(dir.inicio);
    if (registro && *registro) ++n;
    return registro.has_value();  // a failed read ends the walk with `falha` set
  });
  if (falha.codigo != 0) return std::nullopt;
  return n;
}

int ler_cabecalhos_locais(int fd, zip_uint64_t total, std::vector<RegistroCentral>& r,
                          const std::vector<zip_uint64_t>& ordem, zip_uint64_t& indice) {
  // Small entries' headers lie close together: one pread serves many.
  constexpr std::size_t JANELA = 16 * 1024;
  std::vector<unsigned char> janela;
  zip_uint64_t inicio = 0;
  for (zip_uint64_t i : ordem) {
    indice = i;
    const zip_uint64_t off = r[i].offset;
    if (off > total || total - off < CABECALHO_LOCAL) return ZIP_ER_EOF;
    if (janela.empty() || off < inicio || off - inicio > janela.size() - CABECALHO_LOCAL) {
      janela.resize(static_cast<std::size_t>(std::min<zip_uint64_t>(JANELA, total - off)));
      if (!ler_tudo_em(fd, janela.data(), janela.size(), off)) return errno != 0 ? ZIP_ER_READ : ZIP_ER_EOF;
      inicio = off;
    }
    const unsigned char* h = &janela[off - inicio];
    r[i].dados = off + CABECALHO_LOCAL + le16(h + 26) + le16(h + 28);
  }
  return 0;
}

// The records libzip read. The end records in the last 64 KiB of the
// archive are taken in libzip's order (from the first) by its rules
// (diretorio_declarado); each directory they declare is read once, however
// many records declare it. It counts when it holds libzip's number of
// entries (a 16-bit count without ZIP64 records may have wrapped: Info-ZIP
// writes the count modulo 65,536, and libzip then reads records as long as
// the directory's size lasts), its records fill exactly its size, and each
// record is libzip's entry of the same index, read from the same offset
// (confere_com_libzip). Two directories that pass agree on everything the
// extraction reads, so the first one is taken, and only one is held at a time.
std::optional<std::vector<RegistroCentral>> ler_diretorio_central(const Descritor& d, Arquivo& a, zip_uint64_t n,
                                                                 FalhaLeitura& falha) {
  falha = {};
  Cauda c;
  if (d.tamanho < FIM_CENTRAL || !ler_cauda(d, c, falha)) {
    if (falha.codigo == 0) falha = {ZIP_ER_INCONS, 0};
    return std::nullopt;
  }
  OffsetsLibzip offsets(a, n);
  std::set<std::pair<zip_uint64_t, zip_uint64_t>> lidos;
  std::optional<std::vector<RegistroCentral>> r;
  para_cada_fim_aceito(d.fd, c, falha, [&](const DiretorioDeclarado& dir) {
    const bool contagem = dir.zip64 ? dir.entradas == n : n >= dir.entradas && (n - dir.entradas) % 65536 == 0;
    if (!contagem || !lidos.insert({dir.inicio, dir.tamanho}).second) return true;
    r = ler_registros(d.fd, d.tamanho, dir.inicio, dir.tamanho, n, a.za, offsets, falha);
    // On to the next end record while this one's directory is not libzip's.
    return !r && falha.codigo == 0;
  });
  if (falha.codigo != 0) return std::nullopt;
  if (!r) falha = {ZIP_ER_INCONS, 0};
  return r;
}

}  // namespace corvanta::zip_interno
