#include "platform/executavel.hpp"

#include "platform/leitura_posicional.hpp"
#include "platform/paths.hpp"

#include <elf.h>
#include <glib.h>
#include <link.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace corvanta {
namespace fs = std::filesystem;

std::optional<fs::path> caminho_executavel_atual(std::string& erro) {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) {
      erro = std::strerror(errno);
      return std::nullopt;
    }
    if (static_cast<size_t>(n) < buf.size()) return fs::path(std::string(buf.data(), static_cast<size_t>(n)));
    buf.resize(buf.size() * 2);
  }
}

namespace {

std::string texto_errno(int e) { return std::strerror(e); }

int escrever_tudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

// Copies `origem` into a new file `destino` (O_EXCL, `modo`), flushed.
// `apos_primeiro` runs once after the first piece is on disk. 0 or an errno;
// on failure the new file is removed.
int copiar_para_novo(const fs::path& origem, const fs::path& destino, unsigned modo,
                     const std::function<void()>& apos_primeiro) {
  int in = ::open(origem.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  int out = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
  if (out < 0) {
    int e = errno;
    ::close(in);
    return e;
  }
  int e = ::fchmod(out, modo) == 0 ? 0 : errno;  // the umask must not change the mode
  std::vector<char> buf(1 << 20);
  bool primeiro = true;
  while (e == 0) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      e = errno;
      break;
    }
    if (n == 0) break;
    e = escrever_tudo(out, buf.data(), static_cast<size_t>(n));
    if (e == 0 && primeiro) {
      primeiro = false;
      if (apos_primeiro) apos_primeiro();
    }
  }
  ::close(in);
  if (e == 0 && ::fsync(out) != 0) e = errno;
  if (::close(out) != 0 && e == 0) e = errno;
  if (e != 0) ::unlink(destino.c_str());
  return e;
}

// The fresh files of the swap beside the launcher: "<launcher>.novo-<pid>-<n>".
constexpr std::string_view MARCA_TROCA = ".novo-";

fs::path nome_ao_lado(const fs::path& alvo, std::string_view marca) {
  static std::atomic<unsigned> contador{0};
  fs::path p = alvo;
  p += std::string(marca) + std::to_string(::getpid()) + "-" + std::to_string(contador++);
  return p;
}

// What makes a file the same file with the same bytes: the inode, its mode
// and size, and a digest of its content.
struct Impressao {
  dev_t dispositivo = 0;
  ino_t inode = 0;
  mode_t modo = 0;
  off_t tamanho = 0;
  std::string resumo;
  bool operator==(const Impressao&) const = default;
};

// The file at `caminho` (a regular file, not followed through a link), read
// whole; none when it cannot be read.
std::optional<Impressao> impressao_de(const fs::path& caminho) {
  int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct Fechar {
    int fd;
    ~Fechar() { ::close(fd); }
  } fechar{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  GChecksum* soma = g_checksum_new(G_CHECKSUM_SHA256);
  std::vector<unsigned char> buf(1 << 20);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    g_checksum_update(soma, buf.data(), n);
  }
  Impressao r{st.st_dev, st.st_ino, st.st_mode, st.st_size, g_checksum_get_string(soma)};
  g_checksum_free(soma);
  if (!ok) return std::nullopt;
  return r;
}

void sincronizar_pasta(const fs::path& pasta) {
  int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> copiar_arquivo_inteiro(const fs::path& origem, const fs::path& destino, unsigned modo) {
  (void)remover_sobras(destino, MARCA_TEMPORARIO);
  fs::path tmp = nome_ao_lado(destino, MARCA_TEMPORARIO);
  if (int e = copiar_para_novo(origem, tmp, modo, {})) return texto_errno(e);
  if (::rename(tmp.c_str(), destino.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return texto_errno(e);
  }
  return std::nullopt;
}

namespace {

// Whether [deslocamento, deslocamento + n * tamanho) lies inside a file of
// `arquivo` bytes, without overflow.
bool dentro(std::uint64_t deslocamento, std::uint64_t n, std::uint64_t tamanho, std::uint64_t arquivo) {
  if (tamanho != 0 && n > (arquivo / tamanho)) return false;
  const std::uint64_t fim_tabela = n * tamanho;
  return deslocamento <= arquivo && fim_tabela <= arquivo - deslocamento;
}

}  // namespace

bool eh_executavel_desta_plataforma(const fs::path& arquivo) {
  struct stat st {};
  if (::lstat(arquivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  int fd = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct Fechar {
    int fd;
    ~Fechar() { ::close(fd); }
  } fechar{fd};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto tamanho = static_cast<std::uint64_t>(st.st_size);

  ElfW(Ehdr) h{};
  if (tamanho < sizeof h || !ler_tudo_em(fd, &h, sizeof h, 0)) return false;
  if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return false;
#if __SIZEOF_POINTER__ == 8
  const unsigned char classe = ELFCLASS64;
#else
  const unsigned char classe = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const unsigned char ordem = ELFDATA2LSB;
#else
  const unsigned char ordem = ELFDATA2MSB;
#endif
#if defined(__x86_64__)
  const std::uint16_t esperada = EM_X86_64;
#elif defined(__aarch64__)
  const std::uint16_t esperada = EM_AARCH64;
#elif defined(__i386__)
  const std::uint16_t esperada = EM_386;
#elif defined(__arm__)
  const std::uint16_t esperada = EM_ARM;
#else
#error "unknown machine for the ELF check"
#endif
  // Class and byte order match this build, so the header reads natively.
  if (h.e_ident[EI_CLASS] != classe || h.e_ident[EI_DATA] != ordem || h.e_ident[EI_VERSION] != EV_CURRENT ||
      h.e_machine != esperada)
    return false;
  if (h.e_type != ET_EXEC && h.e_type != ET_DYN) return false;

  // The structure against the file's size: a download cut anywhere after
  // its header leaves a table or a loaded segment past the end.
  if (h.e_phnum == 0 || h.e_phentsize != sizeof(ElfW(Phdr))) return false;
  if (!dentro(h.e_phoff, h.e_phnum, h.e_phentsize, tamanho)) return false;
  bool carrega = false;
  for (unsigned i = 0; i < h.e_phnum; ++i) {
    ElfW(Phdr) ph{};
    if (!ler_tudo_em(fd, &ph, sizeof ph, h.e_phoff + static_cast<std::uint64_t>(i) * sizeof ph)) return false;
    if (ph.p_type != PT_LOAD) continue;
    carrega = true;
    if (!dentro(ph.p_offset, 1, ph.p_filesz, tamanho)) return false;
  }
  if (!carrega) return false;
  if (h.e_shoff != 0 || h.e_shnum != 0) {
    if (h.e_shentsize != sizeof(ElfW(Shdr))) return false;
    if (!dentro(h.e_shoff, h.e_shnum, h.e_shentsize, tamanho)) return false;
  }
  return true;
}

std::optional<int> pid_de_sobra_troca(const std::string& nome, const std::string& alvo) {
  return pid_de_sobra(nome, alvo, MARCA_TROCA);
}

int remover_sobras_troca(const fs::path& alvo) { return remover_sobras(alvo, MARCA_TROCA); }

ResultadoTroca trocar_executavel(const fs::path& novo, const fs::path& alvo,
                                 const std::function<int(const fs::path&, const fs::path&)>& tentar_renomear,
                                 const std::function<void(EtapaTroca)>& observar,
                                 const std::function<bool(const fs::path&)>& aprovar) {
  auto etapa = [&](EtapaTroca e) {
    if (observar) observar(e);
  };
  fs::path fresco = nome_ao_lado(alvo, MARCA_TROCA);
  int e = copiar_para_novo(novo, fresco, 0755, [&] { etapa(EtapaTroca::CopiaIniciada); });
  if (e != 0) return {ResultadoTroca::Tipo::FalhaCopia, texto_errno(e)};
  etapa(EtapaTroca::CopiaGravada);
  if (aprovar) {
    // What is approved is what is renamed: the file at the fresh path must
    // still be the same inode with the same mode and bytes after `aprovar`
    // (which may run the file, and the program may replace its own file).
    const auto antes = impressao_de(fresco);
    const bool aprovado = antes && aprovar(fresco);
    const auto depois = aprovado ? impressao_de(fresco) : std::nullopt;
    if (!aprovado || !depois || !(*depois == *antes)) {
      ::unlink(fresco.c_str());
      return {ResultadoTroca::Tipo::Recusado, {}};
    }
  }
  e = tentar_renomear(fresco, alvo);
  if (e != 0) {
    ::unlink(fresco.c_str());
    return {ResultadoTroca::Tipo::FalhaRenomear, texto_errno(e)};
  }
  sincronizar_pasta(alvo.parent_path());
  etapa(EtapaTroca::Renomeado);
  return {};
}

}  // namespace corvanta
