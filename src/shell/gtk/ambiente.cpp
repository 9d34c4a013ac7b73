#include "shell/gtk/ambiente.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace corvanta::gtk {

namespace {

// Connects to a unix socket by path (abstract when `abstrato`), and closes it.
bool socket_responde(const std::string& nome, bool abstrato) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::size_t desvio = abstrato ? 1 : 0;
  if (nome.empty() || nome.size() + desvio >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path + desvio, nome.data(), nome.size());
  socklen_t tamanho = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + desvio + nome.size() + (abstrato ? 0 : 1));
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), tamanho) == 0;
  ::close(fd);
  return ok;
}

// The value of `chave` in "transport:k=v,k=v" (D-Bus escapes left as they are:
// a socket path with escapes is taken as there).
std::string_view valor(std::string_view endereco, std::string_view chave) {
  std::string_view resto = endereco.substr(endereco.find(':') + 1);
  while (!resto.empty()) {
    std::string_view par = resto.substr(0, resto.find(','));
    if (par.substr(0, chave.size()) == chave && par.size() > chave.size() && par[chave.size()] == '=')
      return par.substr(chave.size() + 1);
    if (par.size() == resto.size()) break;
    resto.remove_prefix(par.size() + 1);
  }
  return {};
}

bool endereco_alcancavel(std::string_view e) {
  if (e.substr(0, 5) != "unix:") return true;  // tcp, launchd, autolaunch...: not ours to judge
  if (e.find('%') != std::string_view::npos) return true;
  if (auto p = valor(e, "path"); !p.empty()) return socket_responde(std::string(p), false);
  if (auto p = valor(e, "abstract"); !p.empty()) return socket_responde(std::string(p), true);
  return true;  // unix:dir=, unix:runtime=...: a server address, not ours to judge
}

}  // namespace

bool barramento_sessao_alcancavel(const char* endereco, const char* pasta_runtime) {
  if (endereco && *endereco) {
    std::string_view lista = endereco;
    while (!lista.empty()) {
      std::string_view e = lista.substr(0, lista.find(';'));
      if (!e.empty() && endereco_alcancavel(e)) return true;
      if (e.size() == lista.size()) break;
      lista.remove_prefix(e.size() + 1);
    }
    return false;
  }
  if (pasta_runtime && *pasta_runtime) return socket_responde(std::string(pasta_runtime) + "/bus", false);
  return false;
}

void preparar_ambiente_gtk() {
  if (std::getenv("GSETTINGS_BACKEND")) return;
  if (barramento_sessao_alcancavel(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"))) return;
  ::setenv("GSETTINGS_BACKEND", "memory", 0);
}

}  // namespace corvanta::gtk
