// Whether a session bus answers, which decides GSettings' back end.
#include "shell/gtk/ambiente.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/pasta_temporaria.hpp"

namespace corvanta::gtk {
namespace {

using teste::PastaTemporaria;

// A unix socket bound at `caminho`; listening or not (a leftover socket file
// of a bus that is gone refuses connections).
int socket_em(const std::string& caminho, bool ouvindo) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, caminho.c_str(), sizeof a.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << caminho;
  if (ouvindo) {
    EXPECT_EQ(::listen(fd, 4), 0);
  }
  return fd;
}

TEST(Ambiente, BarramentoSoQuandoAlguemAtende) {
  PastaTemporaria t;
  std::string vivo = (t / "vivo").string();
  std::string morto = (t / "morto").string();
  int fv = socket_em(vivo, true);
  int fm = socket_em(morto, false);
  std::filesystem::create_directories(t / "runtime-com");
  std::filesystem::create_directories(t / "runtime-sem");
  int fr = socket_em((t / "runtime-com" / "bus").string(), true);

  struct Caso {
    std::string endereco;
    std::string runtime;
    bool esperado;
  } casos[] = {
      {"unix:path=" + vivo, "", true},
      {"unix:path=" + vivo + ",guid=0123abcd", "", true},
      {"unix:path=" + morto, "", false},                        // the bus is gone
      {"unix:path=" + (t / "nada").string(), "", false},         // the harness's private address: nothing there
      {"unix:path=" + morto + ";unix:path=" + vivo, "", true},  // the second address answers
      {"unix:abstract=/corvanta/teste/nao-existe-" + std::to_string(getpid()), "", false},
      {"tcp:host=127.0.0.1,port=1", "", true},  // not ours to judge: GLib tries it itself
      {"unix:tmpdir=/tmp", "", true},
      {"", (t / "runtime-com").string(), true},  // no address: $XDG_RUNTIME_DIR/bus
      {"", (t / "runtime-sem").string(), false},
      {"", "", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(barramento_sessao_alcancavel(c.endereco.c_str(), c.runtime.c_str()), c.esperado)
        << c.endereco << " | " << c.runtime;
  EXPECT_FALSE(barramento_sessao_alcancavel(nullptr, nullptr));
  ::close(fv);
  ::close(fm);
  ::close(fr);
}

TEST(Ambiente, MemoriaSemBarramentoSemPassarPorCimaDoUsuario) {
  const char* antes_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* antes_backend = std::getenv("GSETTINGS_BACKEND");
  std::string salvo_bus = antes_bus ? antes_bus : "", salvo_backend = antes_backend ? antes_backend : "";

  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nao/existe/bus", 1);
  ::setenv("GSETTINGS_BACKEND", "dconf", 1);
  preparar_ambiente_gtk();
  EXPECT_STREQ(std::getenv("GSETTINGS_BACKEND"), "dconf");  // the user's choice stays
  ::unsetenv("GSETTINGS_BACKEND");
  preparar_ambiente_gtk();
  EXPECT_STREQ(std::getenv("GSETTINGS_BACKEND"), "memory");

  if (antes_bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", salvo_bus.c_str(), 1);
  else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (antes_backend) ::setenv("GSETTINGS_BACKEND", salvo_backend.c_str(), 1);
  else ::unsetenv("GSETTINGS_BACKEND");
}

}  // namespace
}  // namespace corvanta::gtk
