/*
 * Two implementations of Opener, chosen once by criar_opener from the environment. OpenerSistema
 * hands the address to GIO's default handler for its scheme, and OpenerGravado appends it to a
 * file. Both answer nullopt on success and an error text otherwise.
 */
#include "shell/gtk/opener.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace corvanta::gtk {

namespace {

class OpenerSistema : public Opener {
 public:
  std::optional<std::string> abrir(const std::string& endereco) override {
    GError* err = nullptr;
    if (g_app_info_launch_default_for_uri(endereco.c_str(), nullptr, &err)) return std::nullopt;
    // GIO may fail without setting an error, and a fixed text is answered then.
    std::string msg = err ? err->message : "falha ao abrir o endereço";
    g_clear_error(&err);
    return msg;
  }
};

class OpenerGravado : public Opener {
 public:
  explicit OpenerGravado(std::string arquivo) : arquivo_(std::move(arquivo)) {}
  std::optional<std::string> abrir(const std::string& endereco) override {
    // The file is created owner-only if absent. O_APPEND keeps earlier lines, so a test reads
    // every address in call order.
    int fd = ::open(arquivo_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return std::string(std::strerror(errno));
    std::string linha = endereco + "\n";
    // A short write counts as a failure and is not retried.
    bool ok = ::write(fd, linha.data(), linha.size()) == static_cast<ssize_t>(linha.size());
    ::close(fd);
    if (!ok) return std::string("falha ao gravar o endereço");
    return std::nullopt;
  }

 private:
  std::string arquivo_;
};

}  // namespace

std::unique_ptr<Opener> criar_opener() {
  // Test hook, like the others only with CORVANTA_AUTOMATION=1: addresses go
  // to the named file instead of the system's handlers.
  const char* automacao = std::getenv("CORVANTA_AUTOMATION");
  const char* log = std::getenv("CORVANTA_TEST_OPENER_LOG");
  if (automacao && std::strcmp(automacao, "1") == 0 && log && *log) return std::make_unique<OpenerGravado>(log);
  return std::make_unique<OpenerSistema>();
}

}  // namespace corvanta::gtk
