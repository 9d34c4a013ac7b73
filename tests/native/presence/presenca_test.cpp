/*
 * Tests the Discord presence command against a fake Discord IPC server listening on Unix sockets
 * named discord-ipc-N in a temporary XDG_RUNTIME_DIR. The fake records every frame (an 8-byte
 * little-endian opcode and length header, then a JSON payload) and answers the first frame of each
 * connection in a chosen way. The fixture calls atualizar_presenca through the dispatcher and
 * waits until the presence thread has handled the message before frames are inspected. The
 * launcher keeps its connection between calls, so SetUp and some cases call
 * esquecer_conexao_presenca to start fresh. Cases cover exact handshake and activity bytes,
 * per-state activities, argument rejection, keeping the connection, retrying after a bad
 * handshake, skipping unusable sockets, and the path and frame helpers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

#include "lib/dispatcher.hpp"
#include "presence/presenca.hpp"
#include "support/fake_app.hpp"

namespace corvanta {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using teste::CanalGravado;
using teste::FakeAppHandle;

// Encodes v as four little-endian bytes; for example 0x01020304 becomes bytes 04 03 02 01, the
// layout the frame header uses.
std::string le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// How the fake Discord client answers the handshake.
enum class Resposta_ {
  // Answers the handshake with a READY dispatch frame.
  Valida,
  // Sends opcode 1 with a 4-byte body that is not valid JSON.
  Lixo,
  // Announces a length of 0xFFFFFFF0 but sends only two bytes.
  Enorme,
  // Sends nothing, so the launcher must give up on its own timeout.
  Nenhuma,
  SurdaNaPrimeira,  // the first connection answers, then stops reading (writes to it fail)
};

struct Quadro {
  std::uint32_t opcode;
  std::string payload;
  // bruto lets the tests compare whole frames byte for byte, header included.
  std::string bruto;  // header and payload as received
};

// A Discord stand-in listening on <dir>/discord-ipc-<n>. Records every frame
// of every connection and notices when the launcher hangs up.
class FakeDiscord {
 public:
  // Binds with a backlog of 4 and starts the accept thread at once, so the socket is ready before
  // the constructor returns.
  FakeDiscord(const fs::path& dir, int n, Resposta_ modo) : modo_(modo) {
    caminho_ = dir / ("discord-ipc-" + std::to_string(n));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, caminho_.c_str());
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0)
      ADD_FAILURE() << "listen " << caminho_ << ": " << std::strerror(errno);
    t_ = std::thread([this] { servir(); });
  }
  ~FakeDiscord() { fechar(); }

  // Stops listening and drops every connection, as a Discord client that quits.
  void fechar() {
    // Returning early on fd_ < 0 lets the destructor run safely after an explicit fechar.
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
    {
      std::lock_guard<std::mutex> l(m_);
      for (int c : conexoes_) ::shutdown(c, SHUT_RDWR);
    }
    t_.join();
    for (auto& t : leitores_) t.join();
    for (int c : conexoes_) ::close(c);
    ::unlink(caminho_.c_str());
  }

  // Waits until `n` frames have arrived (over all connections).
  std::vector<Quadro> esperar_quadros(size_t n, std::chrono::milliseconds limite = 5s) {
    // Returns whatever has arrived once the deadline passes, possibly fewer than n frames, so
    // callers check the size.
    std::unique_lock<std::mutex> l(m_);
    cv_.wait_for(l, limite, [&] { return quadros_.size() >= n; });
    return quadros_;
  }
  // Counts connections whose reader loop ended, which happens when the launcher closed its end or
  // a read failed.
  bool esperar_desligamentos(int n, std::chrono::milliseconds limite = 5s) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, limite, [&] { return desligamentos_ >= n; });
  }
  // conexoes_ never shrinks, so this counts every connection ever accepted, not the live ones.
  int aceitas() {
    std::lock_guard<std::mutex> l(m_);
    return static_cast<int>(conexoes_.size());
  }

 private:
  // The connection list and reader threads change under m_ because fechar walks conexoes_ from
  // another thread.
  void servir() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::lock_guard<std::mutex> l(m_);
      conexoes_.push_back(c);
      leitores_.emplace_back([this, c] { ler(c); });
    }
  }
  // Loops over partial reads until n bytes arrive; it returns false on end of stream or error.
  static bool ler_tudo(int c, char* p, size_t n) {
    while (n > 0) {
      ssize_t r = ::recv(c, p, n, 0);
      if (r <= 0) return false;
      p += r;
      n -= static_cast<size_t>(r);
    }
    return true;
  }
  // The first connection is decided by the list size when the reader starts, because servir adds
  // the connection before starting its reader.
  void ler(int c) {
    bool primeiro = true;
    bool primeira_conexao;
    {
      std::lock_guard<std::mutex> l(m_);
      primeira_conexao = conexoes_.size() == 1;
    }
    for (;;) {
      char cab[8];
      if (!ler_tudo(c, cab, 8)) break;
      std::uint32_t op, tam;
      // memcpy reads the header in host byte order, which matches the little-endian wire format
      // only on little-endian hosts.
      std::memcpy(&op, cab, 4);
      std::memcpy(&tam, cab + 4, 4);
      std::string payload(tam, '\0');
      if (!ler_tudo(c, payload.data(), tam)) break;
      {
        std::lock_guard<std::mutex> l(m_);
        quadros_.push_back({op, payload, std::string(cab, 8) + payload});
      }
      cv_.notify_all();
      // Only the first frame of each connection gets a reply; later frames are just recorded.
      if (primeiro) {
        primeiro = false;
        std::string r;
        // Shutting the read side makes the launcher's later writes fail while the READY reply
        // below still goes out, so the handshake succeeds but every activity write fails.
        if (modo_ == Resposta_::SurdaNaPrimeira && primeira_conexao) ::shutdown(c, SHUT_RD);
        if (modo_ == Resposta_::Valida || modo_ == Resposta_::SurdaNaPrimeira) {
          std::string p = R"({"cmd":"DISPATCH","data":{"v":1},"evt":"READY","nonce":null})";
          r = le32(1) + le32(static_cast<std::uint32_t>(p.size())) + p;
        } else if (modo_ == Resposta_::Lixo) {
          r = le32(1) + le32(4) + "\xff{{{";
        } else if (modo_ == Resposta_::Enorme) {
          r = le32(1) + le32(0xFFFFFFF0u) + "{}";
        }
        // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE in the test process.
        if (!r.empty()) ::send(c, r.data(), r.size(), MSG_NOSIGNAL);
      }
    }
    {
      std::lock_guard<std::mutex> l(m_);
      ++desligamentos_;
    }
    cv_.notify_all();
  }

  Resposta_ modo_;
  fs::path caminho_;
  int fd_ = -1;
  std::thread t_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<int> conexoes_;
  std::vector<std::thread> leitores_;
  std::vector<Quadro> quadros_;
  int desligamentos_ = 0;
};

class Presenca : public ::testing::Test {
 protected:
  void SetUp() override {
    char modelo[] = "/tmp/corvanta-ipc-XXXXXX";
    // mkdtemp gives each case its own folder; pointing XDG_RUNTIME_DIR at it makes the launcher
    // look for discord-ipc-N there. The old value is saved for TearDown.
    dir_ = ::mkdtemp(modelo);
    if (const char* v = std::getenv("XDG_RUNTIME_DIR")) antigo_ = v;
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    // A 300 ms limit keeps the failing-handshake cases fast; TearDown puts back 5 s.
    definir_tempo_limite_presenca(300ms);
    esquecer_conexao_presenca();  // each case starts as a new launcher would
  }
  void TearDown() override {
    if (antigo_) ::setenv("XDG_RUNTIME_DIR", antigo_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    definir_tempo_limite_presenca(5s);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Calls the command through a dispatcher and waits until the presence
  // thread has finished with the message.
  Resposta chamar(Json args) {
    // The dispatcher must answer before it returns. On success the test waits for the
    // handled-message counter to reach antes + 1, so frames are written or dropped before anyone
    // inspects them. A rejected call queues nothing, so there is no wait.
    static const std::vector<Comando> tabela = {comando_atualizar_presenca()};
    FakeAppHandle app;
    auto canal = std::make_shared<CanalGravado>();
    auto antes = presenca_mensagens_tratadas();
    EXPECT_TRUE(despachar_comando(tabela, ChamadaComando{"atualizar_presenca", std::move(args), canal}, app));
    EXPECT_EQ(canal->respostas(), 1) << "answered before the dispatcher returned";
    auto r = *canal->esperar();
    if (r.ok()) {
      EXPECT_TRUE(esperar_presenca_tratadas(antes + 1, 5s));
    }
    return r;
  }
  static Json atividade(const Quadro& q) { return Json::parse(q.payload)["args"]["activity"]; }

  fs::path dir_;
  std::optional<std::string> antigo_;
};

TEST_F(Presenca, HandshakeAndActivityFramesByteForByte) {
  FakeDiscord discord(dir_, 0, Resposta_::Valida);
  auto r = chamar(Json{{"estado", "launcher"}});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.json(), "null");
  auto q = discord.esperar_quadros(2);
  ASSERT_EQ(q.size(), 2u);

  // The handshake is opcode 0 with client_id and v 1; the application id must be 19 characters.
  const std::string aperto = R"({"client_id":")" + std::string(ID_APLICACAO_DISCORD) + R"(","v":1})";
  EXPECT_EQ(q[0].bruto, le32(0) + le32(static_cast<std::uint32_t>(aperto.size())) + aperto);
  EXPECT_EQ(ID_APLICACAO_DISCORD.size(), 19u);

  std::smatch mm;
  // The nonce must look like a version-4 UUID: a literal 4 begins the third group and 8, 9, a or b
  // begins the fourth.
  const std::regex nonce(R"re("nonce":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})"\}$)re");
  ASSERT_TRUE(std::regex_search(q[1].payload, mm, nonce)) << q[1].payload;
  const std::string site(URL_SITE_EN);
  // The keys are expected in alphabetical order at every level (args, cmd, nonce; assets, buttons,
  // details, details_url, state), and pid is this process's own id.
  const std::string esperado =
      R"({"args":{"activity":{"assets":{"large_image":"corvanta","large_text":"Corvanta — WoW Mists of Pandaria 5.4.8"},)"
      R"("buttons":[{"label":"Visit site","url":")" + site + R"("}],"details":"In Menus","details_url":")" + site +
      R"(","state":"Exploring Corvanta"},"pid":)" + std::to_string(::getpid()) +
      R"(},"cmd":"SET_ACTIVITY","nonce":")" + mm[1].str() + R"("})";
  EXPECT_EQ(q[1].bruto, le32(1) + le32(static_cast<std::uint32_t>(esperado.size())) + esperado);
  EXPECT_NE(esperado.find("\xE2\x80\x94"), std::string::npos) << "the dash is written as UTF-8, not escaped";

  // The connection stays: one handshake only.
  ASSERT_TRUE(chamar(Json{{"estado", "launcher"}}).ok());
  q = discord.esperar_quadros(3);
  // A second call reuses the connection: still one accepted socket, a third frame, and a fresh
  // nonce.
  EXPECT_EQ(discord.aceitas(), 1);
  EXPECT_NE(Json::parse(q[1].payload)["nonce"], Json::parse(q[2].payload)["nonce"]);
}

TEST_F(Presenca, StatesSelectTheirActivities) {
  FakeDiscord discord(dir_, 3, Resposta_::Valida);
  struct Caso {
    Json args;
    Json details, state;  // null details: the clear frame
  };
  // Progress is copied without clamping, so 150 and 4294967295 appear as given, and a missing or
  // null progresso means 0. An unknown state such as "Jogando" (capitalised) or "" falls back to
  // the menu activity and ignores progress. "limpar" sends activity null.
  const Caso casos[] = {
      {Json{{"estado", "baixando"}}, "Downloading", "Progress: 0%"},
      {Json{{"estado", "baixando"}, {"progresso", nullptr}}, "Downloading", "Progress: 0%"},
      {Json{{"estado", "baixando"}, {"progresso", 150}}, "Downloading", "Progress: 150%"},
      {Json{{"estado", "baixando"}, {"progresso", 4294967295u}}, "Downloading", "Progress: 4294967295%"},
      {Json{{"estado", "Jogando"}, {"progresso", 5}}, "In Menus", "Exploring Corvanta"},
      {Json{{"estado", ""}}, "In Menus", "Exploring Corvanta"},
      {Json{{"estado", "limpar"}}, nullptr, nullptr},
  };
  // n is the total number of frames expected so far; it starts at 1 for the handshake and grows by
  // one per call.
  size_t n = 1;  // the handshake
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args.dump());
    ASSERT_TRUE(chamar(c.args).ok());
    auto q = discord.esperar_quadros(++n);
    ASSERT_EQ(q.size(), n);
    Json a = atividade(q.back());
    if (c.details.is_null()) {
      EXPECT_TRUE(a.is_null());
      EXPECT_NE(q.back().payload.find(R"({"args":{"activity":null,"pid":)"), std::string::npos);
    } else {
      EXPECT_EQ(a["details"], c.details);
      EXPECT_EQ(a["state"], c.state);
      EXPECT_FALSE(a.contains("timestamps"));
    }
  }
  // "jogando" carries the start time, taken when the frame is written.
  auto antes = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  ASSERT_TRUE(chamar(Json{{"estado", "jogando"}}).ok());
  auto depois = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  auto q = discord.esperar_quadros(++n);
  Json a = atividade(q.back());
  EXPECT_EQ(a["details"], "Playing World of Warcraft");
  EXPECT_EQ(a["state"], "Mists of Pandaria 5.4.8");
  EXPECT_GE(a["timestamps"]["start"].get<std::int64_t>(), antes.count());
  EXPECT_LE(a["timestamps"]["start"].get<std::int64_t>(), depois.count());
  EXPECT_NE(q.back().payload.find(R"("state":"Mists of Pandaria 5.4.8","timestamps":{"start":)"), std::string::npos);
}

TEST_F(Presenca, UnreadableArgumentsQueueNothing) {
  FakeDiscord discord(dir_, 0, Resposta_::Valida);
  // Rejected inputs: a fraction, a negative value, a string, 4294967296 (one past the 32-bit
  // range), a missing estado, and a numeric estado.
  const char* ruins[] = {R"({"estado":"baixando","progresso":12.5})", R"({"estado":"baixando","progresso":-1})",
                         R"({"estado":"baixando","progresso":"10"})",
                         R"({"estado":"baixando","progresso":4294967296})", R"({"progresso":1})",
                         R"({"estado":7})"};
  auto antes = presenca_mensagens_tratadas();
  for (const char* r : ruins) {
    auto resp = chamar(Json::parse(r));
    ASSERT_FALSE(resp.ok()) << r;
    EXPECT_EQ(resp.erro().rfind("invalid args `", 0), 0u);
  }
  // chamar does not wait after a rejection, so the sleep gives the presence thread time to show
  // that it handled nothing and opened no connection.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(presenca_mensagens_tratadas(), antes);
  EXPECT_EQ(discord.aceitas(), 0);
}

TEST_F(Presenca, DiscordStartedLaterGetsTheNextMessage) {
  // The first message is dropped because no socket exists yet; the fake started afterwards on
  // discord-ipc-9 is still found by the next message, which opens a new connection.
  ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 1}}).ok());  // nobody listens: dropped
  FakeDiscord discord(dir_, 9, Resposta_::Valida);
  ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 2}}).ok());
  auto q = discord.esperar_quadros(2);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].opcode, 0u);
  EXPECT_EQ(atividade(q[1])["state"], "Progress: 2%");
}

// Once connected, the launcher keeps its connection for good: a Discord
// client that quits, even one started again on the same socket, gets
// nothing more, and writing into the dead socket must not raise SIGPIPE
// (whose default action would end this test binary).
TEST_F(Presenca, ClosedDiscordIsNotReconnected) {
  // SIGPIPE is set to its default so that a write which raised it would end the test; the old
  // handler is restored at the end.
  auto antigo_sigpipe = ::signal(SIGPIPE, SIG_DFL);
  auto discord = std::make_unique<FakeDiscord>(dir_, 0, Resposta_::Valida);
  ASSERT_TRUE(chamar(Json{{"estado", "launcher"}}).ok());
  ASSERT_EQ(discord->esperar_quadros(2).size(), 2u);
  discord->fechar();
  // The new fake can bind the same name because fechar unlinked it.
  discord = std::make_unique<FakeDiscord>(dir_, 0, Resposta_::Valida);  // restarted
  ASSERT_TRUE(chamar(Json{{"estado", "jogando"}}).ok());
  ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 9}}).ok());
  // Neither later call reaches the restarted fake within 200 ms, and no connection is attempted.
  EXPECT_TRUE(discord->esperar_quadros(1, 200ms).empty());
  EXPECT_EQ(discord->aceitas(), 0) << "no new connection";
  ::signal(SIGPIPE, antigo_sigpipe);
}

TEST_F(Presenca, FailedWriteKeepsTheConnection) {
  auto antigo_sigpipe = ::signal(SIGPIPE, SIG_DFL);
  // With SurdaNaPrimeira every activity write fails, yet the test expects no reconnection: only
  // the handshake frame arrives and only one connection is accepted.
  FakeDiscord discord(dir_, 0, Resposta_::SurdaNaPrimeira);
  ASSERT_TRUE(chamar(Json{{"estado", "launcher"}}).ok());  // handshake fine, the write fails
  ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 42}}).ok());
  ASSERT_TRUE(chamar(Json{{"estado", "limpar"}}).ok());
  auto q = discord.esperar_quadros(2, 200ms);
  ASSERT_EQ(q.size(), 1u) << "the handshake only";
  EXPECT_EQ(discord.aceitas(), 1) << "every later message went to the first connection";
  ::signal(SIGPIPE, antigo_sigpipe);
}

TEST_F(Presenca, BadHandshakeRepliesFailTheAttemptAndTheNextMessageRetries) {
  struct Caso {
    const char* nome;
    Resposta_ modo;
  };
  const Caso casos[] = {{"garbage", Resposta_::Lixo}, {"huge length", Resposta_::Enorme},
                        {"silent", Resposta_::Nenhuma}};
  // Each bad reply must make the launcher close the socket within 3 s and drop the message. A good
  // fake on the same name then receives a new handshake and the next message.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Without this reset, the good fake from the previous iteration would stay the kept connection
    // even after it is destroyed, and no new connection would be made.
    esquecer_conexao_presenca();  // the good client of the case before stays connected otherwise
    auto ruim = std::make_unique<FakeDiscord>(dir_, 0, c.modo);
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(chamar(Json{{"estado", "launcher"}}).ok());
    EXPECT_TRUE(ruim->esperar_desligamentos(1)) << "the launcher closed the socket";
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 3s);
    auto q = ruim->esperar_quadros(1, 100ms);
    EXPECT_EQ(q.size(), 1u) << "only the handshake: the message was dropped";
    ruim->fechar();

    FakeDiscord bom(dir_, 0, Resposta_::Valida);
    ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 7}}).ok());
    q = bom.esperar_quadros(2);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(atividade(q[1])["state"], "Progress: 7%");
  }
}

// A listener that never accepts and whose queue is full (a hung Discord, or
// a socket planted in a shared folder) must not hold the presence thread in
// connect() for ever: the attempt on that name gives up and the next name
// is tried.
TEST_F(Presenca, ListenerThatNeverAcceptsDoesNotBlockTheThread) {
  // A listener with backlog 0 and one pending client has a full queue, so a further connect to
  // discord-ipc-0 cannot complete; the launcher is expected to reach discord-ipc-1 within 1 s.
  const std::string caminho = (dir_ / "discord-ipc-0").string();
  int ouvinte = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, caminho.c_str());
  ASSERT_EQ(::bind(ouvinte, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(ouvinte, 0), 0);
  int cheia = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);  // fills the queue
  ASSERT_EQ(::connect(cheia, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  {
    FakeDiscord discord(dir_, 1, Resposta_::Valida);
    ASSERT_TRUE(chamar(Json{{"estado", "baixando"}, {"progresso", 3}}).ok());
    auto q = discord.esperar_quadros(2, 1s);
    ASSERT_EQ(q.size(), 2u) << "the launcher moved on to discord-ipc-1";
    EXPECT_EQ(atividade(q[1])["state"], "Progress: 3%");
  }
  ::close(ouvinte);  // also wakes a connect that is still waiting
  ::close(cheia);
  ::unlink(caminho.c_str());
}

TEST_F(Presenca, ListenerOfAnotherUserIsSkipped) {
  // The child needs root to switch to uid and gid 65534; the folder is opened to all users so that
  // it can bind a socket there.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  fs::permissions(dir_, fs::perms::all);
  int pronto[2];
  ASSERT_EQ(::pipe(pronto), 0);
  // Everything the child needs is made before fork: it only makes system calls.
  const std::string caminho = (dir_ / "discord-ipc-0").string();
  const std::string p = R"({"evt":"READY"})";
  const std::string r = le32(1) + le32(static_cast<std::uint32_t>(p.size())) + p;
  // The parent blocks on the pipe until the child has written its byte after listen, so
  // discord-ipc-0 exists before the call. _exit keeps the child from running the parent's exit
  // handlers.
  pid_t filho = ::fork();
  if (filho == 0) {
    // Another user plants discord-ipc-0 and answers like Discord would.
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, caminho.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) ::_exit(3);
    (void)!::write(pronto[1], "x", 1);
    for (;;) {
      int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) ::_exit(0);
      char buf[4096];
      (void)!::recv(c, buf, sizeof buf, 0);
      (void)!::send(c, r.data(), r.size(), MSG_NOSIGNAL);
    }
  }
  ::close(pronto[1]);
  char x;
  ASSERT_EQ(::read(pronto[0], &x, 1), 1);
  ::close(pronto[0]);
  {
    FakeDiscord nosso(dir_, 1, Resposta_::Valida);
    ASSERT_TRUE(chamar(Json{{"estado", "launcher"}}).ok());
    auto q = nosso.esperar_quadros(2);
    EXPECT_EQ(q.size(), 2u) << "the launcher passed over the foreign socket and used discord-ipc-1";
  }
  ::kill(filho, SIGKILL);
  ::waitpid(filho, nullptr, 0);
}

// sockets_discord gives ten paths under XDG_RUNTIME_DIR, else TMPDIR, else /tmp; the environment
// is restored afterwards.
TEST(PresencaPartes, SocketFolderAndFrameHeader) {
  std::optional<std::string> xdg, tmp;
  if (const char* v = std::getenv("XDG_RUNTIME_DIR")) xdg = v;
  if (const char* v = std::getenv("TMPDIR")) tmp = v;
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  ::setenv("TMPDIR", "/var/tmp", 1);
  auto s = sockets_discord();
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0], "/run/user/1000/discord-ipc-0");
  EXPECT_EQ(s[9], "/run/user/1000/discord-ipc-9");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(sockets_discord()[0], "/var/tmp/discord-ipc-0");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(sockets_discord()[2], "/tmp/discord-ipc-2");
  if (xdg) ::setenv("XDG_RUNTIME_DIR", xdg->c_str(), 1);
  if (tmp) ::setenv("TMPDIR", tmp->c_str(), 1);

  // With 250 'a' characters the payload {"k":"..."} is 258 = 0x0102 bytes, so both header fields
  // hold distinct byte values and any byte-order mistake shows up.
  std::string longo(0x0102 - 8, 'a');
  std::string q = quadro_discord(0x01020304u, Json{{"k", longo}});
  EXPECT_EQ(q.substr(0, 8), std::string("\x04\x03\x02\x01", 4) + le32(static_cast<std::uint32_t>(q.size() - 8)));
  EXPECT_EQ(q.substr(8), R"({"k":")" + longo + R"("})");
}

}  // namespace
}  // namespace corvanta
