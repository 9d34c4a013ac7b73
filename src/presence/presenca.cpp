#include "presence/presenca.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "lib/app_handle.hpp"
#include "platform/registro_falhas.hpp"

namespace corvanta {
namespace {

using Relogio = std::chrono::steady_clock;

std::atomic<long long> g_tempo_limite_ms{5000};
std::atomic<bool> g_esquecer_conexao{false};

// ---- the channel ---------------------------------------------------------

// Unbounded FIFO with one receiver, the presence thread.
class CanalPresenca {
 public:
  void enviar(MensagemPresenca m) {
    {
      std::lock_guard<std::mutex> l(m_);
      fila_.push_back(m);
    }
    cv_.notify_one();
  }
  MensagemPresenca receber() {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [&] { return !fila_.empty(); });
    MensagemPresenca m = fila_.front();
    fila_.pop_front();
    return m;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<MensagemPresenca> fila_;
};

std::mutex g_tratadas_m;
std::condition_variable g_tratadas_cv;
std::uint64_t g_tratadas = 0;

void marcar_tratada() {
  {
    std::lock_guard<std::mutex> l(g_tratadas_m);
    ++g_tratadas;
  }
  g_tratadas_cv.notify_all();
}

// ---- the socket ----------------------------------------------------------

class Conexao {
 public:
  explicit Conexao(int fd) : fd_(fd) {}
  ~Conexao() { ::close(fd_); }
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  // Writes every byte before the deadline. No SIGPIPE: a peer that went
  // away is an error like any other.
  bool escrever(std::string_view dados, Relogio::time_point prazo) {
    while (!dados.empty()) {
      if (!esperar(POLLOUT, prazo)) return false;
      ssize_t n = ::send(fd_, dados.data(), dados.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return false;
      }
      dados.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // Reads exactly `n` bytes before the deadline.
  bool ler(char* destino, size_t n, Relogio::time_point prazo) {
    while (n > 0) {
      if (!esperar(POLLIN, prazo)) return false;
      ssize_t r = ::recv(fd_, destino, n, MSG_DONTWAIT);
      if (r == 0) return false;
      if (r < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return false;
      }
      destino += r;
      n -= static_cast<size_t>(r);
    }
    return true;
  }

 private:
  bool esperar(short evento, Relogio::time_point prazo) {
    for (;;) {
      auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now()).count();
      if (resta < 0) resta = 0;
      pollfd p{fd_, evento, 0};
      int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(resta, 60000)));
      if (r < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (r == 0) {
        if (resta == 0) return false;
        continue;
      }
      if (p.revents & evento) return true;
      return false;  // POLLERR / POLLHUP / POLLNVAL without the event
    }
  }

  int fd_;
};

Relogio::time_point prazo_agora() {
  return Relogio::now() + std::chrono::milliseconds(g_tempo_limite_ms.load());
}

// Opens the first socket whose listener belongs to this user.
std::unique_ptr<Conexao> abrir_socket() {
  for (const auto& caminho : sockets_discord()) {
    sockaddr_un end{};
    end.sun_family = AF_UNIX;
    const std::string s = caminho.string();
    if (s.size() >= sizeof end.sun_path) continue;
    std::memcpy(end.sun_path, s.c_str(), s.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // A listener whose queue is full and that never accepts (a hung client,
    // or a socket planted in a shared folder) would hold a blocking connect
    // for ever; bound it like every other step. Later sends use poll, so
    // the option has no other effect.
    const auto limite = std::chrono::milliseconds(g_tempo_limite_ms.load());
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(limite.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((limite.count() % 1000) * 1000);
    if (tv.tv_sec == 0 && tv.tv_usec == 0) tv.tv_usec = 1000;  // zero would mean "no limit"
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0) {
      ::close(fd);
      continue;
    }
    // A socket in a shared folder may have been planted by another user.
    ucred cred{};
    socklen_t tam = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &tam) != 0 || cred.uid != ::geteuid()) {
      ::close(fd);
      continue;
    }
    return std::make_unique<Conexao>(fd);
  }
  return nullptr;
}

bool escrever_quadro(Conexao& c, std::uint32_t opcode, const Json& payload) {
  std::string q = quadro_discord(opcode, payload);
  auto prazo = prazo_agora();
  return c.escrever(std::string_view(q).substr(0, 8), prazo) && c.escrever(std::string_view(q).substr(8), prazo);
}

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Opens the socket, sends the handshake and checks its reply: any frame
// whose payload is JSON (and so UTF-8) will do.
std::unique_ptr<Conexao> conectar() {
  auto c = abrir_socket();
  if (!c) return nullptr;
  Json aperto = {{"client_id", std::string(ID_APLICACAO_DISCORD)}, {"v", 1}};
  if (!escrever_quadro(*c, 0, aperto)) return nullptr;
  auto prazo = prazo_agora();
  unsigned char cab[8];
  if (!c->ler(reinterpret_cast<char*>(cab), 8, prazo)) return nullptr;
  std::uint32_t tamanho = le32(cab + 4);
  if (tamanho > TAMANHO_MAXIMO_RESPOSTA_DISCORD) return nullptr;
  std::string corpo(tamanho, '\0');
  if (!c->ler(corpo.data(), tamanho, prazo)) return nullptr;
  if (!Json::accept(corpo)) return nullptr;
  return c;
}

std::string novo_nonce() {
  thread_local std::mt19937_64 gerador{[] {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    return std::mt19937_64(seq);
  }()};
  unsigned char b[16];
  for (int i = 0; i < 16; i += 8) {
    std::uint64_t v = gerador();
    std::memcpy(b + i, &v, 8);
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[b[i] >> 4];
    s += hex[b[i] & 15];
  }
  return s;
}

bool aplicar_presenca(Conexao& c, const MensagemPresenca& m) {
  Json atividade;  // null: clear
  switch (m.tipo) {
    case TipoPresenca::Launcher:
      atividade = montar_atividade("In Menus", "Exploring Corvanta", std::nullopt);
      break;
    case TipoPresenca::Jogando: {
      auto s = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
      atividade = montar_atividade("Playing World of Warcraft", "Mists of Pandaria 5.4.8",
                                   static_cast<std::int64_t>(s < 0 ? 0 : s));
      break;
    }
    case TipoPresenca::Baixando:
      atividade = montar_atividade("Downloading", "Progress: " + std::to_string(m.porcentagem) + "%", std::nullopt);
      break;
    case TipoPresenca::Limpar:
      break;
  }
  Json payload = {{"args", {{"activity", atividade}, {"pid", static_cast<std::int64_t>(::getpid())}}},
                  {"cmd", "SET_ACTIVITY"},
                  {"nonce", novo_nonce()}};
  return escrever_quadro(c, 1, payload);
}

[[noreturn]] void thread_presenca(CanalPresenca* canal) {
  std::unique_ptr<Conexao> conexao;
  for (;;) {
    MensagemPresenca m = canal->receber();
    if (g_esquecer_conexao.exchange(false)) conexao.reset();
    try {
      // Until a connection succeeds, every message makes one attempt; a
      // failed attempt drops the message.
      if (!conexao) conexao = conectar();
      // Once connected the connection is kept for the life of the process:
      // a failed write (the Discord client was closed or restarted) is
      // ignored and nothing reconnects. Writes never raise SIGPIPE.
      if (conexao) (void)aplicar_presenca(*conexao, m);
    } catch (...) {
      // Building a frame failed (out of memory): the message is dropped,
      // the connection stays.
    }
    marcar_tratada();
  }
}

// CANAL_PRESENCA: created with its thread on first use.
std::mutex g_inicio_m;
CanalPresenca* CANAL_PRESENCA = nullptr;

CanalPresenca* iniciar_canal_presenca() {
  std::lock_guard<std::mutex> l(g_inicio_m);
  if (CANAL_PRESENCA) return CANAL_PRESENCA;
  auto canal = std::make_unique<CanalPresenca>();
  nova_thread(thread_presenca, canal.get()).detach();  // throws when no thread can start
  CANAL_PRESENCA = canal.release();                    // lives until the process ends
  return CANAL_PRESENCA;
}

}  // namespace

TipoPresenca tipo_do_estado(std::string_view estado) {
  if (estado == "limpar") return TipoPresenca::Limpar;
  if (estado == "baixando") return TipoPresenca::Baixando;
  if (estado == "jogando") return TipoPresenca::Jogando;
  return TipoPresenca::Launcher;
}

void enviar_presenca(TipoPresenca tipo, std::uint32_t porcentagem) {
  CanalPresenca* canal = nullptr;
  try {
    canal = iniciar_canal_presenca();
  } catch (...) {
    return;  // no thread: the presence is simply not shown; a later call tries again
  }
  canal->enviar(MensagemPresenca{tipo, porcentagem});
}

Json montar_atividade(std::string_view detalhes, std::string_view estado, std::optional<std::int64_t> inicio) {
  Json a = {
      {"assets", {{"large_image", "corvanta"}, {"large_text", "Corvanta \u2014 WoW Mists of Pandaria 5.4.8"}}},
      {"buttons", Json::array({{{"label", "Visit site"}, {"url", std::string(URL_SITE_EN)}}})},
      {"details", std::string(detalhes)},
      {"details_url", std::string(URL_SITE_EN)},
      {"state", std::string(estado)},
  };
  if (inicio) a["timestamps"] = {{"start", *inicio}};
  return a;
}

std::string quadro_discord(std::uint32_t opcode, const Json& payload) {
  std::string corpo = payload.dump();
  const auto tam = static_cast<std::uint32_t>(corpo.size());
  std::string q;
  q.reserve(8 + corpo.size());
  for (std::uint32_t v : {opcode, tam})
    for (int i = 0; i < 4; ++i) q += static_cast<char>((v >> (8 * i)) & 0xFF);
  q += corpo;
  return q;
}

std::vector<std::filesystem::path> sockets_discord() {
  std::filesystem::path base = "/tmp";
  for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      base = v;
      break;
    }
  }
  std::vector<std::filesystem::path> r;
  for (int i = 0; i <= 9; ++i) r.push_back(base / ("discord-ipc-" + std::to_string(i)));
  return r;
}

void definir_tempo_limite_presenca(std::chrono::milliseconds limite) { g_tempo_limite_ms = limite.count(); }

void esquecer_conexao_presenca() { g_esquecer_conexao = true; }

std::uint64_t presenca_mensagens_tratadas() {
  std::lock_guard<std::mutex> l(g_tratadas_m);
  return g_tratadas;
}

bool esperar_presenca_tratadas(std::uint64_t quantas, std::chrono::milliseconds limite) {
  std::unique_lock<std::mutex> l(g_tratadas_m);
  return g_tratadas_cv.wait_for(l, limite, [&] { return g_tratadas >= quantas; });
}

Comando comando_atualizar_presenca() {
  return Comando{"atualizar_presenca", TipoComando::Rapido, [](const Argumentos& a, AppHandle&) {
                   std::string estado = a.texto("estado");
                   std::optional<std::uint32_t> progresso = a.u32_opcional("progresso");
                   TipoPresenca tipo = tipo_do_estado(estado);
                   enviar_presenca(tipo, tipo == TipoPresenca::Baixando ? progresso.value_or(0) : 0);
                   return Resposta::nulo();
                 }};
}

}  // namespace corvanta
