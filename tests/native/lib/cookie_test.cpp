#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "lib/cookie.hpp"
#include "support/fake_app.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta {
namespace {
namespace fs = std::filesystem;
using teste::FakeAppHandle;

std::string ler(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
void escrever(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}
unsigned modo(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

class Cookie : public ::testing::Test {
 protected:
  void SetUp() override { COOKIE_SESSAO.esquecer(); }
  void TearDown() override { COOKIE_SESSAO.esquecer(); }
  teste::PastaTemporaria tmp;
  fs::path dados = tmp.caminho() / "share" / "com.corvanta.launcher";
  FakeAppHandle app{dados};
  fs::path arquivo = dados / "cookies.txt";
};

TEST_F(Cookie, SaveCreatesPrivateFolderAndFileWithExactBytes) {
  salvar_cookie(app, "  sessao=abc  ");
  EXPECT_EQ(modo(dados), 0700u);
  EXPECT_EQ(modo(arquivo), 0600u);
  EXPECT_EQ(ler(arquivo), "  sessao=abc  ") << "saved unchanged, no line end";
  EXPECT_EQ(carregar_cookie(app), "  sessao=abc  ");
  // Nothing but cookies.txt is left behind (the temporary file was renamed).
  int n = 0;
  for (auto& e : fs::directory_iterator(dados)) (void)e, ++n;
  EXPECT_EQ(n, 1);
}

TEST_F(Cookie, EmptySaveClearsMemoryAndEmptiesTheFile) {
  salvar_cookie(app, "sessao=abc");
  salvar_cookie(app, "");
  ASSERT_TRUE(fs::exists(arquivo));
  EXPECT_EQ(fs::file_size(arquivo), 0u);
  EXPECT_EQ(carregar_cookie(app), std::nullopt);
}

TEST_F(Cookie, RepeatedSaveOfTheSameCookieLeavesTheFileAlone) {
  salvar_cookie(app, "sessao=1");
  auto antes = fs::last_write_time(arquivo);
  fs::last_write_time(arquivo, antes - std::chrono::hours(1));
  salvar_cookie(app, "sessao=1");
  EXPECT_EQ(fs::last_write_time(arquivo), antes - std::chrono::hours(1)) << "not rewritten";
  salvar_cookie(app, "sessao=2");
  EXPECT_EQ(ler(arquivo), "sessao=2");
  salvar_cookie(app, "");
  salvar_cookie(app, "");
  EXPECT_EQ(fs::file_size(arquivo), 0u);
  // A save that could not reach the file is written by the next one.
  FakeAppHandle so_memoria{fs::path{}};
  salvar_cookie(so_memoria, "sessao=3");
  salvar_cookie(app, "sessao=3");
  EXPECT_EQ(ler(arquivo), "sessao=3");
}

TEST_F(Cookie, LoadTrimsFileThenAnswersFromMemory) {
  escrever(arquivo, " \t sessao=xyz\r\n\u3000");
  EXPECT_EQ(carregar_cookie(app), "sessao=xyz");
  escrever(arquivo, "outra=1");
  EXPECT_EQ(carregar_cookie(app), "sessao=xyz") << "the file is not read again once a cookie is known";
}

TEST_F(Cookie, MissingOrBadFileReadsAsNoneAndIsReadAgain) {
  EXPECT_EQ(carregar_cookie(app), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dados)) << "the first load creates the folder";
  struct Caso {
    const char* nome;
    std::string conteudo;
  };
  const Caso ruins[] = {
      {"empty", ""},
      {"blank", " \n\t "},
      {"not UTF-8", "sessao=\xff\xfe"},
      {"line break inside", "sessao=a\r\nX-Injetado: 1"},
      {"NUL inside", std::string("sessao=a\0b", 10)},
      {"C1 control", "sessao=a\xC2\x85" "b"},
      {"DEL", "sessao=a\x7f"},
  };
  for (const auto& c : ruins) {
    escrever(arquivo, c.conteudo);
    EXPECT_EQ(carregar_cookie(app), std::nullopt) << c.nome;
  }
  escrever(arquivo, "sessao=a\tb");  // a tab is allowed, like in Set-Cookie values
  EXPECT_EQ(carregar_cookie(app), "sessao=a\tb");
}

TEST_F(Cookie, NoDataFolderKeepsWorkingInMemory) {
  FakeAppHandle sem_pasta{fs::path{}};
  salvar_cookie(sem_pasta, "sessao=mem");
  EXPECT_EQ(carregar_cookie(sem_pasta), "sessao=mem");
  salvar_cookie(sem_pasta, "");
  EXPECT_EQ(carregar_cookie(sem_pasta), std::nullopt);
}

// An app handle whose folder lookup waits for the test: it holds a load
// between "no cookie in memory" and "store what the file held".
class AppRetido : public FakeAppHandle {
 public:
  using FakeAppHandle::FakeAppHandle;
  std::promise<void> chegou, liberar;
  fs::path pasta_dados() override {
    chegou.set_value();
    liberar.get_future().wait();
    return FakeAppHandle::pasta_dados();
  }
};

TEST_F(Cookie, LoadNeverOverwritesANewerSave) {
  escrever(arquivo, "velho=1");
  AppRetido retido{dados};
  auto carga = std::async(std::launch::async, [&] { return carregar_cookie(retido); });
  retido.chegou.get_future().wait();
  FakeAppHandle so_memoria{fs::path{}};  // saves to memory only: the file still says "velho=1"
  salvar_cookie(so_memoria, "novo=2");
  retido.liberar.set_value();
  EXPECT_EQ(carga.get(), "novo=2");
  EXPECT_EQ(carregar_cookie(app), "novo=2");
}

TEST_F(Cookie, ConcurrentSavesLeaveFileEqualToMemory) {
  std::vector<std::thread> ts;
  for (int t = 0; t < 8; ++t)
    ts.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        salvar_cookie(app, "s=" + std::to_string(t) + "-" + std::to_string(i));
        (void)carregar_cookie(app);
      }
    });
  for (auto& t : ts) t.join();
  auto memoria = carregar_cookie(app);
  ASSERT_TRUE(memoria);
  EXPECT_EQ(ler(arquivo), *memoria);
  COOKIE_SESSAO.esquecer();
  EXPECT_EQ(carregar_cookie(app), memoria) << "the next run reads the last value saved";
  EXPECT_EQ(modo(arquivo), 0600u);
}

}  // namespace
}  // namespace corvanta
