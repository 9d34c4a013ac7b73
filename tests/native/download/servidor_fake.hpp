// A tiny HTTP/1.1 server on 127.0.0.1 with a scripted answer per request and
// byte-level control over the body: drops (graceful close or reset) after N
// bytes, stalls, no Content-Length, short bodies, slow pieces. Plus a
// virtual clock for the engine and a SHA-256 helper.
#pragma once

#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "download/engine.hpp"

namespace corvanta::teste {

struct PedidoHttp {
  int indice = 0;  // 0 for the first request
  std::string metodo, caminho;
  std::map<std::string, std::string> cabecalhos;  // names in lower case
  // The request body as far as it arrived (Content-Length bytes, or fewer
  // when the client gave up first).
  std::string corpo;
  bool corpo_completo = true;
  std::optional<std::string> range() const {
    auto it = cabecalhos.find("range");
    if (it == cabecalhos.end()) return std::nullopt;
    return it->second;
  }
};

struct RespostaHttp {
  int status = 200;
  std::string corpo;
  std::vector<std::pair<std::string, std::string>> cabecalhos;
  bool sem_content_length = false;                 // body ends when the connection closes
  bool chunked = false;                            // "Transfer-Encoding: chunked", one chunk per piece
  // The body is `corpo` sent again and again, without end (no
  // Content-Length unless one is given), until the client goes away.
  bool sem_fim = false;
  std::optional<std::uint64_t> content_length;     // announced length, when not the body's
  std::optional<std::size_t> fechar_apos;          // close after N body bytes
  std::optional<std::size_t> resetar_apos;         // reset (RST) after N body bytes
  std::optional<std::size_t> travar_apos;          // stop sending after N body bytes
  bool travar_antes_cabecalho = false;             // never send the head
  // Called about every 20 ms while stalled, until the client goes away.
  std::function<void()> durante_trava;
  std::size_t pedaco = 256 * 1024;
  std::chrono::milliseconds atraso_pedaco{0};
  // Called after each piece with the body bytes sent so far.
  std::function<void(std::size_t)> apos_pedaco;
};

inline const char* razao_http(int s) {
  switch (s) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Serves `objeto` honouring "Range: bytes=N-": 200, 206 or 416.
inline RespostaHttp servir_objeto(const std::string& objeto, const PedidoHttp& p) {
  RespostaHttp r;
  auto range = p.range();
  if (!range) {
    r.corpo = objeto;
    return r;
  }
  std::uint64_t n = std::stoull(range->substr(6));
  if (n >= objeto.size()) {
    r.status = 416;
    r.cabecalhos.push_back({"Content-Range", "bytes */" + std::to_string(objeto.size())});
    return r;
  }
  r.status = 206;
  r.corpo = objeto.substr(n);
  r.cabecalhos.push_back({"Content-Range", "bytes " + std::to_string(n) + "-" + std::to_string(objeto.size() - 1) +
                                               "/" + std::to_string(objeto.size())});
  return r;
}

// Each accepted connection gets its own thread running atender, which serves exactly one request
// and closes. Requests are recorded in arrival order, in the order their heads finish, and can be
// read back with pedidos().
class ServidorFake {
 public:
  using Roteiro = std::function<RespostaHttp(const PedidoHttp&)>;

  // The script is called from connection threads, once per request and possibly from several
  // threads at once, so any state it keeps must tolerate that.
  explicit ServidorFake(Roteiro r) : roteiro_(std::move(r)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int um = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // sin_port is left at zero so the kernel picks a free port; getsockname below reads the chosen
    // one back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 64) != 0)
      throw std::runtime_error("servidor fake: bind/listen");
    socklen_t l = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l);
    porta_ = ntohs(a.sin_port);
    aceitador_ = std::thread([this] { aceitar(); });
  }

  // The order matters: raising parar_ and shutting the listening socket wakes accept4 so the
  // acceptor returns. Joining it before taking conexoes_ means no thread can be added after the
  // swap. Connection threads end when their client leaves or when their loops see parar_.
  ~ServidorFake() {
    parar_.store(true);
    ::shutdown(fd_, SHUT_RDWR);
    aceitador_.join();
    ::close(fd_);
    std::vector<std::thread> ts;
    {
      std::lock_guard<std::mutex> l(m_);
      ts.swap(conexoes_);
    }
    for (auto& t : ts) t.join();
  }

  std::string url(const std::string& caminho = "/arquivo.zip") const {
    return "http://127.0.0.1:" + std::to_string(porta_) + caminho;
  }
  // Returns a copy taken under the lock, so tests can call it while connections are still being
  // served.
  std::vector<PedidoHttp> pedidos() {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }

 private:
  // Failures of accept4 are retried unless the server is stopping.
  void aceitar() {
    while (!parar_.load()) {
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) {
        if (parar_.load()) return;
        continue;
      }
      std::lock_guard<std::mutex> l(m_);
      // The thread is stored under m_, the same mutex that guards pedidos_, because the destructor
      // swaps this list out from another thread.
      conexoes_.emplace_back([this, c] { atender(c); });
    }
  }

  // Loops over partial sends until all n bytes are out. MSG_NOSIGNAL makes a closed peer produce
  // an error instead of SIGPIPE. Returns false on an error or a zero-byte send.
  static bool enviar(int c, const char* p, std::size_t n) {
    while (n > 0) {
      ssize_t w = ::send(c, p, n, MSG_NOSIGNAL);
      if (w <= 0) return false;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }

  // True when the client has closed its side (or the server is stopping).
  bool cliente_foi_embora(int c) {
    if (parar_.load()) return true;
    // The 20 ms poll is what paces the stall loop in travar. Any byte that does arrive is read and
    // thrown away; only end-of-stream or a real error (not EAGAIN) counts as gone.
    pollfd p{c, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      char b;
      ssize_t r = ::recv(c, &b, 1, MSG_DONTWAIT);
      if (r == 0 || (r < 0 && errno != EAGAIN)) return true;
    }
    return false;
  }

  // Calls durante_trava once per pass, so the hook runs about every 20 ms until cliente_foi_embora
  // reports the client gone or the server stopping.
  void travar(int c, const RespostaHttp& r) {
    while (!cliente_foi_embora(c)) {
      if (r.durante_trava) r.durante_trava();
    }
  }

  // Reads the head, parses and records the request, and asks the script for an answer. Then it
  // writes the head and the body in the chosen mode. It ends by stalling, resetting or
  // half-closing, depending on the answer.
  void atender(int c) {
    std::string req;
    char buf[4096];
    // If the client closes before the blank line, nothing is recorded and the script is not
    // called.
    while (req.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) {
        ::close(c);
        return;
      }
      req.append(buf, static_cast<std::size_t>(n));
    }
    PedidoHttp p;
    std::size_t fim_linha = req.find("\r\n");
    std::string primeira = req.substr(0, fim_linha);
    // The request line is split at its first and last space: "GET /a HTTP/1.1" gives metodo "GET"
    // and caminho "/a".
    auto s1 = primeira.find(' '), s2 = primeira.rfind(' ');
    p.metodo = primeira.substr(0, s1);
    p.caminho = primeira.substr(s1 + 1, s2 - s1 - 1);
    std::size_t pos = fim_linha + 2;
    while (pos < req.size()) {
      std::size_t f = req.find("\r\n", pos);
      // An empty line (CRLF at pos) ends the header block.
      if (f == pos || f == std::string::npos) break;
      std::string linha = req.substr(pos, f - pos);
      auto dp = linha.find(':');
      if (dp != std::string::npos) {
        std::string nome = linha.substr(0, dp);
        // Names are lower-cased, and a repeated header overwrites the earlier value.
        std::transform(nome.begin(), nome.end(), nome.begin(), ::tolower);
        std::string v = linha.substr(dp + 1);
        // Only leading spaces are trimmed; trailing whitespace stays in the value.
        v.erase(0, v.find_first_not_of(' '));
        p.cabecalhos[nome] = v;
      }
      pos = f + 2;
    }
    if (auto it = p.cabecalhos.find("content-length"); it != p.cabecalhos.end()) {
      const std::size_t esperado = std::stoull(it->second);
      // Body bytes that came in the same reads as the head count first. Further reads stop early
      // if the client closes.
      p.corpo = req.substr(req.find("\r\n\r\n") + 4);
      while (p.corpo.size() < esperado) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        p.corpo.append(buf, static_cast<std::size_t>(n));
      }
      p.corpo_completo = p.corpo.size() == esperado;
    }
    {
      std::lock_guard<std::mutex> l(m_);
      // indice is assigned under the lock, so it equals the request's position in pedidos_.
      p.indice = static_cast<int>(pedidos_.size());
      pedidos_.push_back(p);
    }
    // The script runs outside the lock, so a slow script does not block other connections or
    // pedidos().
    RespostaHttp r = roteiro_(p);
    // The client sees an open connection with no bytes until it leaves, and then the socket is
    // closed without any answer.
    if (r.travar_antes_cabecalho) {
      travar(c, r);
      ::close(c);
      return;
    }
    std::string cab = "HTTP/1.1 " + std::to_string(r.status) + " " + razao_http(r.status) + "\r\n";
    for (auto& [k, v] : r.cabecalhos) cab += k + ": " + v + "\r\n";
    // Chunked encoding takes precedence. sem_content_length leaves out both framing headers.
    // content_length, when set, is announced instead of the real body size.
    if (r.chunked)
      cab += "Transfer-Encoding: chunked\r\n";
    else if (!r.sem_content_length)
      cab += "Content-Length: " + std::to_string(r.content_length.value_or(r.corpo.size())) + "\r\n";
    // Every answer closes the connection, so each connection carries exactly one request.
    cab += "Connection: close\r\n\r\n";
    bool ok = enviar(c, cab.data(), cab.size());
    // Endless mode ignores pedaco and all the byte cut-offs; the whole corpo is one piece per
    // round. apos_pedaco gets the running total. The loop ends on a send failure or a stop. An
    // empty corpo sends nothing after the head, and no closing chunk is ever sent.
    if (r.sem_fim) {
      std::size_t total = 0;
      while (ok && !parar_.load() && !r.corpo.empty()) {
        if (r.chunked) {
          char tam[32];
          std::snprintf(tam, sizeof tam, "%zx\r\n", r.corpo.size());
          ok = enviar(c, tam, std::strlen(tam)) && enviar(c, r.corpo.data(), r.corpo.size()) && enviar(c, "\r\n", 2);
        } else {
          ok = enviar(c, r.corpo.data(), r.corpo.size());
        }
        if (ok) total += r.corpo.size();
        if (ok && r.apos_pedaco) r.apos_pedaco(total);
      }
      ::close(c);
      return;
    }
    // The smallest of the body size and the three cut-offs wins. For example, a 1000-byte body
    // with fechar_apos 300 and travar_apos 500 sends 300 bytes.
    std::size_t limite = r.corpo.size();
    if (r.fechar_apos) limite = std::min(limite, *r.fechar_apos);
    if (r.resetar_apos) limite = std::min(limite, *r.resetar_apos);
    if (r.travar_apos) limite = std::min(limite, *r.travar_apos);
    std::size_t enviado = 0;
    while (ok && enviado < limite) {
      // With the 256 KiB default, a 600 KiB limit goes out as pieces of 256, 256 and 88 KiB.
      std::size_t n = std::min(r.pedaco, limite - enviado);
      if (r.chunked) {
        char tam[32];
        std::snprintf(tam, sizeof tam, "%zx\r\n", n);
        // The chunk size is written in hex; a 256 KiB piece gets the line "40000".
        ok = enviar(c, tam, std::strlen(tam)) && enviar(c, r.corpo.data() + enviado, n) && enviar(c, "\r\n", 2);
      } else {
        ok = enviar(c, r.corpo.data() + enviado, n);
      }
      enviado += n;
      if (ok && r.apos_pedaco) r.apos_pedaco(enviado);
      // There is no sleep after the last piece.
      if (r.atraso_pedaco.count() > 0 && enviado < limite) std::this_thread::sleep_for(r.atraso_pedaco);
      if (parar_.load()) break;
    }
    // The closing chunk only when the whole body went out.
    if (ok && r.chunked && enviado == r.corpo.size()) ok = enviar(c, "0\r\n\r\n", 5);
    // The stall follows the cut, so a response with both travar_apos and resetar_apos first stalls
    // and then resets.
    if (ok && r.travar_apos) travar(c, r);
    // SO_LINGER with a zero timeout makes close send RST instead of FIN. The other branch is taken
    // when no reset was asked for or a send failed.
    if (ok && r.resetar_apos) {
      linger lg{1, 0};
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    } else {
      ::shutdown(c, SHUT_WR);
      // Let the client read everything before the socket goes.
      char d[4096];
      // Each poll waits up to 2 s. Draining ends when the client closes, a read fails, 2 s pass
      // with no data, or the server stops.
      pollfd pf{c, POLLIN, 0};
      while (!parar_.load() && ::poll(&pf, 1, 2000) > 0 && ::recv(c, d, sizeof d, 0) > 0) {
      }
    }
    ::close(c);
  }

  Roteiro roteiro_;
  int fd_ = -1;
  int porta_ = 0;
  // Read by the acceptor and every connection thread, so it stays atomic.
  std::atomic<bool> parar_{false};
  std::thread aceitador_;
  // Guards conexoes_ and pedidos_.
  std::mutex m_;
  std::vector<std::thread> conexoes_;
  std::vector<PedidoHttp> pedidos_;
};

// Real time plus a jump the test controls; sleeps are recorded and only
// move the virtual time.
class RelogioTeste : public RelogioDownload {
 public:
  // Real time keeps running underneath, and every avancar or dormir adds its jump on top.
  std::chrono::steady_clock::time_point agora() override {
    return std::chrono::steady_clock::now() + std::chrono::nanoseconds(deslocamento_.load());
  }
  // Records the duration and moves virtual time by it instead of sleeping. The hook is copied
  // under the lock but called outside it, so it can call ao_dormir or sonos without deadlock. The
  // 1 ms real sleep still yields to other threads.
  void dormir(std::chrono::milliseconds d) override {
    std::function<void(std::chrono::milliseconds)> gancho;
    {
      std::lock_guard<std::mutex> l(m_);
      sonos_.push_back(d);
      gancho = ao_dormir_;
    }
    avancar(d);
    if (gancho) gancho(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The atomic add lets the test jump time from any thread while the engine reads agora().
  void avancar(std::chrono::nanoseconds d) { deslocamento_ += d.count(); }
  void ao_dormir(std::function<void(std::chrono::milliseconds)> g) {
    std::lock_guard<std::mutex> l(m_);
    ao_dormir_ = std::move(g);
  }
  std::vector<std::chrono::milliseconds> sonos() {
    std::lock_guard<std::mutex> l(m_);
    return sonos_;
  }

 private:
  std::atomic<std::int64_t> deslocamento_{0};
  std::mutex m_;
  std::vector<std::chrono::milliseconds> sonos_;
  std::function<void(std::chrono::milliseconds)> ao_dormir_;
};

// GLib returns a newly allocated lower-case hex string, which is copied and then freed with
// g_free.
inline std::string sha256(const std::string& dados) {
  gchar* h = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(dados.data()),
                                         dados.size());
  std::string r(h);
  g_free(h);
  return r;
}

// A missing or unreadable file gives an empty string.
inline std::string ler_arquivo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Truncates an existing file and does not create missing parent folders.
inline void gravar_arquivo(const std::filesystem::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// Incompressible bytes that start like a ZIP archive.
inline std::string objeto_zip(std::size_t n, unsigned semente = 7) {
  // The same semente always gives the same bytes. Each draw fills 8 bytes and the last draw is cut
  // short: n = 10 takes two draws, using 2 bytes of the second.
  std::mt19937_64 g(semente);
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; i += 8) {
    std::uint64_t v = g();
    std::memcpy(&s[i], &v, std::min<std::size_t>(8, n - i));
  }
  // The first four bytes become the ZIP local-header signature; objects shorter than four bytes
  // stay purely random.
  if (n >= 4) s.replace(0, 4, "PK\x03\x04", 4);
  return s;
}

// A fresh scratch folder under the system's temporary folder.
inline std::filesystem::path pasta_teste(const std::string& nome) {
  // The process id plus the steady-clock count make the name differ across processes and across
  // calls. create_directories does not fail if the folder already exists.
  auto p = std::filesystem::temp_directory_path() /
           ("cvteste-dl-" + nome + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace corvanta::teste
