// The trial start of a new launcher: what counts as an answer, and that a
// program that stalls, floods its output or leaves children behind is
// stopped in time with nothing of it left running.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/processo.hpp"
#include "support/pasta_temporaria.hpp"
#include "update/modo_updater.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path roteiro(const teste::PastaTemporaria& p, const std::string& nome, const std::string& corpo) {
  fs::path f = p / nome;
  std::ofstream(f) << "#!/bin/sh\n" << corpo << "\n";
  fs::permissions(f, fs::perms(0700));
  return f;
}

// Whether process `pid` still runs (a zombie does not), waiting up to 2 s
// for it to go.
bool ainda_roda(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (!std::getline(f, linha)) return false;
    auto fecha = linha.rfind(')');
    if (fecha != std::string::npos && fecha + 2 < linha.size() && linha[fecha + 2] == 'Z') return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(VersaoRelatada, OnlyOneLineAndExitZeroIsAnAnswer) {
  teste::PastaTemporaria p;
  ::setenv("CORVANTA_TESTE_HERDADO", "vazou", 1);
  struct Caso {
    std::string corpo;
    std::optional<std::string> esperado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"echo 0.4.0", "0.4.0"},
           {"echo 0.4.0; exit 1", std::nullopt},
           {"printf 0.4.0", std::nullopt},
           {"printf '0.4.0\\n0.5.0\\n'", std::nullopt},
           {"echo", std::nullopt},
           {"kill -SEGV $$", std::nullopt},
           {"echo 0.4.0; kill -SEGV $$", std::nullopt},
           // A minimal environment, in "/", with nothing to read.
           {"echo \"${HOME:-sem-home}${CORVANTA_TESTE_HERDADO:-}$(pwd)$(cat)\"", "sem-home/"},
       }) {
    SCOPED_TRACE(c.corpo);
    EXPECT_EQ(versao_relatada_por(roteiro(p, "programa", c.corpo)), c.esperado);
  }
  ::unsetenv("CORVANTA_TESTE_HERDADO");
  EXPECT_EQ(versao_relatada_por(p / "nao-existe"), std::nullopt);
  std::ofstream(p / "sem-permissao") << "#!/bin/sh\necho 0.4.0\n";
  EXPECT_EQ(versao_relatada_por(p / "sem-permissao"), std::nullopt);
}

TEST(ExecucaoCurta, AStalledOrFloodingProgramIsKilledWithEverythingItStarted) {
  teste::PastaTemporaria p;
  const fs::path pids = p / "pids";
  struct Caso {
    std::string nome, corpo;
    bool prazo, demais;
  };
  for (const Caso& c : std::vector<Caso>{
           {"never ends", "echo $$ >> " + pids.string() + "; exec /bin/sleep 1000", true, false},
           {"closes its output and stays", "echo $$ >> " + pids.string() + "; exec >&-; exec /bin/sleep 1000", true,
            false},
           {"a child keeps the output open",
            "/bin/sleep 1000 & echo $! >> " + pids.string() + "; echo 0.4.0", true, false},
           {"a child of its own group outlives it",
            "/bin/sleep 1000 >/dev/null & echo $! >> " + pids.string() + "; echo 0.4.0", false, false},
           {"floods its output", "echo $$ >> " + pids.string() + "; exec /usr/bin/yes", false, true},
       }) {
    SCOPED_TRACE(c.nome);
    fs::remove(pids);
    const auto t0 = std::chrono::steady_clock::now();
    ExecucaoCurta r = executar_curto(roteiro(p, "programa", c.corpo), {}, {}, 500ms, 64);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
    EXPECT_TRUE(r.erro.empty()) << r.erro;
    EXPECT_EQ(r.prazo_esgotado, c.prazo);
    EXPECT_EQ(r.saida_demais, c.demais);
    EXPECT_LE(r.saida.size(), 64u);
    EXPECT_FALSE(r.saiu_com(0) && (c.prazo || c.demais));
    std::ifstream f(pids);
    pid_t pid = 0;
    int vistos = 0;
    while (f >> pid) {
      ++vistos;
      EXPECT_FALSE(ainda_roda(pid)) << "pid " << pid << " still runs";
      ::kill(pid, SIGKILL);  // never left behind by the test itself
    }
    EXPECT_EQ(vistos, 1);
  }
}

TEST(ExecucaoCurta, ArgumentsExitCodeAndSignal) {
  teste::PastaTemporaria p;
  ExecucaoCurta r = executar_curto(roteiro(p, "programa", "echo \"$1|$2\"; exit 3"), {"--versao", "b c"}, {}, 5s, 64);
  EXPECT_EQ(r.saida, "--versao|b c\n");
  EXPECT_EQ(r.codigo, 3);
  EXPECT_TRUE(r.saiu_com(3));
  r = executar_curto(roteiro(p, "programa", "kill -TERM $$"), {}, {}, 5s, 64);
  EXPECT_EQ(r.sinal, SIGTERM);
  EXPECT_FALSE(r.saiu_com(0));
  r = executar_curto(p / "nao-existe", {}, {}, 5s, 64);
  EXPECT_EQ(r.erro, "No such file or directory");
}

// Descriptors that the launcher's libraries leave open without
// close-on-exec reach no program it starts: the game, the updater, the new
// launcher, the trial start. Each child reports which of 0-2 and the three
// leaked descriptors it holds.
TEST(ProcessosFilhos, InheritOnlyTheStandardStreams) {
  teste::PastaTemporaria p;
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const int nulo = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC, as a library may leave one
  ASSERT_GE(nulo, 0);
  // High numbers, clear of the descriptor the shell reads its script from.
  const int vazados[] = {100, 101, 102};
  ASSERT_EQ(::dup2(nulo, vazados[0]), vazados[0]);
  ASSERT_EQ(::dup2(tubo[0], vazados[1]), vazados[1]);
  ASSERT_EQ(::dup2(tubo[1], vazados[2]), vazados[2]);
  const std::string verificar =
      "r=; for n in 0 1 2 100 101 102; do [ -e /proc/$$/fd/$n ] && r=\"$r $n\"; done; ";
  const std::string esperado = "herdados: 0 1 2\n";

  const fs::path saida = p / "saida";
  auto ler = [&] {
    std::ifstream f(saida);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  auto esperar_filho = [](const ProcessoIniciado& f) {
    ASSERT_TRUE(f.ok()) << f.erro;
    int status = 0;
    ASSERT_EQ(::waitpid(f.pid, &status, 0), f.pid);
  };
  esperar_filho(iniciar_processo(roteiro(p, "com-args", verificar + "echo \"herdados:$r\" > \"$1\""),
                                 {saida.string()}, p.caminho()));
  EXPECT_EQ(ler(), esperado) << "iniciar_processo";
  fs::remove(saida);
  esperar_filho(iniciar_executavel(roteiro(p, "jogo", verificar + "echo \"herdados:$r\" > '" + saida.string() + "'"),
                                   p.caminho()));
  EXPECT_EQ(ler(), esperado) << "iniciar_executavel";

  ExecucaoCurta r = executar_curto(roteiro(p, "curto", verificar + "echo \"herdados:$r\""), {}, {}, 5s, 64);
  EXPECT_EQ(r.saida, esperado) << "executar_curto";
  EXPECT_EQ(versao_relatada_por(roteiro(p, "teste", "[ -e /proc/$$/fd/100 ] && echo vazou || echo 0.4.0")), "0.4.0");

  for (int fd : {vazados[0], vazados[1], vazados[2], nulo, tubo[0], tubo[1]}) ::close(fd);
}

}  // namespace
}  // namespace corvanta
