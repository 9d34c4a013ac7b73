// Start-up: run-mode choice, the leftover batch file, the configuration
// thread and the normal mode's registration order.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/inicio.hpp"
#include "platform/erro_fatal.hpp"
#include "platform/thread_pilha.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Modo = EscolhaModo::Modo;

// Updater mode needs exactly --updater as the second argument and at least three arguments. The
// third argument becomes the path verbatim, even when empty. Any other arrangement gives Normal
// with an empty path.
TEST(ModoEscolha, Table) {
  struct Caso {
    std::vector<std::string> args;
    Modo modo;
    std::string caminho;
  } casos[] = {
      {{"launcher"}, Modo::Normal, ""},
      {{}, Modo::Normal, ""},
      {{"launcher", "--updater"}, Modo::Normal, ""},                    // count test fails
      {{"launcher", "--updater", "/tmp/a.json"}, Modo::Updater, "/tmp/a.json"},
      {{"launcher", "--updater", "/tmp/a.json", "x", "--y"}, Modo::Updater, "/tmp/a.json"},
      {{"launcher", "--updater", ""}, Modo::Updater, ""},               // empty path accepted
      {{"launcher", "--updater", "relativo.json"}, Modo::Updater, "relativo.json"},
      {{"launcher", "--UPDATER", "/tmp/a.json"}, Modo::Normal, ""},
      {{"launcher", "--Updater", "/tmp/a.json"}, Modo::Normal, ""},
      {{"launcher", "--updater=/tmp/a.json", "x"}, Modo::Normal, ""},
      {{"launcher", "x", "--updater", "/tmp/a.json"}, Modo::Normal, ""},
      {{"launcher", "--updater ", "/tmp/a.json"}, Modo::Normal, ""},
      {{"launcher", "-updater", "/tmp/a.json"}, Modo::Normal, ""},
      {{"launcher", "--updater", "\xff\xfe"}, Modo::Updater, "\xff\xfe"},  // bytes passed unchanged
  };
  for (const auto& c : casos) {
    EscolhaModo e = escolher_modo_execucao(c.args);
    // Prints the second argument, or (none) when it is absent, to identify the failing case.
    EXPECT_EQ(e.modo, c.modo) << (c.args.size() > 1 ? c.args[1] : "(none)");
    EXPECT_EQ(e.caminho_args, c.caminho);
  }
}

class ModoBat : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so modelo holds the created folder's name afterwards.
  void SetUp() override {
    char modelo[] = "/tmp/corvanta-modo-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    pasta_ = modelo;
  }
  // Restores owner permissions before removing, so remove_all can enter every folder. Errors go
  // into ec instead of throwing during teardown.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(pasta_, fs::perms::owner_all, ec);
    fs::remove_all(pasta_, ec);
  }
  fs::path pasta_;
};

// Only the file with this exact name and .bat ending is removed; the .exe with the same stem
// stays.
TEST_F(ModoBat, BatchFileIsDeletedOtherFilesStay) {
  std::ofstream(pasta_ / "corvanta-updater.bat") << "@echo off";
  std::ofstream(pasta_ / "corvanta-updater.exe") << "MZ";
  apagar_bat_updater(pasta_);
  EXPECT_FALSE(fs::exists(pasta_ / "corvanta-updater.bat"));
  EXPECT_TRUE(fs::exists(pasta_ / "corvanta-updater.exe"));
}

// Deletion must quietly do nothing in three cases: when the file is absent, when the name is a
// directory with content, and when the folder itself does not exist.
TEST_F(ModoBat, MissingFileFolderOfThatNameAndNoAccessAreIgnored) {
  apagar_bat_updater(pasta_);  // nothing there
  fs::create_directory(pasta_ / "corvanta-updater.bat");
  std::ofstream(pasta_ / "corvanta-updater.bat" / "dentro") << "x";
  apagar_bat_updater(pasta_);
  EXPECT_TRUE(fs::is_directory(pasta_ / "corvanta-updater.bat"));
  EXPECT_TRUE(fs::exists(pasta_ / "corvanta-updater.bat" / "dentro"));
  apagar_bat_updater(pasta_ / "nao-existe");
}

// With no argument, the folder is the app identifier's tmp directory under XDG_CACHE_HOME.
TEST_F(ModoBat, DefaultFolderFollowsXdgCacheHome) {
  const char* antes = std::getenv("XDG_CACHE_HOME");
  std::string salvo = antes ? antes : "";
  setenv("XDG_CACHE_HOME", pasta_.c_str(), 1);
  fs::path tmp = pasta_ / "com.corvanta.launcher" / "tmp";
  fs::create_directories(tmp);
  fs::permissions(pasta_ / "com.corvanta.launcher", fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(tmp, fs::perms::owner_all, fs::perm_options::replace);
  std::ofstream(tmp / "corvanta-updater.bat") << "x";
  apagar_bat_updater();
  EXPECT_FALSE(fs::exists(tmp / "corvanta-updater.bat"));
  // Restores the variable, or unsets it if it was absent, so later tests see the original
  // environment. EXPECT does not return early, so this line always runs.
  if (antes) setenv("XDG_CACHE_HOME", salvo.c_str(), 1); else unsetenv("XDG_CACHE_HOME");
}

// The callback reads its own thread's real stack size through pthread_getattr_np; pilha stays 0 if
// that read fails, which also fails the check. 8 MiB is 8388608 bytes.
TEST(ModoThreadConfig, RunsOnAThreadWithExactly8MiBStack) {
  size_t pilha = 0;
  bool outra_thread = false;
  const pthread_t principal = pthread_self();
  int err = executar_em_thread(PILHA_THREAD_CONFIG, "teste", [&] {
    outra_thread = !pthread_equal(pthread_self(), principal);
    pthread_attr_t a;
    if (pthread_getattr_np(pthread_self(), &a) == 0) {
      pthread_attr_getstacksize(&a, &pilha);
      pthread_attr_destroy(&a);
    }
  });
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(outra_thread);
  EXPECT_EQ(pilha, 8u * 1024u * 1024u);
}

TEST(ModoThreadConfig, CreationFailureGivesTheErrorNumber) {
  bool rodou = false;
  // SIZE_MAX / 2 requests a stack far beyond what can be allocated, so creation fails, the
  // callback never runs and a non-zero error number comes back.
  int err = executar_em_thread(SIZE_MAX / 2, "teste", [&] { rodou = true; });
  EXPECT_NE(err, 0);
  EXPECT_FALSE(rodou);
}

// The second argument is the stack size. When the thread cannot be created, the process exits with
// 101 after writing the message, with the error text after the colon.
TEST(ModoThreadConfigDeathTest, ThreadThatCannotBeCreatedIsFatal101) {
  EXPECT_EXIT(construir_config_em_thread(ConjuntoAssets(), SIZE_MAX / 2), ::testing::ExitedWithCode(101),
              "unable to create thread with 8MiB stack: ");
}

TEST(ModoThreadConfigDeathTest, FatalErrorWritesMessageAndCause) {
  // The message and its cause are joined with ': ' before the exit with 101.
  EXPECT_EXIT(erro_fatal("error while running the setup hook", "ícone padrão do app não encontrado"),
              ::testing::ExitedWithCode(101), "error while running the setup hook: ícone padrão do app não encontrado");
}

// Records what the start-up hands the shell, in order.
class ConstrutorGravado : public ConstrutorApp {
 public:
  // ordem records each shell call in sequence; the other fields keep what was handed over, so
  // tests can call the hooks later.
  std::vector<std::string> ordem;
  GanchoSetup setup;
  GanchoEventoJanela eventos;
  TratadorComandos comandos;
  std::optional<std::string> mensagem_falha;
  std::optional<AppConfig> config;
  // The links flag is folded into the recorded name, so the order check also proves links were
  // enabled.
  void registrar_opener(bool links) override { ordem.push_back(links ? "opener+links" : "opener"); }
  void registrar_dialogos() override { ordem.push_back("dialogos"); }
  void registrar_setup(GanchoSetup g) override {
    ordem.push_back("setup");
    setup = std::move(g);
  }
  void registrar_eventos_janela(GanchoEventoJanela g) override {
    ordem.push_back("eventos_janela");
    eventos = std::move(g);
  }
  void registrar_comandos(TratadorComandos t) override {
    ordem.push_back("comandos");
    comandos = std::move(t);
  }
  void definir_mensagem_falha(std::string m) override { mensagem_falha = std::move(m); }
  // Returns 7 so the tests can see that the shell's exit value is passed back unchanged.
  int executar(AppConfig c) override {
    ordem.push_back("executar");
    config = std::move(c);
    return 7;
  }
};

// Acts as both app handle and dialog service, with every action doing nothing, which is just
// enough to call a command handler.
class HandleVazio : public AppHandle, public ServicoDialogos {
 public:
  void emitir(std::string_view, const std::string&) override {}
  std::filesystem::path pasta_dados() override { return {}; }
  std::string versao() override { return "0.3.18"; }
  ServicoDialogos& dialogos() override { return *this; }
  void mostrar(const PedidoDialogo&, Conclusao) override {}
};

// The expected order is opener with links, dialogs, setup hook, window events and commands, then
// executar with the built configuration.
TEST(ExecutarLauncher, RegistersInOrderThenRunsWithTheBuiltConfiguration) {
  ConstrutorGravado app;
  EXPECT_EQ(executar_launcher(app, ConjuntoAssets()), 7);
  EXPECT_EQ(app.ordem, (std::vector<std::string>{"opener+links", "dialogos", "setup", "eventos_janela", "comandos",
                                                 "executar"}));
  ASSERT_TRUE(app.config);
  EXPECT_EQ(app.config->janelas.size(), 2u);
  EXPECT_TRUE(app.config->icone_padrao);
  // The registered handler is the normal mode's dispatcher: an unknown name
  // is not handled, so the shell answers it.
  HandleVazio h;
  EXPECT_FALSE(app.comandos(ChamadaComando{"ler_args_updater", Json::object(), nullptr}, h));
  EXPECT_FALSE(app.comandos(ChamadaComando{"nenhum comando assim", Json::object(), nullptr}, h));
  EXPECT_FALSE(app.mensagem_falha);  // the shell's own English message
}

// Updater mode registers commands before setup and never registers dialogs or window events. Its
// handler refuses a normal-mode command such as listar_exes.
TEST(ExecutarUpdater, OnlyOpenerCommandsAndSetupAndNoNormalModeCommand) {
  ConstrutorGravado app;
  EXPECT_EQ(executar_updater(app, ConjuntoAssets(), "/tmp/args.json"), 7);
  EXPECT_EQ(app.ordem, (std::vector<std::string>{"opener+links", "comandos", "setup", "executar"}));
  HandleVazio h;
  EXPECT_FALSE(app.comandos(ChamadaComando{"listar_exes", Json::object(), nullptr}, h));
  EXPECT_FALSE(app.eventos);  // closing its only window ends the mode
  // Unlike normal mode, this mode gives the shell its own failure message.
  EXPECT_EQ(app.mensagem_falha, "erro ao iniciar updater");
}

}  // namespace
}  // namespace corvanta
