// Saves of "game-config.json" and "cookies.txt" killed at random moments:
// the file is always one whole version, and what a killed save leaves beside
// it is removed by the next save.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <vector>
#include <random>
#include <string>
#include <thread>

#include "game/config_jogo.hpp"
#include "lib/cookie.hpp"
#include "platform/paths.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

TEST(GravacaoInterrompida, KilledSavesLeaveWholeFilesAndTheNextSaveClearsTheRest) {
  teste::PastaTemporaria pasta;
  teste::FakeAppHandle app(pasta.caminho());
  auto configuracao = [](int i) {
    GameConfig g = config_padrao();
    g.pasta_jogo = "/jogos/" + std::string(static_cast<std::size_t>(1 + i % 7) * 300, 'a' + static_cast<char>(i % 26));
    return g;
  };
  auto cookie = [](int i) { return "sessao=" + std::string(static_cast<std::size_t>(1 + i % 5) * 500, 'x') + std::to_string(i); };
  std::mt19937 g(9);
  std::uniform_int_distribution<int> espera(0, 4000);
  for (int rodada = 0; rodada < 60; ++rodada) {
    SCOPED_TRACE("round " + std::to_string(rodada));
    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      for (int i = 0;; ++i) {
        (void)salvar_config(app, configuracao(i));
        salvar_cookie(app, cookie(i));
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(espera(g)));
    ::kill(filho, SIGKILL);
    ::waitpid(filho, nullptr, 0);

    for (auto& e : fs::directory_iterator(pasta.caminho())) {
      std::string n = e.path().filename().string();
      if (n == "game-config.json" || n == "cookies.txt") continue;
      // Only temporary files of killed saves (of this round or one before).
      EXPECT_TRUE(pid_de_sobra(n, "game-config.json", MARCA_TEMPORARIO) ||
                  pid_de_sobra(n, "cookies.txt", MARCA_TEMPORARIO))
          << "left behind: " << n;
    }
    if (fs::exists(pasta / "game-config.json")) {
      auto lido = carregar_config(app);
      ASSERT_TRUE(lido.ok()) << lido.erro();
    }
    if (fs::exists(pasta / "cookies.txt")) {
      std::ifstream f(pasta / "cookies.txt");
      std::string t((std::istreambuf_iterator<char>(f)), {});
      EXPECT_EQ(t.rfind("sessao=", 0), 0u);
      auto digitos = t.find_first_not_of('x', 7);
      ASSERT_NE(digitos, std::string::npos);
      EXPECT_EQ(t, cookie(std::stoi(t.substr(digitos))));
    }
  }
  // The next save of each file removes what killed saves left of it.
  std::ofstream(pasta / "game-config.json.tmp-999999999-abcdef") << "{";
  ASSERT_EQ(salvar_config(app, configuracao(1)), std::nullopt);
  salvar_cookie(app, cookie(1));
  std::vector<std::string> nomes;
  for (auto& e : fs::directory_iterator(pasta.caminho())) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"cookies.txt", "game-config.json"}));
}

// Two launchers of the same user saving at once, read meanwhile and both
// killed at a random moment: every load finds one whole save, and so does
// the next start.
TEST(GravacaoInterrompida, TwoProcessesSavingAtOnceNeverLeaveAPartialFile) {
  // In memory where there is such a file system: the flush then costs
  // nothing, and the saves of the two overlap as often as they can.
  const char* pai = fs::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
  if (pai) ::setenv("TMPDIR", pai, 1);
  teste::PastaTemporaria pasta;
  ::unsetenv("TMPDIR");
  teste::FakeAppHandle app(pasta.caminho());
  auto configuracao = [](int escritor, int i) {
    GameConfig g = config_padrao();
    g.pasta_jogo = "/jogos/" + std::to_string(escritor) + "/" +
                   std::string(static_cast<std::size_t>(1 + i % 5) * 200000, 'a' + static_cast<char>(i % 26));
    return g;
  };
  auto cookie = [](int escritor, int i) {
    return "sessao=" + std::to_string(escritor) + std::string(static_cast<std::size_t>(1 + i % 5) * 150000, 'x') +
           std::to_string(i);
  };
  auto cookie_inteiro = [&](const std::string& t) {
    const auto digitos = t.find_first_not_of('x', 8);
    return t.size() > 8 && t.rfind("sessao=", 0) == 0 && (t[7] == '0' || t[7] == '1') &&
           digitos != std::string::npos && t.find_first_not_of("0123456789", digitos) == std::string::npos &&
           t == cookie(t[7] - '0', std::stoi(t.substr(digitos)));
  };
  auto ler = [](const fs::path& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), {});
  };
  std::mt19937 g(33);
  std::uniform_int_distribution<int> espera(10000, 50000);
  int partidos = 0;
  for (int rodada = 0; rodada < 80 && partidos < 3; ++rodada) {
    SCOPED_TRACE("round " + std::to_string(rodada));
    pid_t filhos[2];
    for (int k = 0; k < 2; ++k) {
      filhos[k] = ::fork();
      ASSERT_GE(filhos[k], 0);
      if (filhos[k] == 0) {
        for (int i = 0;; ++i) {
          (void)salvar_config(app, configuracao(k, i));
          salvar_cookie(app, cookie(k, i));
        }
      }
    }
    // A third launcher looks while the two write: a whole save of either
    // file ends with its last character ("}", or the cookie's number).
    const auto fim = std::chrono::steady_clock::now() + std::chrono::microseconds(espera(g));
    while (std::chrono::steady_clock::now() < fim && partidos < 3) {
      for (const char* nome : {"game-config.json", "cookies.txt"}) {
        int fd = ::open((pasta / nome).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        char ultimo = 0;
        const bool lido = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &ultimo, 1, st.st_size - 1) == 1;
        ::close(fd);
        const bool inteiro = nome[0] == 'g' ? ultimo == '}' : (ultimo >= '0' && ultimo <= '9');
        if (lido && !inteiro) {
          ++partidos;
          ADD_FAILURE() << "while saving: " << nome << " of " << st.st_size << " bytes ends with '" << ultimo << "'";
        }
      }
    }
    for (pid_t f : filhos) ::kill(f, SIGKILL);
    for (pid_t f : filhos) ::waitpid(f, nullptr, 0);

    if (fs::exists(pasta / "game-config.json")) {
      auto lido = carregar_config(app);
      if (!lido.ok()) ++partidos;
      EXPECT_TRUE(lido.ok()) << "after the kill: " << lido.erro().substr(0, 80);
    }
    if (fs::exists(pasta / "cookies.txt")) {
      const std::string t = ler(pasta / "cookies.txt");
      if (!cookie_inteiro(t)) ++partidos;
      EXPECT_TRUE(cookie_inteiro(t)) << "after the kill: cookies.txt of " << t.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace corvanta
