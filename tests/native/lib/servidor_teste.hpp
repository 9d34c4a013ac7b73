// A cpp-httplib server on 127.0.0.1 and a random port, run on a thread of
// its own for one test.
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <chrono>
#include <string>
#include <thread>

namespace corvanta::teste {

class ServidorLocal {
 public:
  ServidorLocal() {
    srv.set_keep_alive_timeout(1);
    porta_ = srv.bind_to_any_port("127.0.0.1");
  }
  ~ServidorLocal() { parar(); }
  // Call after registering the handlers.
  void iniciar() {
    t_ = std::thread([this] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void parar() {
    encerrando = true;
    if (t_.joinable()) {
      srv.stop();
      t_.join();
    }
  }
  int porta() const { return porta_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(porta_); }

  httplib::Server srv;
  // Handlers that wait poll this to end quickly when the test is over.
  std::atomic<bool> encerrando{false};

 private:
  int porta_ = 0;
  std::thread t_;
};

// A bare HTTP/1.1 listener that records each request as raw text (head and
// the Content-Length body, whatever the method) and answers `resposta`.
class ServidorCru {
 public:
  explicit ServidorCru(std::string resposta =
                           "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                           "Connection: close\r\n\r\n{}")
      : resposta_(std::move(resposta)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    ::listen(fd_, 8);
    t_ = std::thread([this] { servir(); });
  }
  ~ServidorCru() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    t_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  std::vector<std::string> pedidos() {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }

 private:
  void servir() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string req;
      char buf[4096];
      size_t fim_cab = std::string::npos;
      size_t tamanho = 0;
      for (;;) {
        if (fim_cab != std::string::npos && req.size() >= fim_cab + 4 + tamanho) break;
        ssize_t r = ::recv(c, buf, sizeof buf, 0);
        if (r <= 0) break;
        req.append(buf, static_cast<size_t>(r));
        if (fim_cab == std::string::npos && (fim_cab = req.find("\r\n\r\n")) != std::string::npos) {
          auto p = req.find("Content-Length: ");
          if (p != std::string::npos && p < fim_cab) tamanho = std::stoul(req.substr(p + 16));
        }
      }
      {
        std::lock_guard<std::mutex> l(m_);
        pedidos_.push_back(req);
      }
      ::send(c, resposta_.data(), resposta_.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  std::string resposta_;
  int fd_ = -1;
  int porta_ = 0;
  std::thread t_;
  std::mutex m_;
  std::vector<std::string> pedidos_;
};

}  // namespace corvanta::teste
