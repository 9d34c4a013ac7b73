// Whether the realm server can be reached: a bare TCP connection to the world
// port, then one to the login port, each under its own deadline that name
// resolution shares. Nothing is ever written to either server.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/command.hpp"

namespace corvanta {

inline constexpr std::chrono::milliseconds TIMEOUT_STATUS{3000};

struct StatusServidores {
  bool login_online = false;
  bool server_online = false;
  std::optional<std::uint64_t> latencia_ms;  // present exactly when server_online
  // {"login_online","server_online","latencia_ms"}, in that order.
  JsonOrdenado para_json() const;
};

struct EnderecoTcp {
  sockaddr_storage endereco{};
  socklen_t tamanho = 0;
};

// Blocking name resolution of (host, port): the addresses to try in order;
// an empty list when the name does not resolve.
using Resolvedor = std::function<std::vector<EnderecoTcp>(const std::string& host, std::uint16_t porta)>;

// getaddrinfo for stream sockets.
std::vector<EnderecoTcp> resolver_getaddrinfo(const std::string& host, std::uint16_t porta);

// Connects to (host, porta) within `prazo`, counted from this call: the name
// is resolved on a worker thread that the deadline abandons (a numeric
// address needs none), then the addresses are tried one after the other.
// The connected socket, or -1. The caller closes it.
int conectar_com_prazo(const std::string& host, std::uint16_t porta, std::chrono::milliseconds prazo,
                       const Resolvedor& resolver = {});

struct AlvoStatus {
  std::string host;
  std::uint16_t porta_servidor = 8085;
  std::uint16_t porta_login = 3724;
  std::chrono::milliseconds prazo = TIMEOUT_STATUS;
  Resolvedor resolver;  // empty: getaddrinfo
};

// HOST_REALM with PORTA_SERVIDOR and PORTA_LOGIN (and their overrides).
AlvoStatus alvo_status_padrao();

// Whole milliseconds, the fraction dropped (0.9 ms is 0).
std::uint64_t milissegundos_inteiros(std::chrono::nanoseconds d);

// The two probes one after the other; the world connection stays open while
// the login probe runs. Never fails.
StatusServidores verificar_status_servidores(const AlvoStatus& alvo);

// `verificar_status_servidores`: slow, no arguments.
Comando comando_verificar_status_servidores();

}  // namespace corvanta
