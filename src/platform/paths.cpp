#include "platform/paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace corvanta {
namespace fs = std::filesystem;

static fs::path base_xdg(const char* var, const char* padrao_sob_home) {
  const char* v = std::getenv(var);
  if (v && *v && v[0] == '/') return fs::path(v);
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw std::runtime_error(std::string("HOME não definido para ") + var);
  return fs::path(home) / padrao_sob_home;
}

// Creates every missing component; the last one (and any created on the way
// below `base`) gets mode 0700.
static void criar_privada(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) throw std::runtime_error("Erro ao criar a pasta " + p.string() + ": " + ec.message());
  ::chmod(p.c_str(), 0700);
}

fs::path pasta_dados_app() {
  fs::path p = base_xdg("XDG_DATA_HOME", ".local/share") / std::string(IDENTIFICADOR_APP);
  criar_privada(p);
  return p;
}

fs::path pasta_temporaria() {
  fs::path app = base_xdg("XDG_CACHE_HOME", ".cache") / std::string(IDENTIFICADOR_APP);
  criar_privada(app);
  fs::path p = app / "tmp";
  criar_privada(p);
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw std::runtime_error("Pasta temporária inválida: " + p.string());
  if (st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0)
    throw std::runtime_error("Pasta temporária não é privada: " + p.string());
  return p;
}

fs::path caminho_temporario_escrita(const fs::path& destino) {
  fs::path tmp = destino;
  tmp += ".tmp";
  return tmp;
}

std::optional<std::string> escrever_arquivo_inteiro(const fs::path& destino, std::string_view conteudo,
                                                    unsigned modo) {
  // One temporary name per file: a save interrupted by a crash leaves at
  // most that one file, and the next save replaces it. Saves of this
  // process take turns, so two never share it.
  static std::mutex vez;
  std::lock_guard<std::mutex> l(vez);
  const fs::path tmp = caminho_temporario_escrita(destino);
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
  if (fd < 0) return std::string(std::strerror(errno));
  ::fchmod(fd, modo);  // umask must not widen or narrow the mode we asked for
  const char* p = conteudo.data();
  size_t falta = conteudo.size();
  while (falta > 0) {
    ssize_t n = ::write(fd, p, falta);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string e = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return e;
    }
    p += n;
    falta -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string e = std::strerror(errno);
    ::unlink(tmp.c_str());
    return e;
  }
  if (::rename(tmp.c_str(), destino.c_str()) != 0) {
    std::string e = std::strerror(errno);
    ::unlink(tmp.c_str());
    return e;
  }
  return std::nullopt;
}

}  // namespace corvanta
