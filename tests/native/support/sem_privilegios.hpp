// Error paths that depend on file permissions (a read-only file, a folder
// that cannot be read or written) do not happen for root, who reads and
// writes anything. These helpers run such a case in a child process that,
// when the tests run as root, first becomes an unprivileged account; as any
// other user the child simply runs as that user. Either way the case runs.
//
//   teste::dar_ao_usuario_comum(pasta.caminho());   // after the fixture is made
//   std::string r = teste::como_usuario_comum([&] { return listar_exes(p).erro(); });
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace corvanta::teste {

// The account a root test run drops to: "nobody" / "nogroup".
inline constexpr uid_t UID_COMUM = 65534;
inline constexpr gid_t GID_COMUM = 65534;

// When running as root, gives `pasta` and everything under it to the
// unprivileged account, so that the child owns its fixture as a user owns
// their own files (the owner's permission bits then decide, as they do for
// that user).
// `pasta` must sit in a folder that every user can pass through, such as the
// system's temporary folder. Nothing is done for any other user.
inline void dar_ao_usuario_comum(const std::filesystem::path& pasta) {
  if (::geteuid() != 0) return;
  auto dar = [](const std::filesystem::path& p) {
    if (::lchown(p.c_str(), UID_COMUM, GID_COMUM) != 0)
      throw std::filesystem::filesystem_error("lchown", p, std::error_code(errno, std::generic_category()));
  };
  dar(pasta);
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) dar(e.path());
}

// Runs `corpo` in a forked child (as the unprivileged account when this
// process is root) and returns the text it returned. A child that cannot drop
// its privileges, throws, or dies answers with a text that says so, which no
// expectation matches. Only the file system is shared with the child: what
// `corpo` changes in memory stays in the child.
inline std::string como_usuario_comum(const std::function<std::string()>& corpo) {
  int tubo[2];
  if (::pipe(tubo) != 0) return std::string("<pipe: ") + std::strerror(errno) + ">";
  const pid_t filho = ::fork();
  if (filho < 0) {
    ::close(tubo[0]);
    ::close(tubo[1]);
    return std::string("<fork: ") + std::strerror(errno) + ">";
  }
  if (filho == 0) {
    ::close(tubo[0]);
    std::string r;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(GID_COMUM, GID_COMUM, GID_COMUM) != 0 ||
                             ::setresuid(UID_COMUM, UID_COMUM, UID_COMUM) != 0)) {
      r = std::string("<could not drop root: ") + std::strerror(errno) + ">";
    } else {
      try {
        r = corpo();
      } catch (const std::exception& e) {
        r = std::string("<exception: ") + e.what() + ">";
      } catch (...) {
        r = "<exception>";
      }
    }
    const char* p = r.data();
    std::size_t n = r.size();
    while (n > 0) {
      ssize_t w = ::write(tubo[1], p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ::_exit(3);
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    ::_exit(0);  // no destructors, no test framework: the parent goes on
  }
  ::close(tubo[1]);
  std::string r;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(tubo[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    r.append(buf, static_cast<std::size_t>(n));
  }
  ::close(tubo[0]);
  int estado = 0;
  while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    return "<child ended badly (status " + std::to_string(estado) + "): " + r + ">";
  return r;
}

}  // namespace corvanta::teste
