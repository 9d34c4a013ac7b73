/*
 * Reads and writes whole files and walks directory paths whose names may differ from the asked
 * ones in ASCII case. Each lookup goes through candidatos, which lists one directory's matching
 * entries with the exact name first. resolver follows matching entries while they exist and
 * appends the remaining parts as given. obter_ou_criar_pasta instead takes the first matching
 * directory at each level, creating the part when none exists.
 */
#include "game/arquivos.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "game/texto.hpp"
#include "platform/paths.hpp"

namespace corvanta::jogo {
namespace fs = std::filesystem;

Resultado<std::string> ler_arquivo(const fs::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Resultado<std::string>::falha(std::strerror(errno));
  std::string r;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is taken before close, which may change errno.
      std::string e = std::strerror(errno);
      ::close(fd);
      return Resultado<std::string>::falha(e);
    }
    r.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return Resultado<std::string>::sucesso(std::move(r));
}

std::optional<std::string> gravar_arquivo(const fs::path& p, std::string_view conteudo) {
  unsigned modo = 0644;
  struct stat st {};
  // An existing file keeps its permission bits (0600 stays 0600) and a new one gets 0644; a
  // directory or an unwritable file is refused before anything is written.
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
    if (::access(p.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
    modo = st.st_mode & 07777;
  }
  return escrever_arquivo_inteiro(p, conteudo, modo);
}

bool eh_pasta(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existe(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

namespace {

// Names in `pasta` equal to `nome` without regard to ASCII case, in byte
// order, the exact name first when present.
std::vector<std::string> candidatos(const fs::path& pasta, const std::string& nome) {
  std::vector<std::string> r;
  struct stat st {};
  // lstat, so an exact entry counts even when it is a dangling link.
  bool exato = ::lstat((pasta / nome).c_str(), &st) == 0;
  const std::string alvo = minusculas_ascii(nome);
  if (DIR* d = ::opendir(pasta.empty() ? "." : pasta.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      // The exact name is skipped here and put first after sorting. With entries "data", "DATA"
      // and "Data", asking "Data" gives "Data", "DATA", "data".
      if (n != nome && minusculas_ascii(n) == alvo) r.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(r.begin(), r.end());
  if (exato) r.insert(r.begin(), nome);
  return r;
}

}  // namespace

fs::path resolver(const fs::path& base, const std::vector<std::string>& partes) {
  fs::path atual = base;
  bool achando = true;
  for (const auto& parte : partes) {
    if (achando) {
      auto c = candidatos(atual, parte);
      if (!c.empty()) {
        atual /= c.front();
        continue;
      }
      // After the first part with no match, the scan stops: every later part is appended verbatim.
      achando = false;
    }
    atual /= parte;
  }
  return atual;
}

Resultado<fs::path> obter_ou_criar_pasta(const fs::path& base, const std::vector<std::string>& partes) {
  fs::path atual = base;
  for (const auto& parte : partes) {
    fs::path escolhida;
    for (const auto& n : candidatos(atual, parte)) {
      // A matching entry that is not a directory is passed over for the next candidate.
      if (eh_pasta(atual / n)) { escolhida = atual / n; break; }
    }
    if (escolhida.empty()) {
      escolhida = atual / parte;
      if (::mkdir(escolhida.c_str(), 0755) != 0) {
        int erro = errno;  // eh_pasta below may change errno
        // EEXIST is accepted only when the path is now a directory; a file of that name fails.
        if (!(erro == EEXIST && eh_pasta(escolhida))) return Resultado<fs::path>::falha(std::strerror(erro));
      }
    }
    atual = std::move(escolhida);
  }
  return Resultado<fs::path>::sucesso(std::move(atual));
}

}  // namespace corvanta::jogo
