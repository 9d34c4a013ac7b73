/*
 * Probes whether the realm's world and login ports accept TCP connections, each within a deadline.
 * conectar_com_prazo resolves the name through resolver_ate, which runs the lookup on a detached
 * thread and waits on a shared Resolucao until the deadline, then tries each address in turn with
 * a non-blocking connect watched by ppoll. verificar_status_servidores runs the two probes one
 * after the other and fills StatusServidores, which the slow command hands back as JSON.
 */
#include "status/status.hpp"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "lib/enderecos.hpp"
#include "platform/registro_falhas.hpp"

namespace corvanta {

namespace {

using Relogio = std::chrono::steady_clock;

std::vector<EnderecoTcp> enderecos_de(const std::string& host, std::uint16_t porta, int flags) {
  addrinfo dicas{};
  dicas.ai_family = AF_UNSPEC;
  dicas.ai_socktype = SOCK_STREAM;
  // AI_NUMERICSERV because the port is always passed as its decimal text.
  dicas.ai_flags = flags | AI_NUMERICSERV;
  addrinfo* lista = nullptr;
  std::vector<EnderecoTcp> r;
  const std::string servico = std::to_string(porta);
  // Any getaddrinfo error yields an empty list; otherwise the addresses keep the order getaddrinfo
  // gave.
  if (::getaddrinfo(host.c_str(), servico.c_str(), &dicas, &lista) != 0) return r;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    // An address too large for sockaddr_storage is skipped rather than truncated.
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    EnderecoTcp e;
    std::memcpy(&e.endereco, a->ai_addr, a->ai_addrlen);
    e.tamanho = a->ai_addrlen;
    r.push_back(e);
  }
  ::freeaddrinfo(lista);
  return r;
}

// What the resolving worker hands back; shared so that an abandoned worker
// still has somewhere to write when it finally ends.
struct Resolucao {
  std::mutex m;
  std::condition_variable cv;
  // pronta lets the waiter tell a finished lookup from a spurious wake-up, and an empty result
  // from no result yet.
  bool pronta = false;
  std::vector<EnderecoTcp> enderecos;
};

std::vector<EnderecoTcp> resolver_ate(const std::string& host, std::uint16_t porta, Relogio::time_point limite,
                                      const Resolvedor& resolver) {
  // Only the default lookup takes this shortcut; a supplied resolver is always run, even for a
  // numeric host.
  if (!resolver) {
    // A numeric address is parsed on the spot: no lookup, no thread.
    auto numerico = enderecos_de(host, porta, AI_NUMERICHOST);
    if (!numerico.empty()) return numerico;
  }
  auto estado = std::make_shared<Resolucao>();
  Resolvedor funcao = resolver ? resolver : Resolvedor(resolver_getaddrinfo);
  try {
    // The worker holds the shared state by shared_ptr, so after a timeout it still writes into
    // live memory that nobody reads any more.
    nova_thread([estado, funcao = std::move(funcao), host, porta] {
      std::vector<EnderecoTcp> v;
      try {
        v = funcao(host, porta);
      } catch (...) {
      }
      std::lock_guard<std::mutex> l(estado->m);
      estado->enderecos = std::move(v);
      estado->pronta = true;
      estado->cv.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // If no thread can be started, the probe reports no addresses.
    return {};
  }
  std::unique_lock<std::mutex> l(estado->m);
  // A lookup still running at the deadline yields an empty list, and the worker is left to finish
  // alone.
  if (!estado->cv.wait_until(l, limite, [&] { return estado->pronta; })) return {};
  return std::move(estado->enderecos);
}

void fechar(int fd) {
  if (fd >= 0) ::close(fd);
}

// One address: the connected socket, or -1 (refused, unreachable, or the
// deadline passed; `esgotado` tells the last apart).
int conectar_endereco(const EnderecoTcp& e, Relogio::time_point limite, bool& esgotado) {
  // Non-blocking so the connect can be bounded by ppoll; the socket handed back stays
  // non-blocking.
  int fd = ::socket(e.endereco.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&e.endereco), e.tamanho) == 0) return fd;
  if (errno != EINPROGRESS) {
    fechar(fd);
    return -1;
  }
  for (;;) {
    // The remaining time is recomputed on every pass, so interrupted or early wake-ups never wait
    // past limite.
    auto resta = std::chrono::duration_cast<std::chrono::nanoseconds>(limite - Relogio::now());
    if (resta.count() <= 0) {
      esgotado = true;
      fechar(fd);
      return -1;
    }
    // Nanoseconds split into seconds and the rest: 1500000000 ns becomes {1, 500000000}.
    timespec ts{static_cast<time_t>(resta.count() / 1000000000), static_cast<long>(resta.count() % 1000000000)};
    pollfd p{fd, POLLOUT, 0};
    int rc = ::ppoll(&p, 1, &ts, nullptr);
    if (rc < 0 && errno == EINTR) continue;
    if (rc == 0) continue;  // the loop sees the deadline
    if (rc < 0) break;
    int erro = 0;
    socklen_t n = sizeof erro;
    // Writability alone does not mean success; SO_ERROR carries the outcome of the connect, and
    // any nonzero value fails this address.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &n) != 0 || erro != 0) break;
    return fd;
  }
  fechar(fd);
  return -1;
}

}  // namespace

JsonOrdenado StatusServidores::para_json() const {
  JsonOrdenado o = JsonOrdenado::object();
  o["login_online"] = login_online;
  o["server_online"] = server_online;
  o["latencia_ms"] = latencia_ms ? JsonOrdenado(*latencia_ms) : JsonOrdenado(nullptr);
  return o;
}

std::vector<EnderecoTcp> resolver_getaddrinfo(const std::string& host, std::uint16_t porta) {
  return enderecos_de(host, porta, 0);
}

int conectar_com_prazo(const std::string& host, std::uint16_t porta, std::chrono::milliseconds prazo,
                       const Resolvedor& resolver) {
  // One deadline covers resolution and every address: with 3000 ms and a 1000 ms lookup, the
  // connects share the remaining 2000 ms.
  const auto limite = Relogio::now() + prazo;
  for (const auto& e : resolver_ate(host, porta, limite, resolver)) {
    bool esgotado = false;
    int fd = conectar_endereco(e, limite, esgotado);
    // A timeout stops the loop so no later address is tried past the deadline; a plain refusal
    // moves on to the next address.
    if (fd >= 0 || esgotado) return fd;
  }
  return -1;
}

AlvoStatus alvo_status_padrao() {
  AlvoStatus a;
  a.host = host_realm();
  a.porta_servidor = porta_world();
  a.porta_login = porta_login();
  return a;
}

std::uint64_t milissegundos_inteiros(std::chrono::nanoseconds d) {
  // Zero or negative durations give 0; otherwise the value is truncated, so 1999999 ns gives 1.
  if (d.count() <= 0) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

StatusServidores verificar_status_servidores(const AlvoStatus& alvo) {
  StatusServidores s;
  const auto inicio = Relogio::now();
  int mundo = conectar_com_prazo(alvo.host, alvo.porta_servidor, alvo.prazo, alvo.resolver);
  if (mundo >= 0) {
    s.server_online = true;
    // The latency counts from before resolution, so it includes the lookup as well as the
    // handshake.
    s.latencia_ms = milissegundos_inteiros(Relogio::now() - inicio);
  }
  // The login probe gets a fresh full deadline, so the whole check can take up to twice
  // alvo.prazo.
  int login = conectar_com_prazo(alvo.host, alvo.porta_login, alvo.prazo, alvo.resolver);
  s.login_online = login >= 0;
  // fechar ignores -1, so both sockets are closed whether or not they connected.
  fechar(login);
  fechar(mundo);
  return s;
}

Comando comando_verificar_status_servidores() {
  return Comando{"verificar_status_servidores", TipoComando::Lento, [](const Argumentos&, AppHandle&) {
                   return Resposta::valor(verificar_status_servidores(alvo_status_padrao()).para_json());
                 }};
}

}  // namespace corvanta
