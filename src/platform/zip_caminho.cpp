// Entry names and the destination: which names stay below it, and the walk
// of its folders through descriptors, never through a link.
#include "platform/zip_interno.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace corvanta {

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

namespace zip_interno {

// ---- the destination, walked through descriptors ------------------------
//
// Every folder below the destination is reached from the destination's own
// descriptor, one component at a time with O_NOFOLLOW, so no write passes
// through a link that is already there (a Wine prefix's "dosdevices/z:" is
// a link to "/"). A file gets its final name only in its own folder, once
// it is whole: linked there from no name, or renamed there from a temporary
// name (zip_escrita.cpp).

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
      } else if (const int er = errno; er != EEXIST) {
        // A name longer than the file system allows is the archive's fault.
        erro = {"erro ao criar a pasta '" + caminho(feito) + "': " + std::strerror(er), er == ENAMETOOLONG};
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
        erro = {"erro ao criar a pasta '" + caminho(feito) + "': " + std::strerror(er), er == ENAMETOOLONG};
      return Fd();
    }
    atual = Fd(f);
    if (nova) *nova = criada;
  }
  return atual;
}

}  // namespace zip_interno
}  // namespace corvanta
