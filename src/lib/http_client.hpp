// The shared HTTP client: one libcurl share (connections, DNS cache and TLS
// sessions) for the whole process, so requests to the web API and to the
// object storage reuse their connections across commands.
//
//   ClienteHttp& c = CLIENTE_HTTP.obter();   // built on first use
//   PedidoHttp p;
//   p.url = url_api() + "/api/patches/latest";
//   auto r = c.executar(p);
//   if (auto* falha = std::get_if<FalhaHttp>(&r)) ... falha->mensagem
//   else std::get<RespostaHttp>(r).cabeca.status / .corpo
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace corvanta {

struct ConfigClienteHttp {
  // Whole request, from sending until the body has been read, redirects
  // included.
  std::chrono::milliseconds tempo_limite{30000};
  // Connecting alone (name resolution and TLS included); none: bounded by
  // tempo_limite only.
  std::optional<std::chrono::milliseconds> tempo_conexao;
  // Idle connections kept in the pool.
  long max_conexoes_ociosas = 10;
  // A pooled connection idle this long is closed, not reused.
  std::chrono::seconds ocioso_max{90};
  // TCP keep-alive: idle time before the first probe.
  std::chrono::seconds keepalive_ocioso{30};
  int max_redirecionamentos = 10;
};

// The head of the answer that ended a request (redirect hops are followed,
// not reported).
struct CabecaHttp {
  std::uint16_t status = 0;
  std::string url;  // the address that gave this answer
  // In arrival order; names lower-case, values as received (without the
  // line end, trimmed of surrounding blanks).
  std::vector<std::pair<std::string, std::string>> cabecalhos;

  // Every value of header `nome` (lower-case), in arrival order.
  std::vector<std::string> valores(std::string_view nome) const;
  std::optional<std::string> valor(std::string_view nome) const;
};

// A request body read piece by piece while it is sent, with its length
// announced in Content-Length. `ler` fills at most `max` bytes of `destino`
// and answers how many it wrote (0 ends the body); it throws ErroFonteCorpo
// to abort the request, whose text then becomes the failure's description.
// A request with such a body never follows a redirect: the 3xx is its answer.
struct FonteCorpo {
  std::uint64_t tamanho = 0;
  std::function<std::size_t(char* destino, std::size_t max)> ler;
  // Size of the buffer handed to `ler`.
  std::size_t pedaco = 64 * 1024;
};

class ErroFonteCorpo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest answer body read into memory (manifests and web-API answers
// are small; an endless or huge body is refused, never buffered).
inline constexpr std::uint64_t LIMITE_CORPO_RESPOSTA = 16ull * 1024 * 1024;

struct PedidoHttp {
  std::string metodo = "GET";
  std::string url;
  // "Name: value" lines sent on every hop.
  std::vector<std::string> cabecalhos;
  // "Name: value" lines sent only while the request stays on the origin
  // (scheme, host, port) of `url`: credentials such as the login cookie.
  // Once a redirect leaves that origin they are dropped for good.
  std::vector<std::string> cabecalhos_origem;
  // The body and its content type; none: no body and no content type.
  std::optional<std::string> corpo;
  // Instead of `corpo`: a body streamed from its source.
  std::optional<FonteCorpo> fonte_corpo;
  // Content type of either body; the empty text sends an empty header.
  std::string tipo_corpo = "application/json";
  // Called once with the final answer's head, before its body is read.
  std::function<void(const CabecaHttp&)> ao_receber_cabeca;
  // Bodies longer than this (announced or received) end the request with a
  // reading failure.
  std::uint64_t limite_corpo = LIMITE_CORPO_RESPOSTA;
};

struct RespostaHttp {
  CabecaHttp cabeca;
  std::string corpo;  // raw bytes
};

enum class EtapaFalhaHttp {
  Envio,    // nothing usable arrived: address, connection, TLS, time-out before the head
  Leitura,  // the head arrived, the body did not (time-out or broken connection)
};

struct FalhaHttp {
  EtapaFalhaHttp etapa;
  std::string mensagem;  // the HTTP client's description
};

using ResultadoHttp = std::variant<RespostaHttp, FalhaHttp>;

// The shared client could not be built. what() is the whole text:
// "Erro ao criar cliente HTTP compartilhado: <cause>".
class ErroClienteHttp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ClienteHttp {
 public:
  // Throws ErroClienteHttp.
  explicit ClienteHttp(ConfigClienteHttp config = {});
  ~ClienteHttp();
  ClienteHttp(const ClienteHttp&) = delete;
  ClienteHttp& operator=(const ClienteHttp&) = delete;

  // Runs one request to its end, following up to max_redirecionamentos
  // redirects (301/302/303 turn into a GET without body, 307/308 keep
  // method and body). Only http and https. Safe from any thread.
  ResultadoHttp executar(const PedidoHttp& pedido);

  const ConfigClienteHttp& config() const { return config_; }

  struct Estado;

 private:
  ConfigClienteHttp config_;
  std::unique_ptr<Estado> estado_;
};

// What `executar_so_2xx` brings back: an answer outside 2xx stops at its
// head, its status in `status_recusado` and its body never read (so one that
// breaks off or stalls changes nothing); otherwise the request's result.
struct ResultadoSo2xx {
  std::optional<std::uint16_t> status_recusado;
  ResultadoHttp resultado;
};
ResultadoSo2xx executar_so_2xx(ClienteHttp& cliente, PedidoHttp pedido);

// A value built once, on first use. Concurrent first uses wait for one
// build; a build that throws leaves the cell empty and the next use builds
// again.
template <class T>
class CelulaUnica {
 public:
  constexpr CelulaUnica() = default;
  template <class Fabrica>
  T& obter(Fabrica&& fabrica) {
    if (T* p = valor_.load(std::memory_order_acquire)) return *p;
    std::lock_guard<std::mutex> l(m_);
    if (T* p = valor_.load(std::memory_order_relaxed)) return *p;
    std::unique_ptr<T> novo = fabrica();
    T* p = novo.release();  // lives until the process ends
    valor_.store(p, std::memory_order_release);
    return *p;
  }

 private:
  std::mutex m_;
  std::atomic<T*> valor_{nullptr};
};

class ClienteHttpCompartilhado {
 public:
  constexpr ClienteHttpCompartilhado() = default;
  // Builds the client with the default settings on first use; throws
  // ErroClienteHttp when it cannot be built.
  ClienteHttp& obter();

 private:
  CelulaUnica<ClienteHttp> celula_;
};

// The process-wide client for the web API and the manifests.
extern ClienteHttpCompartilhado CLIENTE_HTTP;

// Scheme, host and port (the scheme's default when absent) of an absolute
// http(s) address with no user part; none when it does not parse or carries
// user information.
struct OrigemUrl {
  std::string esquema, host, porta;
  bool operator==(const OrigemUrl&) const = default;
};
std::optional<OrigemUrl> origem_url(const std::string& url);

}  // namespace corvanta
