#include "platform/zip.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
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

struct Entrada {
  zip_uint64_t indice;
  fs::path alvo;
  zip_uint64_t tamanho;
};

std::atomic<std::uint64_t> contador_temp{0};

class Extracao {
 public:
  Extracao(const fs::path& arquivo, const fs::path& destino, const OpcoesExtracao& op)
      : arquivo_(arquivo), destino_(destino), op_(op) {}

  std::optional<ErroExtracao> executar();

 private:
  void trabalhar(zip_t* za);
  bool extrair_um(zip_t* za, const Entrada& e, std::vector<char>& buf);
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

  const fs::path& arquivo_;
  const fs::path& destino_;
  const OpcoesExtracao& op_;
  std::uint64_t total_ = 0;
  std::vector<Entrada> arquivos_;
  // Runs of arquivos_ that share a folder: workers take whole runs, so two
  // workers rarely create files in the same folder at once.
  std::vector<std::pair<std::size_t, std::size_t>> lotes_;
  std::atomic<std::size_t> proximo_{0};
  std::atomic<std::uint64_t> feitos_{0};
  std::uint64_t reportado_ = 0;
  std::atomic<bool> falhou_{false};
  const long pid_ = static_cast<long>(::getpid());
  std::mutex m_, m_progresso_;
  std::optional<ErroExtracao> erro_;
};

bool Extracao::extrair_um(zip_t* za, const Entrada& e, std::vector<char>& buf) {
  zip_file_t* zf = zip_fopen_index(za, e.indice, 0);
  if (!zf) {
    zip_error_t* ze = zip_get_error(za);
    int c = zip_error_code_zip(ze);
    falhar({"erro ao ler a entrada '" + e.alvo.lexically_relative(destino_).string() + "': " + zip_error_strerror(ze),
            erro_de_formato(c)});
    return false;
  }
  // A new file is written in place (O_EXCL: nothing is there to lose and no
  // link to follow); an existing one is replaced whole through a temporary
  // file renamed over it, so a failure leaves the old file intact.
  fs::path temp = e.alvo;
  bool no_lugar = true;
  int fd = ::open(e.alvo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    no_lugar = false;
    temp = e.alvo.parent_path() / (".corvanta-" + std::to_string(pid_) + "-" + std::to_string(contador_temp++) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    int er = errno;
    zip_fclose(zf);
    falhar({"erro ao escrever '" + e.alvo.string() + "': " + std::strerror(er), false});
    return false;
  }
  auto desistir = [&](ErroExtracao erro) {
    ::close(fd);
    ::unlink(temp.c_str());
    falhar(std::move(erro));
    return false;
  };
  for (;;) {
    if (falhou_.load(std::memory_order_relaxed)) {
      zip_fclose(zf);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    zip_int64_t r = zip_fread(zf, buf.data(), buf.size());
    if (r < 0) {
      zip_error_t* ze = zip_file_get_error(zf);
      ErroExtracao erro{"entrada corrompida '" + e.alvo.lexically_relative(destino_).string() +
                            "': " + zip_error_strerror(ze),
                        erro_de_formato(zip_error_code_zip(ze))};
      zip_fclose(zf);
      return desistir(std::move(erro));
    }
    if (r == 0) break;
    const char* p = buf.data();
    std::size_t n = static_cast<std::size_t>(r);
    while (n > 0) {
      ssize_t w = ::write(fd, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        int er = w < 0 ? errno : EIO;
        zip_fclose(zf);
        return desistir({"erro ao escrever '" + e.alvo.string() + "': " + std::strerror(er), false});
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  }
  int c = zip_fclose(zf);
  if (c != 0) return desistir({"entrada corrompida '" + e.alvo.lexically_relative(destino_).string() + "': " +
                                   texto_zip(c),
                               erro_de_formato(c)});
  if (::close(fd) != 0) {
    int er = errno;
    ::unlink(temp.c_str());
    falhar({"erro ao escrever '" + e.alvo.string() + "': " + std::strerror(er), false});
    return false;
  }
  if (!no_lugar && ::rename(temp.c_str(), e.alvo.c_str()) != 0) {
    int er = errno;
    ::unlink(temp.c_str());
    falhar({"erro ao escrever '" + e.alvo.string() + "': " + std::strerror(er), false});
    return false;
  }
  return true;
}

void Extracao::trabalhar(zip_t* za) {
  std::vector<char> buf(1 << 20);
  for (;;) {
    if (falhou_.load()) return;
    std::size_t l = proximo_++;
    if (l >= lotes_.size()) return;
    for (std::size_t i = lotes_[l].first; i < lotes_[l].second; ++i) {
      if (!extrair_um(za, arquivos_[i], buf)) return;
      avancar();
    }
  }
}

std::optional<ErroExtracao> Extracao::executar() {
  Descritor desc;
  Arquivo principal;
  ErroExtracao erro;
  if (!abrir_descritor(arquivo_, desc, erro)) return erro;
  if (!abrir(arquivo_, desc, principal, erro)) return erro;
  zip_t* za = principal.za;
  zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0) return ErroExtracao{"arquivo ZIP ilegível '" + arquivo_.string() + "'", true};
  total_ = static_cast<std::uint64_t>(n);

  // Names first: nothing is written unless every entry is safe.
  std::vector<std::string> nomes;
  std::vector<zip_uint64_t> tamanhos;
  nomes.reserve(total_);
  std::uint64_t bytes_total = 0;
  for (zip_uint64_t i = 0; i < total_; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      zip_error_t* ze = zip_get_error(za);
      return ErroExtracao{std::string("entrada ilegível: ") + zip_error_strerror(ze),
                          erro_de_formato(zip_error_code_zip(ze))};
    }
    std::string nome = st.name;
    std::replace(nome.begin(), nome.end(), '\\', '/');
    if (!nome_entrada_seguro(nome))
      return ErroExtracao{"nome de entrada inseguro no arquivo ZIP: '" + std::string(st.name) + "'", false};
    zip_uint8_t so = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(za, i, 0, &so, &atributos) == 0 && so == ZIP_OPSYS_UNIX &&
        ((atributos >> 16) & S_IFMT) == S_IFLNK)
      return ErroExtracao{"o arquivo ZIP contém um link: '" + std::string(st.name) + "'", false};
    tamanhos.push_back((st.valid & ZIP_STAT_SIZE) ? st.size : 0);
    bytes_total += tamanhos.back();
    nomes.push_back(std::move(nome));
  }

  std::string raiz;
  if (op_.remover_raiz_comum) raiz = raiz_comum(nomes).value_or("");

  std::set<fs::path> pastas;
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
    if (vazio) {
      ++so_contam;
      continue;
    }
    fs::path alvo = destino_ / fs::path(std::string(nome));
    if (nome.back() == '/') {
      pastas.insert(alvo);
      ++so_contam;
    } else {
      pastas.insert(alvo.parent_path());
      arquivos_.push_back({i, alvo, tamanhos[i]});
    }
  }
  // A name that appears twice: the later entry wins, as when writing in
  // archive order (workers run side by side, so drop the earlier copies).
  {
    std::map<fs::path, std::size_t> ultimo;
    for (std::size_t k = 0; k < arquivos_.size(); ++k) ultimo[arquivos_[k].alvo] = k;
    if (ultimo.size() != arquivos_.size()) {
      std::vector<Entrada> unicos;
      for (std::size_t k = 0; k < arquivos_.size(); ++k) {
        if (ultimo[arquivos_[k].alvo] == k) unicos.push_back(arquivos_[k]);
        else ++so_contam;
      }
      arquivos_ = std::move(unicos);
    }
  }
  {
    constexpr std::size_t MAXIMO_LOTE = 128;
    constexpr zip_uint64_t MAXIMO_BYTES_LOTE = 4u << 20;
    std::map<fs::path, std::vector<std::size_t>> por_pasta;
    std::vector<const fs::path*> ordem;
    for (std::size_t k = 0; k < arquivos_.size(); ++k) {
      auto [it, novo] = por_pasta.try_emplace(arquivos_[k].alvo.parent_path());
      if (novo) ordem.push_back(&it->first);
      it->second.push_back(k);
    }
    std::vector<Entrada> ordenados;
    ordenados.reserve(arquivos_.size());
    for (const fs::path* p : ordem) {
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
  for (const auto& p : pastas) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) return ErroExtracao{"erro ao criar a pasta '" + p.string() + "': " + ec.message(), false};
  }
  for (std::uint64_t k = 0; k < so_contam; ++k) avancar();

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
  return std::nullopt;
}

}  // namespace

std::optional<ErroExtracao> extrair_zip(const fs::path& arquivo, const fs::path& destino,
                                        const OpcoesExtracao& opcoes) {
  Extracao x(arquivo, destino, opcoes);
  return x.executar();
}

}  // namespace corvanta
