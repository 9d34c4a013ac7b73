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

namespace {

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
// libzip does not tell where an entry's data lie; the extraction needs it to
// read the entries itself (zip_entrada.cpp) and to refuse entries that share
// their bytes (one small deflated stream named by many entries expands
// without end). So the directory is read again here, and only a directory
// that is the one libzip read is used: see ler_diretorio_central.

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

namespace {

// Sequential reads of one region through a window, one pread per window.
class LeitorRegiao {
 public:
  LeitorRegiao(int fd, zip_uint64_t inicio, zip_uint64_t fim) : fd_(fd), pos_(inicio), fim_(fim) {}
  // The bytes of the region not read yet.
  zip_uint64_t resta() const { return (fim_ - pos_) + (buf_.size() - i_); }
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
    if (k == 0 || !ler_tudo_em(fd_, buf_.data(), k, pos_)) return false;
    pos_ += k;
    i_ = 0;
    return true;
  }

  int fd_;
  zip_uint64_t pos_, fim_;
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

// Whether a record of ours is libzip's entry `i`: the name libzip reports,
// the sizes, the CRC, the method, encryption and attributes agree. (In this
// libzip all of it is read when the archive is opened: asking costs no
// time-zone lookup.)
bool confere_com_libzip(zip_t* za, zip_uint64_t i, const RegistroCentral& c, std::string& nome,
                        const std::vector<unsigned char>& extra) {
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
// the same index.
std::optional<std::vector<RegistroCentral>> ler_registros(int fd, zip_uint64_t total_arquivo, zip_uint64_t inicio,
                                                         zip_uint64_t tamanho, zip_uint64_t n, zip_t* za) {
  if (inicio > total_arquivo || tamanho > total_arquivo - inicio || n > tamanho / 46) return std::nullopt;
  LeitorRegiao l(fd, inicio, inicio + tamanho);
  std::vector<RegistroCentral> r;
  r.reserve(static_cast<std::size_t>(n));
  std::string nome_bruto;
  std::vector<unsigned char> extra;
  for (zip_uint64_t i = 0; i < n; ++i) {
    unsigned char h[46];
    if (!l.ler(h, sizeof h) || le32(h) != 0x02014b50) return std::nullopt;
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
    if (!confere_com_libzip(za, i, c, nome_bruto, extra)) return std::nullopt;
    r.push_back(c);
  }
  if (l.resta() != 0) return std::nullopt;
  return r;
}

// The bytes libzip reads as entry `i`'s data (compressed, and encrypted
// if it is) are those at `dados` in the archive.
bool mesmos_dados_que_libzip(int fd, zip_t* za, zip_uint64_t i, zip_uint64_t dados, zip_uint64_t tamanho) {
  zip_file_t* f = zip_fopen_index(za, i, ZIP_FL_COMPRESSED | ZIP_FL_ENCRYPTED);
  if (!f) return false;
  std::vector<char> a(TAMANHO_JANELA), b(TAMANHO_JANELA);
  zip_uint64_t lidos = 0;
  bool iguais = true;
  for (zip_int64_t r; iguais && (r = zip_fread(f, a.data(), a.size())) != 0;) {
    std::size_t k = static_cast<std::size_t>(r);
    iguais = r > 0 && k <= tamanho - lidos && ler_tudo_em(fd, b.data(), k, dados + lidos) &&
             std::memcmp(a.data(), b.data(), k) == 0;
    lidos += k;
  }
  zip_fclose(f);
  return iguais && lidos == tamanho;
}

}  // namespace

std::optional<zip_uint64_t> inicio_dos_dados(int fd, zip_uint64_t total, zip_uint64_t offset) {
  unsigned char h[CABECALHO_LOCAL];
  if (offset > total || total - offset < sizeof h || !ler_tudo_em(fd, h, sizeof h, offset)) return std::nullopt;
  return offset + sizeof h + le16(h + 26) + le16(h + 28);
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
      errno = 0;
      if (!ler_tudo_em(fd, janela.data(), janela.size(), off)) return errno != 0 ? ZIP_ER_READ : ZIP_ER_EOF;
      inicio = off;
    }
    const unsigned char* h = &janela[off - inicio];
    r[i].dados = off + CABECALHO_LOCAL + le16(h + 26) + le16(h + 28);
  }
  return 0;
}

// The records libzip reads. Every end record in the last 64 KiB of the
// archive (where libzip looks for them) is tried; its directory counts when
// it holds libzip's number of entries (a 16-bit count without ZIP64 records
// may have wrapped: Info-ZIP writes the count modulo 65,536, and libzip
// then reads records as long as the directory's size lasts), its records
// fill exactly its size, and each record is libzip's entry of the same
// index (confere_com_libzip). Two such directories that place an entry's
// data apart are told apart by the bytes libzip reads for that entry.
std::optional<std::vector<RegistroCentral>> ler_diretorio_central(int fd, zip_uint64_t total, zip_t* za,
                                                                 zip_uint64_t n) {
  if (total < 22) return std::nullopt;
  std::size_t cauda = static_cast<std::size_t>(std::min<zip_uint64_t>(total, 22 + 65535 + 20));
  std::vector<unsigned char> b(cauda);
  zip_uint64_t base = total - cauda;
  if (!ler_tudo_em(fd, b.data(), cauda, base)) return std::nullopt;
  std::vector<std::vector<RegistroCentral>> achados;
  for (std::size_t p = cauda - 22 + 1; p-- > 0;) {
    if (le32(&b[p]) != 0x06054b50) continue;
    // One disk: this one holds the directory and all of its entries.
    if (le16(&b[p + 4]) != 0 || le16(&b[p + 6]) != 0 || le16(&b[p + 8]) != le16(&b[p + 10])) continue;
    zip_uint64_t entradas = le16(&b[p + 10]);
    zip_uint64_t tamanho = le32(&b[p + 12]);
    zip_uint64_t inicio = le32(&b[p + 16]);
    // With a ZIP64 locator right before the end record, libzip takes the
    // ZIP64 end record's figures whatever the classic ones say.
    if (p >= 20 && le32(&b[p - 20]) == 0x07064b50) {
      zip_uint64_t pos64 = le64(&b[p - 20 + 8]);
      unsigned char e[56];
      if (pos64 > total || total - pos64 < sizeof e || !ler_tudo_em(fd, e, sizeof e, pos64) ||
          le32(e) != 0x06064b50 || le64(e + 24) != le64(e + 32))
        continue;
      entradas = le64(e + 32);
      tamanho = le64(e + 40);
      inicio = le64(e + 48);
      if (entradas != n) continue;
    } else if (n < entradas || (n - entradas) % 65536 != 0) {
      continue;
    }
    if (auto r = ler_registros(fd, total, inicio, tamanho, n, za)) achados.push_back(std::move(*r));
  }
  if (achados.empty()) return std::nullopt;
  // Agreeing with libzip on everything it tells, directories differ at most
  // in where an entry's data lie.
  for (zip_uint64_t i = 0; i < n && achados.size() > 1; ++i) {
    const zip_uint64_t offset = achados[0][i].offset;
    if (std::all_of(achados.begin(), achados.end(), [&](const auto& d) { return d[i].offset == offset; })) continue;
    std::erase_if(achados, [&](const auto& d) {
      auto dados = inicio_dos_dados(fd, total, d[i].offset);
      return !dados || !mesmos_dados_que_libzip(fd, za, i, *dados, d[i].comprimido);
    });
  }
  if (achados.empty()) return std::nullopt;
  return std::move(achados[0]);
}

}  // namespace corvanta::zip_interno
