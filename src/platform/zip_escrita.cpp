// Writing the archive's files: the plan of one extraction, its workers, and
// each file written whole under a temporary or no name, then put in place.
#include "platform/zip_interno.hpp"

#include <dirent.h>
#include <sched.h>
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

#include "platform/registro_falhas.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace zip_interno {
namespace {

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

std::atomic<std::uint64_t> contador_temp{0};

// The cores this process may run on.
unsigned nucleos() {
  cpu_set_t c;
  CPU_ZERO(&c);
  if (::sched_getaffinity(0, sizeof c, &c) == 0 && CPU_COUNT(&c) > 0) return static_cast<unsigned>(CPU_COUNT(&c));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Files below this size under a new name are written unnamed and linked.
constexpr zip_uint64_t LIMITE_ANONIMO = 1u << 20;

// An entry whose data give fewer bytes than it declares.
ErroExtracao entrada_curta(const std::string& rel, zip_uint64_t dados, zip_uint64_t declarados) {
  return {"entrada corrompida '" + rel + "': " + std::to_string(dados) + " bytes de " + std::to_string(declarados) +
              " declarados",
          true};
}

}  // namespace

zip_t* Extracao::Trabalhador::libzip(Extracao& x) {
  if (za) return za;
  ErroExtracao erro;
  proprio = std::make_unique<Arquivo>();
  if (!abrir(x.arquivo_, *x.desc_, *proprio, erro)) {
    x.falhar(std::move(erro));
    return nullptr;
  }
  return za = proprio->za;
}

bool Extracao::extrair_um(Trabalhador& t, int pasta, const Entrada& e, std::vector<char>& buf) {
  const std::string rel = e.relativo();
  // Stored and deflated entries are read by us; any other kind by libzip.
  const RegistroCentral& reg = registros_[e.indice];
  const bool nosso = LeitorEntrada::lemos(reg);
  zip_file_t* zf = nullptr;
  if (nosso) {
    if (!t.leitor.abrir(reg)) {
      falhar({"erro ao ler a entrada '" + rel + "': " + t.leitor.texto(), erro_de_formato(t.leitor.codigo())});
      return false;
    }
  } else {
    zip_t* za = t.libzip(*this);
    if (!za) return false;
    zf = zip_fopen_index(za, e.indice, 0);
    if (!zf) {
      zip_error_t* ze = zip_get_error(za);
      int c = zip_error_code_zip(ze);
      falhar({"erro ao ler a entrada '" + rel + "': " + zip_error_strerror(ze), erro_de_formato(c)});
      return false;
    }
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
    if (zf) zip_fclose(zf);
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
  // Where the kernel was last asked to start writing back (see below).
  zip_uint64_t enviados = 0;
  for (;;) {
    if (falhou_.load(std::memory_order_relaxed)) return desistir(std::nullopt);
    zip_int64_t r = nosso ? t.leitor.ler(buf.data(), buf.size()) : zip_fread(zf, buf.data(), buf.size());
    if (r < 0) {
      if (nosso)
        return desistir(ErroExtracao{"entrada corrompida '" + rel + "': " + t.leitor.texto(),
                                     erro_de_formato(t.leitor.codigo())});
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
    // Large files: every 8 MiB the kernel is asked to start writing the part
    // just written back to disk (no wait), so the final flush finds little left.
    if (escritos - enviados >= (8u << 20)) {
      ::sync_file_range(fd, static_cast<off_t>(enviados), static_cast<off_t>(escritos - enviados), SYNC_FILE_RANGE_WRITE);
      enviados = escritos;
    }
  }
  int c = zf ? zip_fclose(zf) : 0;
  zf = nullptr;
  if (c != 0) return desistir(ErroExtracao{"entrada corrompida '" + rel + "': " + texto_zip(c), erro_de_formato(c)});
  if (escritos != e.tamanho) return desistir(entrada_curta(rel, escritos, e.tamanho));
  // With cores to spare, the worker starts the writeback of the rest of the
  // file itself: the kernel's flusher would do it all on one thread during
  // the final flush.
  if (antecipar_ && escritos > enviados)
    ::sync_file_range(fd, static_cast<off_t>(enviados), 0, SYNC_FILE_RANGE_WRITE);
  if (anonimo) {
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    // Linked by the descriptor itself where the kernel lets us (saves the
    // walk of the /proc name), else by its /proc name.
    auto ligar = [&](const char* nome) {
      if (vazio_.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", pasta, nome, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
        vazio_.store(false, std::memory_order_relaxed);
      }
      return ::linkat(AT_FDCWD, proc, pasta, nome, AT_SYMLINK_FOLLOW);
    };
    if (ligar(e.nome.c_str()) == 0) {
      int fechou = ::close(fd);
      fd = -1;
      if (fechou == 0) return true;
      int er = errno;
      ::unlinkat(pasta, e.nome.c_str(), 0);  // the name was free: nothing of the player's goes
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    }
    int er = errno;
    if (er != EEXIST)
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), er == ENAMETOOLONG});
    nomear_temp();
    if (ligar(temp.c_str()) != 0) {
      er = errno;
      temp.clear();
      return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), false});
    }
  }
  int fechou = ::close(fd);
  fd = -1;
  if (fechou != 0) return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(errno), false});
  if (::renameat(pasta, temp.c_str(), pasta, e.nome.c_str()) != 0) {
    // A name longer than the file system allows is the archive's fault.
    const int er = errno;
    return desistir(ErroExtracao{"erro ao escrever '" + caminho(rel) + "': " + std::strerror(er), er == ENAMETOOLONG});
  }
  return true;
}

void Extracao::trabalhar(Trabalhador& t) {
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
      if (!extrair_um(t, pasta.fd, arquivos_[i], buf)) return;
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
  // A read that fails is a fault of the disk: the archive is kept. Only
  // what its bytes say makes it corrupt.
  FalhaLeitura falha;
  auto erro_de_leitura = [&] {
    return ErroExtracao{"erro ao ler o arquivo ZIP '" + arquivo_.string() + "': " + std::strerror(falha.sistema), false};
  };
  // libzip's open reads the directory of every end record it takes that
  // declares one it can read: more of those than an archive holds are
  // refused before it opens (see MAXIMO_FINS_CENTRAIS).
  auto fins = contar_fins_custosos(desc, falha);
  if (!fins) return erro_de_leitura();
  if (*fins > MAXIMO_FINS_CENTRAIS)
    return ErroExtracao{"registros de fim do diretório central demais no arquivo ZIP '" + arquivo_.string() +
                            "': " + std::to_string(*fins) + " (no máximo " + std::to_string(MAXIMO_FINS_CENTRAIS) + ")",
                        true};
  if (!abrir(arquivo_, desc, principal, erro)) return erro;
  zip_t* za = principal.za;
  zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0) return ErroExtracao{"arquivo ZIP ilegível '" + arquivo_.string() + "'", true};
  if (n == 0) {
    if (op_.aceitar_vazio) {
      auto vazio = diretorio_vazio_valido(desc.fd, desc.tamanho, falha);
      if (!vazio) return erro_de_leitura();
      if (*vazio) return std::nullopt;
    }
    return ErroExtracao{"arquivo ZIP sem entradas '" + arquivo_.string() + "'", true};
  }
  total_ = static_cast<std::uint64_t>(n);

  // The central directory as we read it; the data of every entry comes
  // from these records.
  auto registros = ler_diretorio_central(desc, principal, total_, falha);
  if (!registros) {
    if (falha.codigo == ZIP_ER_READ) return erro_de_leitura();
    if (falha.codigo == ZIP_ER_INCONS)
      return ErroExtracao{"diretório central inconsistente no arquivo ZIP '" + arquivo_.string() + "'", true};
    return ErroExtracao{"arquivo ZIP ilegível '" + arquivo_.string() + "': " + texto_zip(falha.codigo),
                        erro_de_formato(falha.codigo)};
  }
  registros_ = std::move(*registros);

  // Names first: nothing is written unless every entry is safe.
  std::vector<std::string> nomes;
  nomes.reserve(total_);
  for (zip_uint64_t i = 0; i < total_; ++i) {
    const char* bruto = zip_get_name(za, i, 0);
    if (!bruto) {
      zip_error_t* ze = zip_get_error(za);
      return ErroExtracao{std::string("entrada ilegível: ") + zip_error_strerror(ze),
                          erro_de_formato(zip_error_code_zip(ze))};
    }
    std::string nome = bruto;
    std::replace(nome.begin(), nome.end(), '\\', '/');
    if (!nome_entrada_seguro(nome))
      return ErroExtracao{"nome de entrada inseguro no arquivo ZIP: '" + std::string(bruto) + "'", true};
    const RegistroCentral& r = registros_[i];
    if (r.so == ZIP_OPSYS_UNIX && ((r.atributos >> 16) & S_IFMT) == S_IFLNK)
      return ErroExtracao{"o arquivo ZIP contém um link: '" + std::string(bruto) + "'", true};
    nomes.push_back(std::move(nome));
  }

  // Where each entry's data lie, from its local header as the reader uses
  // it. An entry that declares what its bytes cannot be is corrupt, and so
  // are entries whose bytes (local header to the end of the data) overlap:
  // many entries naming one stream.
  {
    std::vector<zip_uint64_t> ordem(total_);
    for (zip_uint64_t i = 0; i < total_; ++i) ordem[i] = i;
    std::sort(ordem.begin(), ordem.end(),
              [&](zip_uint64_t a, zip_uint64_t b) { return registros_[a].offset < registros_[b].offset; });
    zip_uint64_t k = 0;
    switch (ler_cabecalhos_locais(desc.fd, desc.tamanho, registros_, ordem, k)) {
      case 0:
        break;
      case ZIP_ER_READ:
        return ErroExtracao{"erro ao ler o arquivo ZIP '" + arquivo_.string() + "': " + std::strerror(errno), false};
      default:
        return ErroExtracao{"entrada corrompida '" + nomes[k] + "': o cabeçalho local passa do fim do arquivo", true};
    }
    for (zip_uint64_t i = 0; i < total_; ++i)
      if (auto motivo = dados_impossiveis(registros_[i], desc.tamanho))
        return ErroExtracao{"entrada corrompida '" + nomes[i] + "': " + *motivo, true};
    zip_uint64_t fim_anterior = 0;
    for (std::size_t j = 0; j < ordem.size(); ++j) {
      const RegistroCentral& r = registros_[ordem[j]];
      if (j > 0 && r.offset < fim_anterior)
        return ErroExtracao{"entradas sobrepostas no arquivo ZIP: '" + nomes[ordem[j - 1]] + "' e '" +
                                nomes[ordem[j]] + "'",
                            true};
      // Within the archive (checked above): no overflow.
      fim_anterior = r.dados + r.comprimido;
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
        return ErroExtracao{"nome de entrada inseguro no arquivo ZIP: '" + nomes[i] + "'", true};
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
      arquivos_.push_back({i, pasta, std::string(partes.back()), registros_[i].tamanho});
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

  // What the central directory already says refuses the archive before
  // anything is written: an entry whose data would be read but cannot be
  // (encrypted: no password is ever given; a method neither we nor libzip
  // read; a size from no compressed bytes, which no method gives: the
  // stored and deflated ones already failed on their sizes above, this
  // catches those libzip reads), and a name longer than the destination's
  // file system allows. The archive's own bytes are at fault: it is corrupt.
  for (const auto& e : arquivos_) {
    const RegistroCentral& r = registros_[e.indice];
    int codigo = 0;
    if ((r.flags & 1u) != 0 || r.metodo == 99)
      codigo = ZIP_ER_NOPASSWD;
    else if (!LeitorEntrada::lemos(r) && !zip_compression_method_supported(r.metodo, 0))
      codigo = ZIP_ER_COMPNOTSUPP;
    if (codigo != 0) return ErroExtracao{"erro ao ler a entrada '" + e.relativo() + "': " + texto_zip(codigo), true};
    if (r.comprimido == 0 && r.tamanho != 0) return entrada_curta(e.relativo(), 0, r.tamanho);
  }
  if (const long maximo = ::fpathconf(raiz_.fd, _PC_NAME_MAX); maximo > 0) {
    auto longo = [&](std::string_view rel) {
      for (std::string_view c : componentes(rel))
        if (c.size() > static_cast<std::size_t>(maximo)) return true;
      return false;
    };
    auto recusar = [&](const std::string& rel) {
      return ErroExtracao{"nome de entrada longo demais no arquivo ZIP: '" + rel + "': " + std::strerror(ENAMETOOLONG),
                          true};
    };
    for (const auto& p : pastas)
      if (longo(p)) return recusar(p);
    for (const auto& e : arquivos_)
      if (longo(e.nome)) return recusar(e.relativo());
  }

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
  const unsigned cpus = nucleos();
  antecipar_ = op_.sincronizar && cpus >= 4;
  unsigned threads = op_.threads;
  if (threads == 0) {
    // Beyond that the file system's own locks serialise creating files.
    threads = std::min(8u, cpus);
    // Small archives are not worth the threads.
    if (arquivos_.size() < 16 && bytes_total < (64u << 20)) threads = 1;
  }
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, lotes_.size())));

  // Every worker reads the archive through its own reader; the first one
  // has the handle opened above for the entries libzip reads.
  desc_ = &desc;
  std::vector<std::unique_ptr<Trabalhador>> trabalhadores;
  for (unsigned k = 0; k < threads; ++k) trabalhadores.push_back(std::make_unique<Trabalhador>(desc.fd, desc.tamanho));
  trabalhadores[0]->za = za;
  std::vector<std::thread> ts;
  for (unsigned k = 1; k < threads; ++k) {
    Trabalhador* t = trabalhadores[k].get();
    try {
      ts.push_back(nova_thread([this, t] { trabalhar(*t); }));
    } catch (const std::system_error&) {
      break;  // fewer workers; the first one still does it all
    }
  }
  trabalhar(*trabalhadores[0]);
  for (auto& t : ts) t.join();
  if (erro_) return erro_;
  // On the disk before the caller deletes the archive: after a power loss
  // the archive is either still there or its files are whole.
  if (op_.sincronizar && ::syncfs(raiz_.fd) != 0)
    return ErroExtracao{"erro ao gravar os arquivos em '" + destino_.string() + "': " + std::strerror(errno), false};
  return std::nullopt;
}

}  // namespace zip_interno

std::optional<ErroExtracao> extrair_zip(const fs::path& arquivo, const fs::path& destino,
                                        const OpcoesExtracao& opcoes) {
  zip_interno::Extracao x(arquivo, destino, opcoes);
  return x.executar();
}

}  // namespace corvanta
