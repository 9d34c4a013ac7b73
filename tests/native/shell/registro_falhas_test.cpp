// The crash log: a real fault in a child process leaves one line naming the
// signal, what was running and the stack, and the process still dies of that
// signal.
#include "platform/registro_falhas.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lib/dispatcher.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

// A write to a low address the compiler cannot see through: the fault the
// tests need, without a warning about a null pointer.
volatile std::uintptr_t endereco_ruim = 0;
[[gnu::noinline]] void escrever_em(std::uintptr_t endereco) {
  endereco_ruim = endereco;
  *reinterpret_cast<volatile int*>(endereco_ruim) = 1;
}
// Always true; read through a volatile so the recursion below is not endless to the compiler.
volatile bool seguir = true;

// Recurses until the thread's stack overflows.
[[gnu::noinline]] int estourar_pilha(int n) {
  volatile char bloco[4096];
  bloco[0] = static_cast<char>(n);
  return seguir ? estourar_pilha(n + 1) + bloco[0] : 0;
}

using teste::PastaTemporaria;

std::vector<std::string> linhas(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Runs `morrer` in a child with the handler installed; answers the wait status.
template <class F>
int em_filho(const std::filesystem::path& log, F morrer) {
  pid_t pid = fork();
  if (pid == 0) {
    rlimit semcore{0, 0};
    setrlimit(RLIMIT_CORE, &semcore);  // no core file from the test
    alarm(20);                         // a child caught in its handlers ends anyway (by SIGALRM)
    instalar_registro_falhas(log);
    morrer();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(RegistroFalhas, FaltaRealDeixaUmaLinhaEMorreDoMesmoSinal) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  int status = em_filho(log, [] {
    iniciar_comando("baixar_cliente");
    int v = iniciar_comando("selecionar_pasta_jogo");
    concluir_comando(v);  // answered: no longer in flight
    registrar_evento("progresso-extracao");
    escrever_em(16);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NE(l[0].find(" UTC: fatal signal SIGSEGV (11) at address 0x10, thread "), std::string::npos) << l[0];
  EXPECT_NE(l[0].find("(main thread); commands in flight: baixar_cliente; last command: selecionar_pasta_jogo; "
                      "last event: progresso-extracao"),
            std::string::npos)
      << l[0];

  // A second crash is added, the first line stays; abort() is a sent signal.
  status = em_filho(log, [] { std::abort(); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  l = linhas(log);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NE(l[1].find("fatal signal SIGABRT (6) sent by process "), std::string::npos) << l[1];
  EXPECT_NE(l[1].find("commands in flight: none; last command: none; last event: none"), std::string::npos) << l[1];
}

// A library that installs its own handler after ours and calls ours for
// faults that are not its own (as WebKit's JavaScript engine does).
struct sigaction anterior;
void tratador_de_biblioteca(int s, siginfo_t* i, void* c) {
  if (anterior.sa_flags & SA_SIGINFO) anterior.sa_sigaction(s, i, c);
}

TEST(RegistroFalhas, ComOutroTratadorPorCimaAindaMorreUmaVez) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  for (bool enviado : {false, true}) {
    int status = em_filho(log, [enviado] {
      struct sigaction a {};
      a.sa_sigaction = tratador_de_biblioteca;
      a.sa_flags = SA_SIGINFO;
      sigemptyset(&a.sa_mask);
      sigaction(SIGSEGV, &a, &anterior);
      if (enviado) kill(getpid(), SIGSEGV);
      else escrever_em(32);
      for (;;) pause();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  }
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 2u) << "one line per crash, not one per pass through the handlers";
  EXPECT_NE(l[0].find("at address 0x20"), std::string::npos) << l[0];
  EXPECT_NE(l[1].find("sent by process"), std::string::npos) << l[1];
}

TEST(RegistroFalhas, FaltaEmOutraThreadEPilhaEstourada) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  // A fault on a worker thread names that thread as such.
  int status = em_filho(log, [] {
    std::thread([] { escrever_em(8); }).join();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  // The main thread's stack overflowing: the handler runs on its own stack.
  status = em_filho(log, [] { (void)estourar_pilha(0); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NE(l[0].find("(worker thread)"), std::string::npos) << l[0];
  EXPECT_NE(l[1].find("fatal signal SIGSEGV"), std::string::npos) << l[1];
  EXPECT_NE(l[1].find("(main thread)"), std::string::npos) << l[1];
}

TEST(RegistroFalhas, LinhaCortadaContinuaUmaLinha) {
  int v = iniciar_comando("baixar\ncliente\x01" + std::string(200, 'x'));  // cut to its slot
  char curto[40];
  std::size_t n = compor_linha_falha(curto, sizeof curto, SIGBUS, nullptr, 42, 7, false);
  EXPECT_EQ(n, sizeof curto - 1);
  EXPECT_EQ(std::string(curto), std::string("fatal signal SIGBUS (7) sent by proces\n").substr(0, 38) + "\n");
  char longo[1024];
  n = compor_linha_falha(longo, sizeof longo, SIGBUS, nullptr, 42, 7, false);
  std::string s(longo, n);
  EXPECT_EQ(s.find('\n'), s.size() - 1) << s;
  // Control bytes are shown as '?': the log stays one line per crash.
  EXPECT_NE(s.find("commands in flight: baixar?cliente?xxx"), std::string::npos) << s;
  concluir_comando(v);
  // Every slot taken: the extra command is simply not listed.
  std::vector<int> vs;
  for (int i = 0; i < 20; ++i) vs.push_back(iniciar_comando("c" + std::to_string(i)));
  EXPECT_EQ(vs.back(), -1);
  for (int x : vs) concluir_comando(x);
  n = compor_linha_falha(longo, sizeof longo, SIGSEGV, reinterpret_cast<const void*>(0xbbadbeefULL), -1, 1, true);
  s.assign(longo, n);
  EXPECT_NE(s.find("commands in flight: none"), std::string::npos) << s;
  // WebKit's deliberate crash address is named as such.
  EXPECT_NE(s.find("at address 0xbbadbeef (a WebKit release assertion), thread 1 (main thread)"), std::string::npos) << s;
}

// The line's stack names the module and the offset of each frame; the first
// one is the faulting instruction, which addr2line turns back into the
// function that faulted.
TEST(RegistroFalhas, PilhaLevaAoNomeDaFuncao) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  int status = em_filho(log, [] { escrever_em(16); });
  ASSERT_TRUE(WIFSIGNALED(status));
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 1u);
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  std::string nome = std::filesystem::path(exe).filename().string();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(l[0], m, std::regex("; stack: ([^ +]+)\\+(0x[0-9a-f]+)( [^ +]+\\+0x[0-9a-f]+)+$"))) << l[0];
  EXPECT_EQ(m[1].str(), nome) << l[0];
  std::string comando = "addr2line -f -e '" + std::string(exe) + "' " + m[2].str();
  FILE* f = popen(comando.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::array<char, 512> funcao{};
  ASSERT_NE(fgets(funcao.data(), funcao.size(), f), nullptr);
  pclose(f);
  EXPECT_NE(std::string(funcao.data()).find("escrever_em"), std::string::npos) << funcao.data();
}

// How addresses become module+offset pairs, from the lines of a maps file.
TEST(RegistroFalhas, PilhaPorModulo) {
  PastaTemporaria t;
  auto mapas = t / "maps";
  std::ofstream(mapas) << "55d0c0000000-55d0c0001000 r--p 00000000 08:01 123    /opt/corvanta/corvanta-launcher\n"
                          "55d0c0001000-55d0c0005000 r-xp 00001000 08:01 123    /opt/corvanta/corvanta-launcher\n"
                          "7f0000000000-7f0000010000 rwxp 00000000 00:00 0 \n"
                          "7f1000000000-7f1000002000 r--p 00000000 08:01 9      /usr/lib/libx y.so.1 (deleted)\n"
                          "7f1000002000-7f1000008000 r-xp 00002000 08:01 9      /usr/lib/libx y.so.1 (deleted)\n"
                          "7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0      [vdso]";  // no line end
  void* enderecos[] = {reinterpret_cast<void*>(0x55d0c0001234ULL), reinterpret_cast<void*>(0x7f0000000500ULL),
                       reinterpret_cast<void*>(0x7f1000007fffULL), reinterpret_cast<void*>(0x7ffd00000010ULL),
                       reinterpret_cast<void*>(0x55d0c0005000ULL), reinterpret_cast<void*>(0x10ULL)};
  char texto[512];
  std::size_t n = compor_pilha(texto, sizeof texto, enderecos, 6, mapas.c_str());
  EXPECT_EQ(std::string(texto, n),
            "corvanta-launcher+0x1234 0x7f0000000500 libx_y.so.1+0x7fff [vdso]+0x10 0x55d0c0005000 0x10");
  // Without a maps file every frame is a bare address; a short buffer cuts.
  n = compor_pilha(texto, sizeof texto, enderecos, 2, (t / "ausente").c_str());
  EXPECT_EQ(std::string(texto, n), "0x55d0c0001234 0x7f0000000500");
  char curto[12];
  n = compor_pilha(curto, sizeof curto, enderecos, 2, nullptr);
  EXPECT_EQ(std::string(curto, n), "0x55d0c0001");
}

// The log is written only when it is a regular file, and kept owner-only.
TEST(RegistroFalhas, SoArquivoComumEDoDono) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  // A FIFO that nobody reads: the dying process must not wait for a reader.
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  int status = em_filho(log, [] { escrever_em(16); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "a FIFO without a reader held the dying process";
  // Read: nothing goes into it either.
  int leitor = open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leitor, 0);
  status = em_filho(log, [] { escrever_em(16); });
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  char c;
  EXPECT_LE(read(leitor, &c, 1), 0) << "the crash line went into a FIFO";
  close(leitor);
  std::filesystem::remove(log);

  // An existing log readable by others becomes owner-only; its lines stay,
  // and one left without its line end (a process that died writing it)
  // gets one before the new line.
  std::ofstream(log) << "linha antiga";
  ASSERT_EQ(chmod(log.c_str(), 0644), 0);
  status = em_filho(log, [] { escrever_em(16); });
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  struct stat st {};
  ASSERT_EQ(stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "linha antiga");
  EXPECT_NE(l[1].find("fatal signal SIGSEGV"), std::string::npos) << l[1];
}

// A stack overflow on a thread the launcher starts (here: a slow command's
// own thread) is logged too: that thread has a stack for the handler.
TEST(RegistroFalhas, PilhaEstouradaNumaThreadDeComando) {
  PastaTemporaria t;
  auto log = t / "crash.log";
  int status = em_filho(log, [] {
    std::vector<Comando> tabela{{"estourar", TipoComando::Lento, [](const Argumentos&, AppHandle&) {
                                   (void)estourar_pilha(0);
                                   return Resposta::nulo();
                                 }}};
    teste::FakeAppHandle app;
    auto canal = std::make_shared<teste::CanalGravado>();
    despachar_comando(tabela, ChamadaComando{"estourar", Json::object(), canal}, app);
    canal->esperar();
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  auto l = linhas(log);
  ASSERT_EQ(l.size(), 1u) << "no line for an overflow on a command's thread";
  EXPECT_NE(l[0].find("(worker thread); commands in flight: "), std::string::npos) << l[0];
}

}  // namespace
}  // namespace corvanta
