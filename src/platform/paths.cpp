/*
 * Resolves the launcher's per-user folders from the XDG variables, falling back to paths under
 * HOME, and makes each one private. It also saves files whole by writing a temporary sibling and
 * renaming it over the target. `pid_de_sobra` reads the writer's pid from such a sibling's name.
 * `remover_sobras` uses that pid to delete siblings whose writer no longer runs, and every save
 * calls it before creating its own temporary file.
 */
#include "platform/paths.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace corvanta {
namespace fs = std::filesystem;

// A variable that is unset, empty or relative is ignored. For example, XDG_DATA_HOME="data" gives
// "$HOME/.local/share".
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
  // Checked after creation because create_directories accepts an existing folder whatever its
  // owner or mode. lstat makes a link in place of "tmp" fail the S_ISDIR test instead of being
  // followed.
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw std::runtime_error("Pasta temporária inválida: " + p.string());
  if (st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0)
    throw std::runtime_error("Pasta temporária não é privada: " + p.string());
  return p;
}

std::optional<int> pid_de_sobra(std::string_view nome, std::string_view alvo, std::string_view marca) {
  if (alvo.empty() || nome.size() <= alvo.size() + marca.size() || nome.substr(0, alvo.size()) != alvo ||
      nome.substr(alvo.size(), marca.size()) != marca)
    return std::nullopt;
  std::string_view resto = nome.substr(alvo.size() + marca.size());
  auto hifen = resto.find('-');
  // At most 9 digits, so the pid cannot overflow an int. With alvo "conf.json" and marca ".tmp-",
  // the name "conf.json.tmp-1234-aB3x" leaves resto "1234-aB3x", so hifen is 4 and the pid is
  // 1234.
  if (hifen == std::string_view::npos || hifen == 0 || hifen > 9 || hifen + 1 == resto.size()) return std::nullopt;
  int pid = 0;
  for (char c : resto.substr(0, hifen)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (char c : resto.substr(hifen + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  // "000-x" parses to 0, and kill(0, 0) would address the caller's whole process group, not one
  // process.
  if (pid <= 0) return std::nullopt;
  return pid;
}

int remover_sobras(const fs::path& alvo, std::string_view marca) {
  const fs::path pasta = alvo.parent_path().empty() ? fs::path(".") : alvo.parent_path();
  const std::string nome_alvo = alvo.filename().string();
  if (nome_alvo.empty()) return 0;
  std::error_code ec;
  fs::directory_iterator it(pasta, ec), fim;
  int removidas = 0;
  for (; !ec && it != fim; it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    auto pid = pid_de_sobra(nome, nome_alvo, marca);
    if (!pid) continue;
    // A process that still runs owns its file.
    if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    // A link or folder with a matching name is left in place.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removidas;
  }
  return removidas;
}

std::optional<std::string> escrever_arquivo_inteiro(const fs::path& destino, std::string_view conteudo,
                                                    unsigned modo) {
  (void)remover_sobras(destino, MARCA_TEMPORARIO);
  // The name carries this process's pid, so while this save runs, `remover_sobras` in another
  // process sees a live owner and keeps the file.
  std::string modelo = destino.string() + std::string(MARCA_TEMPORARIO) + std::to_string(::getpid()) + "-XXXXXX";
  // Created exclusively (never through a link) under a name no other save uses.
  int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  const fs::path tmp = modelo;
  // errno is passed in before close or unlink can change it. An fd of -1 means it is already
  // closed.
  auto falhar = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return std::optional<std::string>(std::strerror(e));
  };
  if (::fchmod(fd, modo) != 0) return falhar(errno);  // the mode asked for, whatever the umask
  const char* p = conteudo.data();
  size_t falta = conteudo.size();
  while (falta > 0) {
    ssize_t n = ::write(fd, p, falta);
    if (n < 0) {
      if (errno == EINTR) continue;
      return falhar(errno);
    }
    p += n;
    falta -= static_cast<size_t>(n);
  }
  // The data reaches the disk before the rename makes it visible under the destination's name.
  if (::fsync(fd) != 0) return falhar(errno);
  const int fechado = ::close(fd);
  fd = -1;
  if (fechado != 0) return falhar(errno);
  // The temporary file sits in the destination's folder, so rename replaces the destination in one
  // step.
  if (::rename(tmp.c_str(), destino.c_str()) != 0) return falhar(errno);
  return std::nullopt;
}

}  // namespace corvanta
