// Saves of "game-config.json" and "cookies.txt" killed at random moments:
// the file is always one whole version, and at most one temporary file per
// target is ever left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

TEST(GravacaoInterrompida, KilledSavesLeaveWholeFilesAndOneTemporaryAtMost) {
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

    std::map<std::string, int> temporarios;
    for (auto& e : fs::directory_iterator(pasta.caminho())) {
      std::string n = e.path().filename().string();
      if (n != "game-config.json" && n != "cookies.txt") ++temporarios[n];
    }
    for (auto& [n, k] : temporarios)
      EXPECT_TRUE(n == "game-config.json.tmp" || n == "cookies.txt.tmp") << "left behind: " << n;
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
  // The next save replaces a left-over temporary file.
  ASSERT_EQ(salvar_config(app, configuracao(1)), std::nullopt);
  EXPECT_FALSE(fs::exists(caminho_temporario_escrita(pasta / "game-config.json")));
}

}  // namespace
}  // namespace corvanta
