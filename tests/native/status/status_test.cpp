// The realm-server probe against loopback listeners: listening, refusing,
// never accepting (full backlog), names that do not resolve or whose lookup
// hangs, and lookups that end just inside or just outside the deadline.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "status/status.hpp"
#include "support/fake_app.hpp"

namespace {

using namespace std::chrono_literals;
using corvanta::AlvoStatus;
using corvanta::EnderecoTcp;
using corvanta::StatusServidores;
using Relogio = std::chrono::steady_clock;

EnderecoTcp loopback(std::uint16_t porta) {
  EnderecoTcp e;
  auto* a = reinterpret_cast<sockaddr_in*>(&e.endereco);
  a->sin_family = AF_INET;
  a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a->sin_port = htons(porta);
  e.tamanho = sizeof(sockaddr_in);
  return e;
}

// A listening socket on 127.0.0.1 and a free port.
class Ouvinte {
 public:
  explicit Ouvinte(int backlog = 8) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EnderecoTcp e = loopback(0);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&e.endereco), e.tamanho);
    socklen_t n = e.tamanho;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&e.endereco), &n);
    porta_ = ntohs(reinterpret_cast<sockaddr_in*>(&e.endereco)->sin_port);
    ::listen(fd_, backlog);
  }
  ~Ouvinte() {
    for (int c : extras_) ::close(c);
    ::close(fd_);
  }
  std::uint16_t porta() const { return porta_; }
  // The next connection waiting in the queue, or -1 after `espera`.
  int aceitar(std::chrono::milliseconds espera = 2000ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(espera.count())) <= 0) return -1;
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  // Fills the accept queue (backlog 0) so that further handshakes are
  // dropped: a host that never answers.
  void encher_fila() {
    for (int i = 0; i < 3; ++i) {
      int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      EnderecoTcp e = loopback(porta_);
      ::connect(c, reinterpret_cast<sockaddr*>(&e.endereco), e.tamanho);
      extras_.push_back(c);
      std::this_thread::sleep_for(20ms);
    }
  }

 private:
  int fd_ = -1;
  std::uint16_t porta_ = 0;
  std::vector<int> extras_;
};

// A port with nothing listening: connecting is refused at once.
std::uint16_t porta_recusada() {
  Ouvinte o;
  return o.porta();
}

// True when the peer of the accepted socket `c` has neither sent a byte nor
// closed.
bool aberta_e_calada(int c) {
  pollfd p{c, POLLIN | POLLRDHUP, 0};
  return ::poll(&p, 1, 0) == 0;
}

// The peer closed without sending anything.
bool fechada_sem_dados(int c) {
  pollfd p{c, POLLIN, 0};
  if (::poll(&p, 1, 2000) <= 0) return false;
  char b;
  return ::recv(c, &b, 1, 0) == 0;
}

enum class Tipo { Ouvindo, Recusando, NuncaAceita, SemNome, DnsTravado };

const char* nome_tipo(Tipo t) {
  switch (t) {
    case Tipo::Ouvindo: return "listening";
    case Tipo::Recusando: return "refusing";
    case Tipo::NuncaAceita: return "never-accepting";
    case Tipo::SemNome: return "unresolvable";
    case Tipo::DnsTravado: return "hanging-lookup";
  }
  return "?";
}

constexpr std::uint16_t PORTA_MUNDO = 18085, PORTA_LOGIN = 13724;

// One side of the realm server played on loopback; the test's resolver
// maps the probed port to it.
struct Lado {
  Tipo tipo;
  std::unique_ptr<Ouvinte> ouvinte;
  std::uint16_t porta = 0;

  explicit Lado(Tipo t) : tipo(t) {
    if (t == Tipo::Ouvindo) {
      ouvinte = std::make_unique<Ouvinte>();
      porta = ouvinte->porta();
    } else if (t == Tipo::NuncaAceita) {
      ouvinte = std::make_unique<Ouvinte>(0);
      ouvinte->encher_fila();
      porta = ouvinte->porta();
    } else if (t == Tipo::Recusando) {
      porta = porta_recusada();
    }
  }
};

// A resolver for the host "realm.teste": answers after `atraso`; a lookup
// that hangs waits up to 10 s (it is abandoned by the probe long before).
corvanta::Resolvedor resolvedor(Tipo mundo, std::uint16_t porta_mundo, Tipo login, std::uint16_t porta_login) {
  return [=](const std::string& host, std::uint16_t porta) -> std::vector<EnderecoTcp> {
    if (host != "realm.teste") return {};
    Tipo t = porta == PORTA_MUNDO ? mundo : login;
    std::uint16_t real = porta == PORTA_MUNDO ? porta_mundo : porta_login;
    if (t == Tipo::SemNome) return {};
    if (t == Tipo::DnsTravado) {
      std::this_thread::sleep_for(10s);
      return {};
    }
    return {loopback(real)};
  };
}

AlvoStatus alvo(corvanta::Resolvedor r, std::chrono::milliseconds prazo) {
  AlvoStatus a;
  a.host = "realm.teste";
  a.porta_servidor = PORTA_MUNDO;
  a.porta_login = PORTA_LOGIN;
  a.prazo = prazo;
  a.resolver = std::move(r);
  return a;
}

TEST(StatusServidores, ProbesEachSideWithinItsDeadline) {
  constexpr auto prazo = 400ms;
  struct Caso {
    Tipo mundo, login;
    bool server_online, login_online;
  };
  const Caso casos[] = {
      {Tipo::Ouvindo, Tipo::Ouvindo, true, true},
      {Tipo::Ouvindo, Tipo::Recusando, true, false},
      {Tipo::Recusando, Tipo::Ouvindo, false, true},
      {Tipo::NuncaAceita, Tipo::Ouvindo, false, true},
      {Tipo::Ouvindo, Tipo::NuncaAceita, true, false},
      {Tipo::SemNome, Tipo::SemNome, false, false},
      {Tipo::DnsTravado, Tipo::Ouvindo, false, true},
      {Tipo::Ouvindo, Tipo::DnsTravado, true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("world ") + nome_tipo(c.mundo) + ", login " + nome_tipo(c.login));
    Lado mundo(c.mundo), login(c.login);
    auto t0 = Relogio::now();
    StatusServidores s = corvanta::verificar_status_servidores(
        alvo(resolvedor(c.mundo, mundo.porta, c.login, login.porta), prazo));
    auto gasto = Relogio::now() - t0;
    EXPECT_EQ(s.server_online, c.server_online);
    EXPECT_EQ(s.login_online, c.login_online);
    EXPECT_EQ(s.latencia_ms.has_value(), c.server_online);
    if (s.latencia_ms) {
      EXPECT_LT(*s.latencia_ms, 400u);
    }
    // A side that never answers costs its whole deadline and no more: a
    // hanging lookup is abandoned, not waited for.
    int esperas = (c.mundo == Tipo::NuncaAceita || c.mundo == Tipo::DnsTravado) +
                  (c.login == Tipo::NuncaAceita || c.login == Tipo::DnsTravado);
    EXPECT_GE(gasto, esperas * prazo);
    EXPECT_LT(gasto, esperas * prazo + 1500ms);
  }
}

TEST(StatusServidores, NumericHostNeedsNoResolverAndRefusalIsImmediate) {
  Ouvinte mundo;
  AlvoStatus a;
  a.host = "127.0.0.1";
  a.porta_servidor = mundo.porta();
  a.porta_login = porta_recusada();
  auto t0 = Relogio::now();
  StatusServidores s = corvanta::verificar_status_servidores(a);
  EXPECT_LT(Relogio::now() - t0, 1s);
  EXPECT_TRUE(s.server_online);
  EXPECT_FALSE(s.login_online);
  ASSERT_TRUE(s.latencia_ms);
  EXPECT_EQ(s.para_json().dump(), R"({"login_online":false,"server_online":true,"latencia_ms":)" +
                                      std::to_string(*s.latencia_ms) + "}");
}

TEST(StatusServidores, WorldConnectionStaysOpenWhileLoginProbeRunsAndNothingIsWritten) {
  Ouvinte mundo, login;
  std::atomic<int> aceito_mundo{-1};
  std::atomic<bool> aberta_durante_login{false};
  corvanta::Resolvedor r = [&](const std::string&, std::uint16_t porta) -> std::vector<EnderecoTcp> {
    if (porta == PORTA_MUNDO) return {loopback(mundo.porta())};
    // The login probe has started: the world connection must still be up.
    int c = mundo.aceitar();
    aceito_mundo = c;
    aberta_durante_login = c >= 0 && aberta_e_calada(c);
    return {loopback(login.porta())};
  };
  StatusServidores s = corvanta::verificar_status_servidores(alvo(r, 2000ms));
  EXPECT_TRUE(s.server_online);
  EXPECT_TRUE(s.login_online);
  EXPECT_TRUE(aberta_durante_login);
  ASSERT_GE(aceito_mundo.load(), 0);
  int c_login = login.aceitar();
  ASSERT_GE(c_login, 0);
  // Afterwards both are closed, and neither server received a byte.
  EXPECT_TRUE(fechada_sem_dados(aceito_mundo));
  EXPECT_TRUE(fechada_sem_dados(c_login));
  ::close(aceito_mundo);
  ::close(c_login);
}

TEST(StatusServidores, LookupEndingJustInsideTheDeadlineCountsAndJustOutsideDoesNot) {
  Ouvinte mundo, login;
  corvanta::Resolvedor r = [pm = mundo.porta(), pl = login.porta()](const std::string&,
                                                                     std::uint16_t porta) -> std::vector<EnderecoTcp> {
    // Half a second either side of the deadline: clear of a busy machine's
    // scheduling delays, still a lookup that ends inside and one outside.
    if (porta == PORTA_MUNDO) {
      std::this_thread::sleep_for(2500ms);
      return {loopback(pm)};
    }
    std::this_thread::sleep_for(3500ms);
    return {loopback(pl)};
  };
  StatusServidores s = corvanta::verificar_status_servidores(alvo(r, corvanta::TIMEOUT_STATUS));
  EXPECT_TRUE(s.server_online);
  ASSERT_TRUE(s.latencia_ms);
  // The latency counts the lookup: at least its 2,500 ms.
  EXPECT_GE(*s.latencia_ms, 2500u);
  EXPECT_LT(*s.latencia_ms, 3000u);
  EXPECT_FALSE(s.login_online);
}

TEST(StatusServidores, WholeMillisecondsDropTheFraction) {
  using std::chrono::nanoseconds;
  const std::pair<nanoseconds, std::uint64_t> casos[] = {
      {900us, 0}, {1ms, 1}, {nanoseconds(1999999), 1}, {2900ms, 2900}, {nanoseconds(-5), 0},
  };
  for (const auto& [d, ms] : casos) EXPECT_EQ(corvanta::milissegundos_inteiros(d), ms) << d.count();
  EXPECT_EQ(StatusServidores{}.para_json().dump(),
            R"({"login_online":false,"server_online":false,"latencia_ms":null})");
}

TEST(StatusServidores, CommandProbesTheConfiguredRealmThroughTheDispatcher) {
  Ouvinte login;
  std::uint16_t recusada = porta_recusada();
  ::setenv("CORVANTA_REALM_HOST", "127.0.0.1", 1);
  ::setenv("CORVANTA_WORLD_PORT", std::to_string(recusada).c_str(), 1);
  ::setenv("CORVANTA_LOGIN_PORT", std::to_string(login.porta()).c_str(), 1);
  auto a = corvanta::alvo_status_padrao();
  if (a.host != "127.0.0.1" || a.porta_login != login.porta())
    GTEST_SKIP() << "the realm address was read earlier in this process";
  corvanta::teste::FakeAppHandle app;
  auto canal = std::make_shared<corvanta::teste::CanalGravado>();
  ASSERT_TRUE(corvanta::despachar_comando(corvanta::tabela_modo_normal(),
                                          {"verificar_status_servidores", corvanta::Json::object(), canal}, app));
  auto r = canal->esperar();
  ASSERT_TRUE(r && r->ok());
  EXPECT_EQ(r->json(), R"({"login_online":true,"server_online":false,"latencia_ms":null})");
}

}  // namespace
