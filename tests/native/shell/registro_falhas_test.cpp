// The crash log: a real fault in a child process leaves one line naming the
// signal and what was running, and the process still dies of that signal.
#include "platform/registro_falhas.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

// A write to a low address the compiler cannot see through: the fault the
// tests need, without a warning about a null pointer.
volatile std::uintptr_t endereco_ruim = 0;
void escrever_em(std::uintptr_t endereco) {
  endereco_ruim = endereco;
  *reinterpret_cast<volatile int*>(endereco_ruim) = 1;
}
// Always true; read through a volatile so the recursion below is not endless to the compiler.
volatile bool seguir = true;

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
  status = em_filho(log, [] {
    struct Recursao {
      static int descer(int n) {
        volatile char bloco[4096];
        bloco[0] = static_cast<char>(n);
        return seguir ? descer(n + 1) + bloco[0] : 0;
      }
    };
    (void)Recursao::descer(0);
  });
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

}  // namespace
}  // namespace corvanta
